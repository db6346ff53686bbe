/*
 * Keeps one year as text in a file beside the settings database and compares it with the year of
 * the current start. Open reads the old year before replacing it, since the notice names both.
 * Present asks only about the name, so it can be true while Kept gives 0.
 */
#include "foundation/LastOpenedYear.h"

#include "foundation/dbAccess.h"
#include "platform/SafeFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace zv::LastOpenedYear {

QString KeptAt() { return QFileInfo(dbAccess::SettingsDbPath()).dir().filePath(QStringLiteral("LASTNENDO")); }

long Kept() {
    const int fd = SafeFiles::openNoLink(KeptAt(), O_RDONLY, 0, nullptr);
    if (fd < 0) return 0;
    QFile file;
    // AutoCloseHandle makes QFile close the descriptor once this open has succeeded; if it fails,
    // the descriptor is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return 0;
    }
    return file.read(16).trimmed().toLong();
}

bool Present() { return SafeFiles::taken(KeptAt()); }

void Forget() { ::unlink(QFile::encodeName(KeptAt()).constData()); }

QString Open(long year) {
    const long last = Kept();
    if (last == year) return {};
    // A folder that takes no file keeps nothing: the start goes on.
    SafeFiles::replace(KeptAt(), QByteArray::number(qlonglong(year)) + "\r\n", nullptr);
    // A first start, or an unreadable year, has just been recorded but leaves nothing to compare.
    if (last == 0) return {};
    return QStringLiteral("年度 %1 で起動しました。前回この端末は年度 %2 で起動しています。\n"
                          "前回の年度で作業するときは、メニューの「対象年度変更」で年度 %2 に切り替えてください。"
                          "この端末が起動する年度は、フォルダー %3 の NENDO に書かれています。")
        .arg(year)
        .arg(last)
        .arg(QDir::toNativeSeparators(dbAccess::ProgramFolder()));
}

}  // namespace zv::LastOpenedYear
