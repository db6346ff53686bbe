#include "print/ExcelPdf.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace zv::Excel {

namespace {

// The suite's own settings for our conversions, kept between runs so that
// only the first one pays for setting them up. The suite cannot share one
// settings folder between two conversions running at once (the second
// hangs or fails), so a conversion that finds the folder in use works in
// a throw-away folder of its own.
QString sharedProfileFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString folder = base + QStringLiteral("/zorvek/office-profile");
    QDir().mkpath(folder);
    return folder;
}

struct ProfileFolder {
    QLockFile lock{sharedProfileFolder() + QStringLiteral(".lock")};
    std::unique_ptr<QTemporaryDir> own;
    QString path;

    ProfileFolder() {
        lock.setStaleLockTime(0);  // a crashed holder's lock is taken over
        if (lock.tryLock(0)) {
            path = sharedProfileFolder();
        } else {
            own = std::make_unique<QTemporaryDir>();
            path = own->path();
        }
    }
};

}  // namespace

QString findOfficeProgram() {
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool convertToPdf(const QString &program, const QStringList &books, const QString &outFolder,
                  QStringList *pdfFiles, QString *error) {
    pdfFiles->clear();
    const ProfileFolder profile;
    QStringList args = {
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path).toString(),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"), QStringLiteral("--nolockcheck"),
        QStringLiteral("--convert-to"), QStringLiteral("pdf"),
        QStringLiteral("--outdir"), outFolder,
    };
    args += books;

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    process.start(program, args);
    // The window keeps painting while the suite works; input waits.
    limit.start(60000 + 10000 * int(books.size()));
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (process.error() == QProcess::FailedToStart) {
        *error = QStringLiteral("%1 を起動できません。").arg(program);
        return false;
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        *error = QStringLiteral("変換が時間内に終わりませんでした。");
        return false;
    }
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    for (const QString &book : books) {
        const QString pdf = QDir(outFolder).filePath(QFileInfo(book).completeBaseName() + QStringLiteral(".pdf"));
        if (!QFileInfo(pdf).isFile()) {
            *error = QStringLiteral("%1 を変換できませんでした。%2").arg(QFileInfo(book).fileName(), output);
            pdfFiles->clear();
            return false;
        }
        pdfFiles->append(pdf);
    }
    return true;
}

}  // namespace zv::Excel
