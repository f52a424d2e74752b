#pragma once
// The built content seen through a folder of the test's own, made the resource root while it lives: all of
// it linked, except the levels, which the test puts in one by one.

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/resources.h"
#include "temp_dir.h"

namespace testsupport {

class ContentCopy {
  public:
    ContentCopy() : built_(engine::Resources::root()) {
        for (const auto& entry : std::filesystem::directory_iterator(built_))
            if (entry.path().filename() != "Levels")
                std::filesystem::create_directory_symlink(entry.path(), dir_.File(entry.path().filename()));
        std::filesystem::create_directories(dir_.File("Levels"));
        engine::Resources::SetRoot(dir_.path());
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;
    ~ContentCopy() { engine::Resources::SetRoot(built_); }

    /// Level `n` as the game ships it.
    void LinkLevel(int n) { std::filesystem::create_symlink(built_ / Level(n), dir_.File(Level(n))); }
    void WriteLevel(int n, const std::string& text) { std::ofstream(dir_.File(Level(n))) << text; }
    void RemoveLevel(int n) { std::filesystem::remove(dir_.File(Level(n))); }

  private:
    static std::string Level(int n) { return "Levels/Level_" + std::to_string(n) + ".json"; }

    std::filesystem::path built_;
    TempDir dir_;
};

}  // namespace testsupport
