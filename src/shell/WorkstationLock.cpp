#include "shell/WorkstationLock.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zv {

WorkstationLock::WorkstationLock(QString file) : file_(std::move(file)) {}

WorkstationLock::~WorkstationLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool WorkstationLock::tryLock() {
    if (fd_ >= 0) return true;
    const int fd = ::open(QFile::encodeName(file_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A lock belongs to the open file: a second open of the same file,
    // in this program or another, is refused it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

}  // namespace zv
