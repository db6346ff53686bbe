#pragma once
// Stands in for the office suite: each book is "converted" by copying it
// under the PDF's name, so the pages handed to the printer can be read
// back as books.

#include <QFile>
#include <QString>

namespace zv::test {

inline const char *const copyingConverter = R"(#!/bin/sh
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --outdir) out="$2"; shift 2 ;;
    --convert-to) shift 2 ;;
    -*) shift ;;
    *) cp "$1" "$out/$(basename "$1" .xlsx).pdf"; shift ;;
  esac
done
)";

// Writes `script` as an executable at `path`, for this user alone;
// false when it cannot.
inline bool writeExecutable(const QString &path, const char *script) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(script);
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Writes the stand-in as an executable at `path`; false when it cannot.
inline bool writeCopyingConverter(const QString &path) { return writeExecutable(path, copyingConverter); }

}  // namespace zv::test
