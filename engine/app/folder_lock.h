#pragma once
// One running copy per data folder: an advisory lock on a file in the folder, held for the run. The system
// drops it when the process ends however it ends, so a killed game never blocks the next start.

#include <optional>
#include <string>

namespace engine {

class FolderLock {
  public:
    /// The file in the folder that carries the lock.
    static constexpr const char* kFileName = "instance.lock";

    struct Attempt;

    /// Takes the folder's lock, making the folder when it is missing. A folder where no lock file can be made
    /// (read-only, say) gives no lock and no other holder: nobody can write there anyway.
    static Attempt Take(const std::string& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

struct FolderLock::Attempt {
    std::optional<FolderLock> lock;
    bool heldElsewhere = false;  ///< another process holds the folder's lock
    std::string why;             ///< one line, when no lock was taken
};

}  // namespace engine
