#include "support/TestData.h"

#include "support/BuildPaths.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace zv::test {

QString schemaDir() { return sourceFolder() + QStringLiteral("/schema"); }

TestData::TestData() { EXPECT_TRUE(dir_.isValid()); }

QString TestData::makeDatabase(const QString &relPath, db::DbKind kind) const {
    const QString path = file(relPath);
    QDir().mkpath(QFileInfo(path).path());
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
