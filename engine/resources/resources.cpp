/*
 * Turns relative resource paths into files and keeps the process-wide state behind
 * Resources::Load. Load builds a Key, asks FindCached, then HasFailed, and only then Resolve; a
 * load attempt ends in Cache or RememberFailure. A path for which Resolve finds no file is not
 * remembered, so it is looked for again on the next Load.
 */
#include "engine/resources/resources.h"

#include <unistd.h>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/app/application.h"
#include "engine/log/debug_log.h"

namespace engine {
namespace {

std::filesystem::path DefaultRoot() {
    std::filesystem::path prefix = Application::binaryPrefix();
    return prefix.empty() ? "content" : prefix / "content";
}

struct State {
    std::filesystem::path root = DefaultRoot();
    std::unordered_map<std::string, std::shared_ptr<void>> cache;  // a board's load asks it hundreds of times
    std::set<std::string> failed;
    std::set<std::string> reported;
};

State& state() {
    static State s;
    return s;
}

bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path p{std::string(path)};
    // Compares whole path parts: "a/../b" is refused although it ends inside the root, while
    // "a..b" passes.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

const std::filesystem::path& Resources::root() {
    return state().root;
}

void Resources::SetRoot(std::filesystem::path root) {
    state().root = std::move(root);
    // Keys hold no root, so an entry kept here would answer with a resource from the old folder.
    ClearCache();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::span<const std::string_view> extensions) {
    if (!IsSafeRelative(path)) {
        Debug::LogError("resource path refused (absolute or leaves the content folder): '" +
                        std::string(path) + "'");
        return std::nullopt;
    }
    for (std::string_view ext : extensions) {
        // Appended rather than replacing an extension, so a dot in the name stays: "Level.3" with
        // ".json" becomes "Level.3.json".
        auto file = state().root / (std::string(path) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view extension) {
    std::string_view extensions[] = {extension};
    auto file = Resolve(path, extensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Debug::LogError("resource unreadable: " + file->string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Resources::UnloadUnusedAssets() {
    // A count of 1 is the cache's own reference. A resource held by another cached one counts at
    // least 2 and may stay until a later call, depending on the order of the sweep.
    std::erase_if(state().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Resources::ClearCache() {
    state().cache.clear();
    state().failed.clear();
    state().reported.clear();
}

// The type is part of the key, which makes Load's cast from shared_ptr<void> back to T valid and
// keeps one path loaded as two types apart.
std::string Resources::Key(std::string_view type, std::string_view path) {
    std::string key;
    key.reserve(type.size() + 1 + path.size());
    key.append(type).append(1, '|').append(path);
    return key;
}

std::shared_ptr<void> Resources::FindCached(const std::string& key) {
    auto& cache = state().cache;
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : it->second;
}

void Resources::Cache(const std::string& key, std::shared_ptr<void> resource) {
    state().cache[key] = std::move(resource);
}

}  // namespace engine

namespace engine {

bool Resources::FirstReport(const std::string& what) {
    // The insertion doubles as the test: second is true only when the text was not yet in the set.
    return state().reported.insert(what).second;
}

bool Resources::HasFailed(const std::string& key) {
    return state().failed.contains(key);
}

void Resources::RememberFailure(const std::string& key) {
    state().failed.insert(key);
}

}  // namespace engine
