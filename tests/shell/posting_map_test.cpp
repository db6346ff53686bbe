// The map of docs/architecture.md from each ledger figure to the functions
// that write it: every figure of a new year's ledger tables has its row,
// every figure a row gives is a column of the tables it names, and every
// function named is declared in the file after it.
#include "support/MapDocument.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

const QString None = QStringLiteral("—");
// The month code of a month table's rows: a key, not a figure.
const QString MonthCode = QStringLiteral("Getudo");
// What a head keeps of its months: the stock or balance carried out of the year.
const QString HeadFigure = QStringLiteral("Zan");

QList<QStringList> postingRows() {
    return test::tableRows(test::mapTable(test::architectureDocument(), QStringLiteral("postings")));
}

// The ledgers of the slip file: a head table T with its month table TD,
// which holds the month code.
QStringList ledgerHeads(db::Database &db) {
    QStringList heads;
    const QStringList tables = db.tableNames(QStringLiteral("slip"));
    for (const QString &table : tables)
        if (tables.contains(table + u'D') && db.columnNames(table + u'D').contains(MonthCode)) heads << table;
    return heads;
}

// The figures of a month table: its columns less its head's (the key) and the month code.
QStringList monthFigures(db::Database &db, const QString &head) {
    QStringList figures = db.columnNames(head + u'D');
    for (const QString &key : db.columnNames(head)) figures.removeAll(key);
    figures.removeAll(MonthCode);
    return figures;
}

class PostingMap : public testing::Test {
protected:
    void SetUp() override {
        data_.makeYear(2026);
        db_ = data_.openYear(2026);
    }
    test::TestData data_;
    db::DatabasePtr db_;
};

TEST_F(PostingMap, EveryRowNamesRealFiguresAndTheFunctionsThatWriteThem) {
    const QList<QStringList> rows = postingRows();
    ASSERT_FALSE(rows.isEmpty()) << "docs/architecture.md has no table between <!-- postings:begin --> and its end";
    for (const QStringList &row : rows) {
        SCOPED_TRACE(row.value(0).toStdString());
        ASSERT_EQ(row.size(), 7);
        const QStringList tables = test::quotedWords(row[0]);
        ASSERT_FALSE(tables.isEmpty());
        for (const QString &table : tables) {
            const QStringList columns = db_->columnNames(table);
            EXPECT_FALSE(columns.isEmpty()) << "no ledger table " << table.toStdString();
            for (const QString &figure : test::quotedWords(row[1]))
                EXPECT_TRUE(columns.contains(figure)) << table.toStdString() << " has no figure " << figure.toStdString();
        }
        int writers = 0;
        for (const QString &cell : row.mid(2)) {
            if (cell == None) continue;
            ++writers;
            EXPECT_FALSE(test::quotedFiles(cell).isEmpty()) << "no function named in: " << cell.toStdString();
            const QStringList faults = test::unfoundNames(cell);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
        EXPECT_GT(writers, 0) << "nothing writes these figures";
    }
}

TEST_F(PostingMap, EveryLedgerFigureHasItsRow) {
    const QStringList heads = ledgerHeads(*db_);
    ASSERT_GE(heads.size(), 3);
    QStringList missing;
    const QList<QStringList> rows = postingRows();
    const auto documented = [&rows](const QString &table, const QString &figure) {
        for (const QStringList &row : rows)
            if (test::quotedWords(row.value(0)).contains(table) && test::quotedWords(row.value(1)).contains(figure)) return true;
        return false;
    };
    for (const QString &head : heads) {
        if (!documented(head, HeadFigure)) missing << head + u'.' + HeadFigure;
        for (const QString &figure : monthFigures(*db_, head))
            if (!documented(head + u'D', figure)) missing << head + QStringLiteral("D.") + figure;
    }
    EXPECT_TRUE(missing.isEmpty()) << "figures without a row: " << missing.join(u' ').toStdString();
}

}  // namespace
