// The template generator, run as the installation runs it.

#include "platform/xlsx/XlsxBook.h"
#include "platform/xlsx/XlsxPackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Looks one folder above the test program, so the tests depend on where the build puts the two.
QString generator() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../zorvek-templates"));
}

// Gives the generator's exit code, or -1 when it cannot be started, crashes or is not done within
// 30 seconds.
int runGenerator(const QStringList &args) {
    QProcess p;
    p.start(generator(), args);
    if (!p.waitForFinished(30000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Reads the merged ranges straight from the first sheet's XML. The pattern matches only an element
// with ref as its single attribute and no blank before the slash; a package that cannot be read
// records a failure and yields an empty list.
QStringList mergedBlocks(const QString &book) {
    xlsx::Package p;
    QString error;
    EXPECT_TRUE(p.read(book, &error)) << error.toStdString();
    const QString sheet = QString::fromUtf8(p.part(QStringLiteral("xl/worksheets/sheet1.xml")));
    QStringList refs;
    static const QRegularExpression merge(QStringLiteral("<mergeCell ref=\"([A-Z0-9:]+)\"/>"));
    for (const auto &m : merge.globalMatch(sheet))
        refs.append(m.captured(1));
    return refs;
}

}  // namespace

TEST(TemplateGenerator, TheReceiptHasItsFieldsWhereTheInvoiceScreenWritesThem) {
    ASSERT_TRUE(QFile::exists(generator())) << generator().toStdString();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Prt"));
    // The Prt folder does not exist yet, so the generator has to create it.
    ASSERT_EQ(runGenerator({folder}), 0);
    const QString receipt = QDir(folder).filePath(QStringLiteral("共通領収証.xlsx"));

    xlsx::Book book;
    QString error;
    ASSERT_TRUE(book.open(receipt, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    const QStringList blocks = mergedBlocks(receipt);
    // Each field is the first cell of a block of its own.
    for (const char *field : {"C6:AB6", "C35:AB35", "B23:H23", "I23:O23", "P23:V23", "W23:AC23", "AD23:AJ23",
                              "AK23:AQ23", "AR23:AX23"})
        EXPECT_TRUE(blocks.contains(QString::fromLatin1(field))) << field;
    // The captions stand in the row above their fields: column 2 is B, over B23:H23, and column 44
    // is AR (26 + 18), over AR23:AX23.
    EXPECT_EQ(book.value(22, 2).text, QStringLiteral("前回御請求額"));
    EXPECT_EQ(book.value(22, 44).text, QStringLiteral("今回御請求額"));
}

TEST(TemplateGenerator, KeepLeavesExistingTemplatesAlone) {
    ASSERT_TRUE(QFile::exists(generator()));
    QTemporaryDir dir;
    const QString receipt = dir.filePath(QStringLiteral("共通領収証.xlsx"));
    QFile f(receipt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Not a workbook, so any rewriting by the generator would show.
    f.write("adjusted by hand");
    // Closing writes the text out before the generator looks at the file.
    f.close();
    ASSERT_EQ(runGenerator({QStringLiteral("--keep"), dir.path()}), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("adjusted by hand"));
    f.close();
    // Without --keep the same file is replaced, and it then opens as a real workbook.
    ASSERT_EQ(runGenerator({dir.path()}), 0);
    xlsx::Book book;
    QString error;
    EXPECT_TRUE(book.open(receipt, QStringLiteral("Sheet1"), &error)) << error.toStdString();
    // Without a folder to write to, the run must not count as a success.
    EXPECT_NE(runGenerator({}), 0);
}
