#include "platform/xlsx/SafeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::xlsx {

namespace {

// New files get the permissions the user's umask gives, not the private
// ones of a temporary file.
void giveUsualPermissions(const QString &path) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
}

// The content is on the disk before the name points at it.
void syncToDisk(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool isOpenInSpreadsheet(const QString &path) {
    const QFileInfo info(path);
    const QDir dir = info.absoluteDir();
    return dir.exists(QStringLiteral(".~lock.") + info.fileName() + u'#') ||
           dir.exists(QStringLiteral("~$") + info.fileName());
}

bool writeFileSafely(const QString &target, const FileWriter &write, QString *error) {
    const QFileInfo info(target);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) {
        *error = QStringLiteral("保存先のフォルダがありません。");
        return false;
    }
    if (!folder.isWritable()) {
        *error = QStringLiteral("保存先のフォルダに書き込めません。");
        return false;
    }
    if (info.exists() && (info.isDir() || isOpenInSpreadsheet(target) || !info.isWritable())) {
        *error = info.isDir() ? QStringLiteral("同じ名前のフォルダがあります。")
                              : QStringLiteral("ファイルが他のアプリケーションで開かれているか、書き込みが禁止されています。");
        return false;
    }

    QString temp;
    {
        QTemporaryFile reserve(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                               QStringLiteral(".XXXXXX"));
        reserve.setAutoRemove(false);
        if (!reserve.open()) {
            *error = QStringLiteral("保存先のフォルダに書き込めません。");
            return false;
        }
        temp = reserve.fileName();
    }
    QString writeError;
    if (!write(temp, &writeError)) {
        QFile::remove(temp);
        *error = QStringLiteral("ファイルを書き込めませんでした (%1)。").arg(writeError);
        return false;
    }
    giveUsualPermissions(temp);
    syncToDisk(temp);
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        *error = QStringLiteral("ファイルを書き込めませんでした (%1)。").arg(reason);
        return false;
    }
    return true;
}

bool writeFileSafely(const QString &target, const QByteArray &bytes, QString *error) {
    return writeFileSafely(
        target,
        [&bytes](const QString &path, QString *err) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
                !file.flush()) {
                *err = file.errorString();
                return false;
            }
            file.close();
            return file.error() == QFileDevice::NoError;
        },
        error);
}

}  // namespace zv::xlsx
