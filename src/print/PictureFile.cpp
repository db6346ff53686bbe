/*
 * Loads a picture after turning its path into one that exists on disk. The exact path is tried
 * first; failing that, the path is walked part by part from the root or the current directory,
 * matching names without regard to case.
 */
#include "print/PictureFile.h"

#include <QDir>
#include <QFileInfo>

namespace zv::print {

namespace {

// The existing file whose path equals `path` but for letter case; "" when none.
QString findIgnoringCase(const QString &path) {
    if (QFileInfo::exists(path)) return path;
    const QString clean = QDir::cleanPath(path);
    const bool absolute = QDir::isAbsolutePath(clean);
    QDir dir(absolute ? QDir::rootPath() : QDir::currentPath());
    const QStringList parts = clean.split('/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        QString found;
        if (parts[i] == QLatin1String("..") || parts[i] == QLatin1String(".")) {
            found = parts[i];
        } else {
            // Only a file can match the last part and only folders the earlier ones. Where several
            // names differ just in case, the first listed wins.
            const QStringList entries = dir.entryList(last ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot);
            for (const QString &e : entries)
                if (e.compare(parts[i], Qt::CaseInsensitive) == 0) {
                    found = e;
                    break;
                }
        }
        if (found.isEmpty()) return QString();
        if (last) return dir.filePath(found);
        if (!dir.cd(found)) return QString();
    }
    return QString();
}

}  // namespace

PictureResult loadPicture(const QString &path, QImage *image) {
    QString p = path.trimmed();
    p.replace('\\', '/');
    if (p.isEmpty()) return PictureResult::Missing;
    const QString file = findIgnoringCase(p);
    // A folder can get this far, as findIgnoringCase returns an existing path unchanged.
    if (file.isEmpty() || !QFileInfo(file).isFile()) return PictureResult::Missing;
    return image->load(file) ? PictureResult::Loaded : PictureResult::NotAPicture;
}

}  // namespace zv::print
