// Writes the spreadsheet templates the program fills into a folder
// (normally "Prt" under the data folder):
//   zorvek-templates [--keep] FOLDER
// --keep leaves templates that are already there as they are, so that a
// template adjusted by hand survives an update.

#include "Catalog.h"

#include "platform/xlsx/SafeFileWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace zv;

// Builds each template of the catalogue in a workbook of its own and has writeFileSafely put it in
// the folder. A template that fails is reported and counted, and the rest are still made. The exit
// code is 0 when none failed, 1 when the folder or a template could not be made, 2 for wrong
// arguments.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Taking the flag out wherever it stands leaves just the folder to count below.
    const bool keep = args.removeAll(QStringLiteral("--keep")) > 0;
    // A leading dash is refused, so a mistyped option does not become a folder's name.
    if (args.size() != 1 || args[0].startsWith(u'-')) {
        std::fprintf(stderr, "usage: zorvek-templates [--keep] FOLDER\n");
        return 2;
    }
    const QDir folder(args[0]);
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make folder %s\n", qPrintable(folder.path()));
        return 1;
    }
    int failures = 0;
    for (const templates::TemplateMaker &maker : templates::catalog()) {
        const QString target = folder.filePath(QString::fromUtf8(maker.name) + QStringLiteral(".xlsx"));
        if (keep && QFileInfo::exists(target))
            continue;
        QString error;
        const bool written = xlsx::writeFileSafely(
            target,
            [&maker](const QString &path, QString *e) {
                lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
                if (!book) {
                    *e = QStringLiteral("cannot create the book");
                    return false;
                }
                const bool made = maker.make(book);
                // Closing writes the file and frees the book, so it must also happen when the
                // maker returned false.
                const lxw_error closed = workbook_close(book);
                if (closed != LXW_NO_ERROR)
                    *e = QString::fromUtf8(lxw_strerror(closed));
                else if (!made)
                    *e = QStringLiteral("the form is not drawn for its paper (see above)");
                return made && closed == LXW_NO_ERROR;
            },
            &error);
        if (!written) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(target), qPrintable(error));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
