// The one way files of the data and settings folders are written: a link
// standing at a name, pointing at a file or nowhere, is never written
// through, and counts as taken.
#include "platform/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace zv;

namespace {

QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

}  // namespace

TEST(SafeFiles, ALinkAtANameIsTakenAndNeverWrittenThrough) {
    for (const bool pointsAnywhere : {false, true}) {
        SCOPED_TRACE(pointsAnywhere ? "a link to a file" : "a link to nothing");
        QTemporaryDir folder, elsewhere;
        const QString outside = elsewhere.filePath("outside");
        if (pointsAnywhere) {
            QFile f(outside);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        const QByteArray before = bytesOf(outside);
        const QString link = folder.filePath("NENDO");
        ASSERT_TRUE(QFile::link(outside, link));
        QString reason;

        EXPECT_TRUE(SafeFiles::taken(link));
        EXPECT_FALSE(SafeFiles::createNew(link, &reason));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(SafeFiles::firstFree(link, [&](int n) { return link + QString::number(n); }), link + "2");
        EXPECT_EQ(SafeFiles::createFirstFree(link, [&](int n) { return link + QString::number(n); }, &reason),
                  link + "2");
        EXPECT_TRUE(QFileInfo(link + "2").isFile());
        EXPECT_EQ(SafeFiles::openNoLink(link, O_WRONLY | O_APPEND | O_CREAT, 0644, &reason), -1);
        const QString other = folder.filePath("other");
        QFile(other).open(QIODevice::WriteOnly);
        EXPECT_FALSE(SafeFiles::renameToFree(other, link, &reason));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(bytesOf(outside), before);

        // Nor is it replaced: the write is refused, saying so.
        EXPECT_FALSE(SafeFiles::replace(link, QByteArray("2027\n"), &reason));
        EXPECT_TRUE(reason.contains(QStringLiteral("はリンクのため、書き込みません。"))) << reason.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(bytesOf(outside), before);
        EXPECT_EQ(QDir(folder.path()).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList{})
            << "no temporary file left";
    }
}

// A content that cannot be written leaves the file as it was and nothing
// beside it.
TEST(SafeFiles, AFailedReplaceLeavesTheFileAsItWas) {
    QTemporaryDir folder;
    const QString file = folder.filePath("401");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
    f.close();
    QString reason;
    EXPECT_FALSE(SafeFiles::replace(
        file,
        [](const QString &, QString *why) {
            *why = QStringLiteral("disk full");
            return false;
        },
        &reason));
    EXPECT_TRUE(reason.contains("disk full")) << reason.toStdString();
    EXPECT_EQ(bytesOf(file), QByteArray("earlier"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"401"});
}

// What a cut left beside a name: the hidden temporary copy of an earlier
// write (and the engine's journal beside it) goes at the next write of the
// name, unless another write is at work in the folder at that moment.
TEST(SafeFiles, TemporaryFilesLeftByACutGoAtTheNextWriteOfTheName) {
    QTemporaryDir folder;
    const QString nendo = folder.filePath("NENDO");
    const QStringList leftOver = {".NENDO.a1B2c3", ".NENDO.a1B2c3-journal"};
    const QStringList others = {".NENDO.notes", ".NENDO.a1B2c3.old", ".NENDOX.a1B2c3", "NENDO.a1B2c3"};
    for (const QString &name : leftOver + others) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto present = [&] {
        QStringList names = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    };
    QString reason;
    {
        // Another write at work in the folder holds it shared.
        const int busy = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY);
        ASSERT_EQ(::flock(busy, LOCK_SH), 0);
        ASSERT_TRUE(SafeFiles::replace(nendo, QByteArray("2026\n"), &reason)) << reason.toStdString();
        ::close(busy);
        EXPECT_TRUE(present().contains(leftOver[0])) << "a file another write may be making stays";
    }
    ASSERT_TRUE(SafeFiles::replace(nendo, QByteArray("2027\n"), &reason)) << reason.toStdString();
    QStringList expected = others + QStringList{"NENDO"};
    expected.sort();
    EXPECT_EQ(present(), expected);
    EXPECT_EQ(bytesOf(nendo), QByteArray("2027\n"));
}

// Every way a file is made says why it could not be: a folder that is not
// there is missing, a folder that is there but takes no file (/proc
// refuses every new name) cannot be written to, never "missing".
TEST(SafeFiles, AFolderThatTakesNoFileIsNotCalledMissing) {
    QTemporaryDir dir;
    const struct {
        const char *what;
        std::function<bool(const QString &path, QString *reason)> make;
    } ways[] = {
        {"a new file", [](const QString &path, QString *reason) { return SafeFiles::createNew(path, reason); }},
        {"the first free name",
         [](const QString &path, QString *reason) {
             return !SafeFiles::createFirstFree(path, [&](int n) { return path + QString::number(n); }, reason).isEmpty();
         }},
        {"a file's new content",
         [](const QString &path, QString *reason) { return SafeFiles::replace(path, QByteArray("x"), reason); }},
        {"a log opened to append",
         [](const QString &path, QString *reason) {
             const int fd = SafeFiles::openNoLink(path, O_WRONLY | O_APPEND | O_CREAT, 0644, reason);
             if (fd >= 0) ::close(fd);
             return fd >= 0;
         }},
    };
    // What the reason gives in brackets after the name.
    const auto causeIn = [](const QString &reason) { return reason.section(u'(', -1).chopped(1); };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        QString reason;
        const QString missing = dir.filePath(QStringLiteral("gone/a.txt"));
        EXPECT_FALSE(way.make(missing, &reason));
        EXPECT_EQ(reason, QStringLiteral("'%1' に書き込めません。(フォルダがありません)").arg(missing));

        reason.clear();
        EXPECT_FALSE(way.make(QStringLiteral("/proc/zorvek-test.txt"), &reason));
        EXPECT_TRUE(reason.startsWith(QStringLiteral("'/proc/zorvek-test.txt"))) << reason.toStdString();
        // The super-user is refused the name, anyone else the folder.
        EXPECT_TRUE(causeIn(reason) == QStringLiteral("フォルダに書き込めません") ||
                    causeIn(reason) == QStringLiteral("書き込みが許されていません"))
            << reason.toStdString();
    }
}
