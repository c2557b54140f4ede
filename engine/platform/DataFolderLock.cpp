#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

// The folder itself is locked: that needs no file in it, so a read-only or full folder locks as well.
DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        why_ = std::string("cannot open ") + folder.string() + ": " + std::strerror(errno);
        return;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        outcome_ = Outcome::Held;
        return;
    }
    const int error = errno;
    outcome_ = error == EWOULDBLOCK ? Outcome::InUse : Outcome::Unsupported;
    why_ = std::string("cannot lock ") + folder.string() + ": " + std::strerror(error);
    ::close(fd_);
    fd_ = -1;
}

DataFolderLock::~DataFolderLock()
{
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
