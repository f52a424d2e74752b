#pragma once
// Loads resources by path relative to the content folder ("Sounds/sfx_wood", "Levels/Level_3"), without
// extension. Typed loads are cached per type and path; UnloadUnusedAssets drops what nobody holds.
//
// A type T is loadable when it has
//   static constexpr std::array<std::string_view, N> kExtensions;   // tried in order, e.g. {".png"}
//   static std::shared_ptr<T> LoadFromFile(const std::filesystem::path& file);  // nullptr on failure

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Resources {
  public:
    /// The content folder; by default `<folder of the executable>/../content`.
    static const std::filesystem::path& root();
    static void SetRoot(std::filesystem::path root);

    /// The file for `path` with the first extension that exists, or nothing. Paths that are absolute or
    /// climb out of the content folder are refused with an error line.
    static std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                        std::span<const std::string_view> extensions);
    /// The text of `path` + `extension`, or nothing.
    static std::optional<std::string> LoadText(std::string_view path, std::string_view extension = ".json");

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        std::string key = Key(typeid(T).name(), path);
        if (auto cached = FindCached(key)) return std::static_pointer_cast<T>(cached);
        if (HasFailed(key)) return nullptr;
        auto file = Resolve(path, T::kExtensions);
        if (!file) return nullptr;
        std::shared_ptr<T> loaded = T::LoadFromFile(*file);
        if (loaded)
            Cache(key, loaded);
        else
            RememberFailure(key);
        return loaded;
    }

    /// Forgets every cached resource that only the cache still holds. Files that failed to load stay
    /// remembered, so a bad file is read and reported once, not at every use.
    static void UnloadUnusedAssets();
    /// Forgets everything, failures included.
    static void ClearCache();
    /// True the first time `what` (a missing or bad resource as its users name it) is asked about since the
    /// cache was last cleared: a file that many objects use is reported once, not by each of them.
    static bool FirstReport(const std::string& what);

  private:
    /// "type|path", made in one allocation: a board's load asks for hundreds of cached pictures.
    static std::string Key(std::string_view type, std::string_view path);
    static std::shared_ptr<void> FindCached(const std::string& key);
    static void Cache(const std::string& key, std::shared_ptr<void> resource);
    static bool HasFailed(const std::string& key);
    static void RememberFailure(const std::string& key);
};

}  // namespace engine
