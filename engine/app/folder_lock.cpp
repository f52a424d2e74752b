/*
 * Takes an exclusive, non-blocking flock on a file in the folder and ties it to one descriptor,
 * owned by a single FolderLock. Moving hands the descriptor on and leaves -1 behind, which tells
 * the destructor there is nothing to close.
 */
#include "engine/app/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {

FolderLock::Attempt FolderLock::Take(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows up as the open's own error below
    std::string path = (std::filesystem::path(folder) / kFileName).string();
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
    // lock after the game has ended.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return {std::nullopt, false, "cannot make the lock file " + path + ": " + std::strerror(errno)};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            return {std::nullopt, true,
                    "another copy of the game is already running on the data folder " + folder};
        return {std::nullopt, false, "cannot lock " + path + ": " + std::strerror(error)};
    }
    return {FolderLock(fd), false, {}};
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);  // closing drops the lock
}

}  // namespace engine
