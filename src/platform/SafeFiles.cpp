#include "platform/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::SafeFiles {

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// Why the system refused a write, in the operator's words where the
// error is a common one.
QString cause(int error) {
    switch (error) {
    case ENOENT: return QStringLiteral("フォルダがありません");
    case ENOTDIR: return QStringLiteral("途中の名前がフォルダではありません");
    case EACCES:
    case EPERM: return QStringLiteral("書き込みが許されていません");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("ディスクに空きがありません");
    case EROFS: return QStringLiteral("読み取り専用の場所です");
    case EISDIR: return QStringLiteral("フォルダの名前です");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

// The reason of a failed call on `path`, from errno.
QString failure(const QString &path, int error) {
    switch (error) {
    case EEXIST: return QStringLiteral("'%1' はすでにあります。").arg(shown(path));
    case ELOOP: return QStringLiteral("'%1' はリンクのため、書き込みません。").arg(shown(path));
    default: return QStringLiteral("'%1' に書き込めません。(%2)").arg(shown(path), cause(error));
    }
}

void tell(QString *reason, const QString &text) {
    if (reason) *reason = text;
}

// The permissions the file gets: those of the regular file it replaces,
// else what the user's umask leaves.
mode_t permissionsFor(const QString &target) {
    struct stat st;
    if (::lstat(native(target).constData(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool syncToDisk(const QString &path) {
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

bool taken(const QString &path) {
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

bool createNew(const QString &path, QString *reason) {
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        tell(reason, failure(path, error));
        errno = error;
        return false;
    }
    ::close(fd);
    return true;
}

QString firstFree(const QString &wanted, const std::function<QString(int)> &numbered) {
    QString name = wanted;
    for (int n = 2; taken(name); ++n) name = numbered(n);
    return name;
}

QString createFirstFree(const QString &wanted, const std::function<QString(int)> &numbered, QString *reason) {
    constexpr int Tries = 10000;
    for (int n = 1; n <= Tries; ++n) {
        const QString name = n == 1 ? wanted : numbered(n);
        if (createNew(name, reason)) return name;
        if (errno != EEXIST) return {};
    }
    tell(reason, failure(wanted, EEXIST));
    return {};
}

bool replace(const QString &target, const Writer &write, QString *reason) {
    const QFileInfo info(target);
    QByteArray pattern = native(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        tell(reason, failure(target, errno));
        return false;
    }
    ::close(fd);
    const QString temporary = QFile::decodeName(pattern);
    const auto giveUp = [&](const QString &why) {
        ::unlink(pattern.constData());
        tell(reason, why);
        return false;
    };
    QString why;
    if (!write(temporary, &why))
        return giveUp(QStringLiteral("'%1' に書き込めません。(%2)").arg(shown(target), why));
    if (::chmod(pattern.constData(), permissionsFor(target)) != 0 || !syncToDisk(temporary))
        return giveUp(failure(target, errno));
    // rename(2) replaces the entry of that name, a link as a link.
    if (std::rename(pattern.constData(), native(info.absoluteFilePath()).constData()) != 0)
        return giveUp(failure(target, errno));
    return true;
}

Writer bytesWriter(const QByteArray &bytes) {
    return [bytes](const QString &path, QString *why) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
            !file.flush()) {
            *why = file.errorString();
            return false;
        }
        file.close();
        return file.error() == QFileDevice::NoError;
    };
}

bool replace(const QString &target, const QByteArray &bytes, QString *reason) {
    return replace(target, bytesWriter(bytes), reason);
}

bool renameToFree(const QString &from, const QString &to, QString *reason) {
    const QByteArray source = native(from), destination = native(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, destination.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        tell(reason, failure(to, errno));
        return false;
    }
    // A file system without the exclusive rename.
    if (taken(to)) {
        tell(reason, failure(to, EEXIST));
        return false;
    }
    if (std::rename(source.constData(), destination.constData()) == 0) return true;
    tell(reason, failure(to, errno));
    return false;
}

int openNoLink(const QString &path, int flags, unsigned mode, QString *reason) {
    const int fd = ::open(native(path).constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
    if (fd < 0) tell(reason, failure(path, errno));
    return fd;
}

}  // namespace zv::SafeFiles
