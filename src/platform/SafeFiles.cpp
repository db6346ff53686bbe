#include "platform/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::SafeFiles {

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// Why the system refused a write of `path`, in the operator's words where
// the error is a common one. A name that cannot be made in a folder that
// is there (a folder of the system's own, such as /proc) is no missing
// folder: the folder takes no files.
QString cause(const QString &path, int error) {
    switch (error) {
    case ENOENT:
        return QFileInfo(QFileInfo(path).absolutePath()).isDir() ? QStringLiteral("フォルダに書き込めません")
                                                                  : QStringLiteral("フォルダがありません");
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
    case ELOOP:
        return QStringLiteral("'%1' はリンクのため、書き込みません。\nリンクを取り除いてから、もう一度実行してください。")
            .arg(shown(path));
    case EMLINK:
        return QStringLiteral("'%1' は別の名前のファイルと同じファイル（ハードリンク）のため、書き込みません。\n"
                              "リンクを取り除いてから、もう一度実行してください。")
            .arg(shown(path));
    default: return QStringLiteral("'%1' に書き込めません。(%2)").arg(shown(path), cause(path, error));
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

// The hidden name beside `target` with the ending given: ".NAME.ending".
QString hiddenName(const QString &target, const QString &ending) {
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' + ending;
}

// Where a file of a set is put aside while the new set takes the names.
QString setAsideName(const QString &target) { return hiddenName(target, QStringLiteral("previous")); }

// The empty file that marks a name of a set as free while the new set
// takes the names: a file found there after a cut is new, and goes unless
// the whole new set stands.
QString freeMarkName(const QString &target) { return hiddenName(target, QStringLiteral("none")); }

// Whether `entry` (a name in the folder) is a temporary file that a write
// of `name` makes: ".NAME." and six letters or digits, or one of the
// companions the database engine keeps beside such a file.
bool isTemporaryOf(const QString &entry, const QString &name) {
    const QString prefix = u'.' + name + u'.';
    if (!entry.startsWith(prefix)) return false;
    QString rest = entry.mid(prefix.size());
    for (const char *companion : {"-journal", "-wal", "-shm"})
        if (rest.endsWith(QLatin1String(companion))) rest.chop(qsizetype(std::strlen(companion)));
    constexpr int RandomLetters = 6;
    if (rest.size() != RandomLetters) return false;
    for (const QChar c : rest)
        if (!(c.isDigit() || (c.unicode() < 128 && c.isLetter()))) return false;
    return true;
}

// The folder's lock: each write holds it shared; what a cut left behind
// is cleared up only while it can be held alone, so that no write at
// work in that folder, in this process or another, loses its files.
class FolderLock {
public:
    explicit FolderLock(const QString &folder)
        : fd_(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    // Never waits: a folder where the lock is not to be had (in use, or a
    // file system without it) is left as it is.
    bool tryAlone() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    void share() {
        if (fd_ >= 0) ::flock(fd_, LOCK_SH);
    }
    // The renames made in the folder, on the disk.
    void sync() {
        if (fd_ >= 0) ::fsync(fd_);
    }

private:
    int fd_;
};

// What a cut left of an earlier change of `targets`: its temporary files
// go. Where the new set stands whole, the files put aside and the marks
// of names that were free go; else the new files go first, then the files
// put aside take their names again and the marks go, which gives the
// earlier set back, or no file at all where none stood. A cut at any
// point of this leaves what the next settling settles the same way.
void settleEarlierChange(const QStringList &targets, FolderLock &lock) {
    const QDir folder(QFileInfo(targets.first()).absolutePath());
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &target : targets) {
        const QString name = QFileInfo(target).fileName();
        for (const QString &entry : entries)
            if (isTemporaryOf(entry, name)) ::unlink(native(folder.filePath(entry)).constData());
    }
    bool changed = false, newSetWhole = true;
    for (const QString &target : targets) {
        changed = changed || taken(setAsideName(target)) || taken(freeMarkName(target));
        newSetWhole = newSetWhole && taken(target);
    }
    if (!changed) return;
    if (!newSetWhole) {
        // A file standing at a name that was put aside or marked free is new.
        for (const QString &target : targets)
            if (taken(setAsideName(target)) || taken(freeMarkName(target))) ::unlink(native(target).constData());
        lock.sync();
        // A name still taken keeps its file put aside for the next settling.
        for (const QString &target : targets)
            if (taken(setAsideName(target)) && !renameToFree(setAsideName(target), target)) return;
        lock.sync();
    }
    for (const QString &target : targets) {
        ::unlink(native(setAsideName(target)).constData());
        ::unlink(native(freeMarkName(target)).constData());
    }
    lock.sync();
}

// Puts the complete, synced `temporaries` in the places of `targets`: the
// files standing there go aside and the free names are marked, the new
// files take the names, then what was put aside and the marks go. A
// failure puts everything back as it was.
bool exchangeSet(const QStringList &targets, const QStringList &temporaries, FolderLock &lock, QString *reason) {
    QStringList putAside, marked, placed;
    const auto undo = [&](const QString &why) {
        for (const QString &target : placed) ::unlink(native(target).constData());
        lock.sync();
        for (const QString &target : putAside)
            std::rename(native(setAsideName(target)).constData(), native(target).constData());
        lock.sync();
        for (const QString &target : marked) ::unlink(native(freeMarkName(target)).constData());
        lock.sync();
        tell(reason, why);
        return false;
    };
    for (const QString &target : targets) {
        QString why;
        if (taken(target)) {
            if (!renameToFree(target, setAsideName(target), &why)) return undo(why);
            putAside << target;
        } else {
            // A mark that a cut left unsettled says the same.
            const int mark = openNoLink(freeMarkName(target), O_WRONLY | O_CREAT, 0666, &why);
            if (mark < 0) return undo(why);
            ::close(mark);
            marked << target;
        }
    }
    lock.sync();
    for (int i = 0; i < targets.size(); ++i) {
        QString why;
        if (!renameToFree(temporaries[i], targets[i], &why)) return undo(why);
        placed << targets[i];
    }
    lock.sync();
    for (const QString &target : putAside) ::unlink(native(setAsideName(target)).constData());
    for (const QString &target : marked) ::unlink(native(freeMarkName(target)).constData());
    return true;
}

}  // namespace

bool taken(const QString &path) {
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

bool isLink(const QString &path, QString *reason) {
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0) return false;
    if (S_ISLNK(st.st_mode)) {
        tell(reason, failure(path, ELOOP));
        return true;
    }
    if (S_ISREG(st.st_mode) && st.st_nlink > 1) {
        tell(reason, failure(path, EMLINK));
        return true;
    }
    return false;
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
    return replaceTogether({{target, write}}, reason);
}

bool replaceTogether(const QVector<Replacement> &files, QString *reason) {
    if (files.isEmpty()) return true;
    for (const Replacement &f : files)
        if (isLink(f.target, reason)) return false;
    const QString folder = QFileInfo(files.first().target).absolutePath();
    QStringList targets;
    for (const Replacement &f : files) targets << QFileInfo(f.target).absoluteFilePath();
    FolderLock lock(folder);
    if (lock.tryAlone()) settleEarlierChange(targets, lock);
    lock.share();

    QStringList temporaries;
    const auto giveUp = [&](const QString &why) {
        for (const QString &t : temporaries) ::unlink(native(t).constData());
        tell(reason, why);
        return false;
    };
    for (int i = 0; i < files.size(); ++i) {
        QByteArray pattern = native(hiddenName(targets[i], QStringLiteral("XXXXXX")));
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return giveUp(failure(targets[i], errno));
        ::close(fd);
        temporaries << QFile::decodeName(pattern);
        QString why;
        if (!files[i].write(temporaries.last(), &why))
            return giveUp(QStringLiteral("'%1' に書き込めません。(%2)").arg(shown(targets[i]), why));
        if (::chmod(pattern.constData(), permissionsFor(targets[i])) != 0 || !syncToDisk(temporaries.last()))
            return giveUp(failure(targets[i], errno));
    }
    // rename(2) puts a single file in place in one step.
    if (files.size() == 1) {
        if (std::rename(native(temporaries[0]).constData(), native(targets[0]).constData()) != 0)
            return giveUp(failure(targets[0], errno));
        lock.sync();
        return true;
    }
    QString why;
    if (!exchangeSet(targets, temporaries, lock, &why)) return giveUp(why);
    return true;
}

void settleSet(const QStringList &targets) {
    if (targets.isEmpty()) return;
    QStringList absolute;
    for (const QString &target : targets) absolute << QFileInfo(target).absoluteFilePath();
    FolderLock lock(QFileInfo(absolute.first()).absolutePath());
    if (lock.tryAlone()) settleEarlierChange(absolute, lock);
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
    // The file is emptied only once it is known to be no hard link.
    const int fd = ::open(native(path).constData(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
    if (fd < 0) {
        tell(reason, failure(path, errno));
        return -1;
    }
    // A file opened to be written that has another name too is refused
    // before anything is written: what went in would show under the other.
    struct stat st;
    if ((flags & O_ACCMODE) != O_RDONLY && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1) {
        ::close(fd);
        tell(reason, failure(path, EMLINK));
        return -1;
    }
    if ((flags & O_TRUNC) && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        tell(reason, failure(path, error));
        return -1;
    }
    return fd;
}

}  // namespace zv::SafeFiles
