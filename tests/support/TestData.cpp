#include "support/TestData.h"

#include "platform/SafeFiles.h"
#include "support/BuildPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace zv::test {

QString schemaDir() { return sourceFolder() + QStringLiteral("/schema"); }

TestData::TestData() { EXPECT_TRUE(dir_.isValid()); }

namespace {

// An empty database of each kind is made from the schema once a test
// program and copied for every test after: the copy is the same file,
// made in a thousandth of the time the schema's statements take.
QString emptyDatabase(db::DbKind kind) {
    static std::mutex guard;
    static QTemporaryDir folder;
    static std::map<db::DbKind, QString> made;
    const std::lock_guard lock(guard);
    if (const auto found = made.find(kind); found != made.end()) return found->second;
    const QString path = folder.filePath(db::schemaFolderName(kind) + QStringLiteral(".db"));
    db::createDatabase(path, kind, schemaDir());
    return made.emplace(kind, path).first->second;
}

}  // namespace

QString TestData::makeDatabase(const QString &relPath, db::DbKind kind) const {
    const QString path = file(relPath);
    QDir().mkpath(QFileInfo(path).path());
    // A file or link there already is refused as the program refuses it.
    if (SafeFiles::taken(path) || !QFile::copy(emptyDatabase(kind), path))
        db::createDatabase(path, kind, schemaDir());
    return path;
}

QString TestData::makeYear(int year, bool writePathFiles) const {
    const QString folder = QString::number(year);
    makeDatabase(folder + QStringLiteral("/MASTER.MDB"), db::DbKind::Master);
    makeDatabase(folder + QStringLiteral("/SLIP.MDB"), db::DbKind::Slip);
    if (writePathFiles) {
        const QByteArray base = (root() + QLatin1Char('/')).toUtf8();
        writeFile(QStringLiteral("PATHMASTER"), base + "\r\n");
        writeFile(QStringLiteral("PATHSLIP"), base + "\r\n");
        writeFile(QStringLiteral("NENDO"), QByteArray::number(year) + "\r\n");
    }
    return file(folder);
}

void TestData::writeFile(const QString &relPath, const QByteArray &content) const {
    QFile f(file(relPath));
    QDir().mkpath(QFileInfo(f.fileName()).path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

db::DatabasePtr TestData::openYear(int year) const {
    auto db = db::Database::open(file(QStringLiteral("%1/MASTER.MDB").arg(year)));
    db->attach(file(QStringLiteral("%1/SLIP.MDB").arg(year)), QStringLiteral("slip"));
    return db;
}

}  // namespace zv::test
