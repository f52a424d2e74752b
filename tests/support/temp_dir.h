#pragma once
// A fresh directory under the test program's working folder, removed with everything in it when it dies.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
  public:
    TempDir() {
        std::filesystem::path root = std::filesystem::current_path() / "test_tmp";
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
        for (char& ch : name) {
            if (ch == '/') ch = '_';
        }
        // Test programs run in parallel and each removes the shared root when it empties: retry if another
        // one removed it between our create and mkdtemp.
        std::string pattern;
        bool made = false;
        for (int attempt = 0; attempt < 5 && !made; ++attempt) {
            std::error_code ec;
            std::filesystem::create_directories(root, ec);
            pattern = (root / (name + "-XXXXXX")).string();
            made = mkdtemp(pattern.data()) != nullptr;
        }
        if (!made) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::remove(std::filesystem::path(path_).parent_path(), ec);  // only goes when empty
    }

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

  private:
    std::string path_;
};

}  // namespace testsupport
