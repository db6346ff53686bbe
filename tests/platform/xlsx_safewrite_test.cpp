/*
 * Checks that writeFileSafely either puts the complete new file in place or leaves the folder as
 * it was. Content comes as bytes or from a callback that writes to a path it is given. Failures
 * are caused before, during and after that writing, and each test ends by listing the folder, so a
 * forgotten temporary file fails it.
 */
#include "platform/xlsx/SafeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zv::xlsx;

namespace {

// Gives empty bytes for a file that cannot be opened, so a missing file never equals the expected
// content.
QByteArray contentOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden entries are included because a temporary file may have a dot name. Sorting by name lets
// whole lists be compared.
QStringList entries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(SafeFileWrite, WritesTheWholeFileWithUsualPermissions) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("売上.xlsx"));
    QString error;
    ASSERT_TRUE(writeFileSafely(target, QByteArray("content"), &error)) << error.toStdString();
    EXPECT_EQ(contentOf(target), QByteArray("content"));
    // As any new file of the user, not private like a temporary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    // With a mask of 022, for example, this expects 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("売上.xlsx")});
}

TEST(SafeFileWrite, AWriterThatFailsHalfwayLeavesNothing) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.xlsx"));
    QString error;
    const bool ok = writeFileSafely(
        target,
        [](const QString &path, QString *e) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            // `f` is closed on return, so the half-written file really exists on disk when the
            // failure is reported.
            f.write("half");
            *e = QStringLiteral("disk full");
            return false;
        },
        &error);
    EXPECT_FALSE(ok);
    // The writer's own reason must reach the caller.
    EXPECT_TRUE(error.contains(QStringLiteral("disk full")));
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

TEST(SafeFileWrite, AFailedRenameKeepsWhatWasThereAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.xlsx"));
    QString error;
    // Something takes the name while the content is written.
    const bool ok = writeFileSafely(
        target,
        [&](const QString &path, QString *) {
            // A folder with something in it cannot be replaced by renaming a file over it. The
            // target was free when the call began, so only the last step can fail.
            QDir().mkpath(target + QStringLiteral("/inside"));
            QFile f(path);
            // The writer itself succeeds, which leaves the rename as the cause of the failure.
            return f.open(QIODevice::WriteOnly) && f.write("new") == 3;
        },
        &error);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("a.xlsx")});
    EXPECT_TRUE(QFileInfo(target).isDir());
}

TEST(SafeFileWrite, RefusesTargetsItCannotOrMustNotReplace) {
    QTemporaryDir dir;
    QString error;
    const QString open = dir.filePath(QStringLiteral("open.xlsx"));
    ASSERT_TRUE(writeFileSafely(open, QByteArray("old"), &error));
    // The lock file is left empty: its name beside the target is enough to mark the book as open.
    QFile lock(dir.filePath(QStringLiteral(".~lock.open.xlsx#")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_TRUE(isOpenInSpreadsheet(open));
    EXPECT_FALSE(writeFileSafely(open, QByteArray("new"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("開かれて"))) << error.toStdString();
    EXPECT_EQ(contentOf(open), QByteArray("old"));

    error.clear();
    // A missing folder is an error and is not created; the listing at the end shows no `none`.
    EXPECT_FALSE(writeFileSafely(dir.filePath(QStringLiteral("none/a.xlsx")), QByteArray("x"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("フォルダがありません"))) << error.toStdString();

    // Here the folder has the target's name before the call starts, unlike in the rename test.
    QDir().mkpath(dir.filePath(QStringLiteral("taken.xlsx")));
    error.clear();
    EXPECT_FALSE(writeFileSafely(dir.filePath(QStringLiteral("taken.xlsx")), QByteArray("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral(".~lock.open.xlsx#"), QStringLiteral("open.xlsx"),
                                                QStringLiteral("taken.xlsx")}));
}
