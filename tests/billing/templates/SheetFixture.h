#pragma once
// Spreadsheet-form tests: the invoice tests' year and rows, a current
// folder with "Prt", and the office suite replaced by a copier so that
// every page handed to the printer is read back as a filled book.

#include "support/CopyingConverter.h"
#include "billing/invoices/InvoiceFixture.h"

#include "platform/Cp932.h"
#include "platform/xlsx/XlsxAddress.h"
#include "platform/xlsx/XlsxBook.h"
#include "platform/xlsx_fixture.h"
#include "print/ExcelHost.h"
#include "support/TestServices.h"

#include <QFile>

#include <memory>
#include <optional>
#include <sqlite3.h>

namespace zv::test {

// Counts the statements the year's connection runs while it lives.
class StatementCount {
public:
    explicit StatementCount(db::Database &db) : handle_(db.handle()) {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementCount::seen, this);
    }
    ~StatementCount() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    StatementCount(const StatementCount &) = delete;
    StatementCount &operator=(const StatementCount &) = delete;
    int statements() const { return statements_; }

private:
    static int seen(unsigned, void *self, void *, void *) {
        ++static_cast<StatementCount *>(self)->statements_;
        return 0;
    }
    sqlite3 *handle_;
    int statements_ = 0;
};

// The pages of a run as the printer received them: each a filled copy of
// the template, read back cell by cell.
class SheetFormTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("Prt")));
        const QString converter = folder.filePath(QStringLiteral("soffice"));
        ASSERT_TRUE(writeCopyingConverter(converter));
        host->officeProgram = [converter] { return converter; };
        host->printPdf = [this](const QStringList &pdfs) {
            for (const QString &pdf : pdfs) {
                auto book = std::make_shared<xlsx::Book>();
                QString error;
                EXPECT_TRUE(book->open(pdf, QStringLiteral("Sheet1"), &error)) << error.toStdString();
                pages << book;
            }
            return true;
        };
        sheets.emplace(Services{.spreadsheets = host});
    }
    void TearDown() override {
        sheets.reset();
        QDir::setCurrent(previousFolder);
        InvoiceTest::TearDown();
    }
    void withTemplate(const QString &name) { ASSERT_TRUE(makeSampleTemplate(QStringLiteral("Prt/%1.xlsx").arg(name))); }
    // A text file as the settings editor writes it: CP932, CR LF.
    void writeText(const QString &name, const QString &text) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932::encode(QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))));
    }
    QString cell(int page, const char *address) const {
        const auto range = xlsx::parseRange(QString::fromLatin1(address));
        return pages.at(page)->value(range->first.row, range->first.column).text;
    }

    QTemporaryDir folder;
    QString previousFolder;
    QList<std::shared_ptr<xlsx::Book>> pages;
    // The bridge's desktop the pages are read back through; a test may
    // replace a call of it.
    std::shared_ptr<Excel::Host> host = std::make_shared<Excel::Host>(Excel::ProgramHost());
    std::optional<TestServices> sheets;
};

}  // namespace zv::test
