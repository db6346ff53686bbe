#pragma once
// A book made in memory, opened as the program opens a book file: its
// bytes are written to a file of their own, which is gone once read.

#include "platform/xlsx/XlsxBook.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace zv::test {

inline bool openBookBytes(xlsx::Book &book, const QByteArray &zip, const QString &sheetName, QString *error) {
    static QTemporaryDir folder;
    static int written = 0;
    const QString path = folder.filePath(QStringLiteral("book%1.xlsx").arg(++written));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(zip) != zip.size()) {
        *error = file.errorString();
        return false;
    }
    file.close();
    const bool opened = book.open(path, sheetName, error);
    QFile::remove(path);
    return opened;
}

}  // namespace zv::test
