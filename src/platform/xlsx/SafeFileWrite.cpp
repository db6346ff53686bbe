/*
 * Checks the folder first and then the target, so that the user gets a specific reason before
 * anything is written; the first check that fails sets the error and ends the call. What passes
 * goes to SafeFiles::replace, and the overload for bytes turns them into a writer and takes the
 * same path.
 */
#include "platform/xlsx/SafeFileWrite.h"

#include "platform/SafeFiles.h"

#include <QDir>
#include <QFileInfo>

namespace zv::xlsx {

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
    // Only an existing target is checked here, so a lock file left beside a name that is now free
    // does not block the write.
    if (info.exists() && (info.isDir() || isOpenInSpreadsheet(target) || !info.isWritable())) {
        *error = info.isDir() ? QStringLiteral("同じ名前のフォルダがあります。")
                              : QStringLiteral("ファイルが他のアプリケーションで開かれているか、書き込みが禁止されています。");
        return false;
    }

    return SafeFiles::replace(target, write, error);
}

bool writeFileSafely(const QString &target, const QByteArray &bytes, QString *error) {
    return writeFileSafely(target, SafeFiles::bytesWriter(bytes), error);
}

}  // namespace zv::xlsx
