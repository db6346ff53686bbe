// The map of docs/architecture.md from each ledger figure to the functions
// that write it: every figure of a new year's ledger tables has its row
// for every month code its table keeps, every figure and month a row gives
// is one of the tables it names, and every function named is declared in
// the file after it and called from another file of the program.
#include "support/MapDocument.h"
#include "support/TestData.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using namespace zv;

namespace {

const QString None = QStringLiteral("—");
// The month code of a month table's rows: a key, not a figure.
const QString MonthCode = QStringLiteral("Getudo");
// What a head keeps of its months: the stock or balance carried out of the year.
const QString HeadFigure = QStringLiteral("Zan");
// What a month row's figures cell says when the row carries all of them.
const QString EveryFigure = QStringLiteral("every figure above");

// A run of month codes ("months 1 to 12", "month 13").
struct Months {
    int first = 0;
    int last = 0;
    bool operator==(const Months &) const = default;
};

// The month codes each month table keeps, as the map groups them: the
// months by closing day, the carry-over into the next year, the running
// interim invoice period of the partners and the accounting months of
// the customers (schema/slip/30-totals.sql).
const std::map<QString, QList<Months>> &keptMonths() {
    static const std::map<QString, QList<Months>> kept{
        {QStringLiteral("ThiD"), {{1, 12}, {13, 13}}},
        {QStringLiteral("TtoD"), {{1, 12}, {13, 13}, {101, 101}, {201, 212}}},
        {QStringLiteral("TsiD"), {{1, 12}, {13, 13}, {101, 101}}},
    };
    return kept;
}

// The months a row's first cell gives; none for a head table's row.
std::optional<Months> monthsOf(const QString &cell) {
    static const QRegularExpression months(QStringLiteral("\\bmonths? (\\d+)(?: to (\\d+))?"));
    const QRegularExpressionMatch m = months.match(cell);
    if (!m.hasMatch()) return std::nullopt;
    const int first = m.captured(1).toInt();
    return Months{first, m.captured(2).isEmpty() ? first : m.captured(2).toInt()};
}

QString monthsText(const std::optional<Months> &months) {
    if (!months) return QStringLiteral("the head");
    return months->first == months->last ? QStringLiteral("month %1").arg(months->first)
                                         : QStringLiteral("months %1 to %2").arg(months->first).arg(months->last);
}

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

TEST_F(PostingMap, EveryRowNamesRealFiguresMonthsAndTheFunctionsThatWriteThem) {
    const QList<QStringList> rows = postingRows();
    ASSERT_FALSE(rows.isEmpty()) << "docs/architecture.md has no table between <!-- postings:begin --> and its end";
    for (const QStringList &row : rows) {
        SCOPED_TRACE(row.value(0).toStdString());
        ASSERT_EQ(row.size(), 7);
        const QStringList tables = test::quotedWords(row[0]);
        ASSERT_FALSE(tables.isEmpty());
        const std::optional<Months> months = monthsOf(row[0]);
        for (const QString &table : tables) {
            const QStringList columns = db_->columnNames(table);
            EXPECT_FALSE(columns.isEmpty()) << "no ledger table " << table.toStdString();
            for (const QString &figure : test::quotedWords(row[1]))
                EXPECT_TRUE(columns.contains(figure)) << table.toStdString() << " has no figure " << figure.toStdString();
            const auto kept = keptMonths().find(table);
            if (kept == keptMonths().end())
                EXPECT_FALSE(months) << table.toStdString() << " is a head table and has no months";
            else
                EXPECT_TRUE(months && kept->second.contains(*months))
                    << table.toStdString() << " keeps no " << monthsText(months).toStdString();
        }
        int writers = 0;
        for (const QString &cell : row.mid(2)) {
            if (cell == None) continue;
            ++writers;
            EXPECT_FALSE(test::quotedFiles(cell).isEmpty()) << "no function named in: " << cell.toStdString();
            const QStringList faults = test::unfoundNames(cell);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            for (const test::NamedInFile &named : test::namesWithFiles(cell))
                EXPECT_FALSE(test::usersElsewhere(named.name, named.file).isEmpty())
                    << named.name.toStdString() << " is called from no file but " << named.file.toStdString();
        }
        EXPECT_GT(writers, 0) << "nothing writes these figures";
    }
}

TEST_F(PostingMap, EveryLedgerFigureHasItsRowForEveryMonthItsTableKeeps) {
    const QStringList heads = ledgerHeads(*db_);
    ASSERT_GE(heads.size(), 3);
    const QList<QStringList> rows = postingRows();
    const auto documented = [&rows](const QString &table, const std::optional<Months> &months, const QString &figure) {
        for (const QStringList &row : rows) {
            const QStringList figures = test::quotedWords(row.value(1));
            if (test::quotedWords(row.value(0)).contains(table) && monthsOf(row.value(0)) == months &&
                (figures.contains(figure) || (months && row.value(1) == EveryFigure)))
                return true;
        }
        return false;
    };
    QStringList missing;
    for (const QString &head : heads) {
        if (!documented(head, std::nullopt, HeadFigure)) missing << head + u'.' + HeadFigure;
        const QString monthTable = head + u'D';
        const auto kept = keptMonths().find(monthTable);
        if (kept == keptMonths().end()) {
            missing << monthTable + QStringLiteral(": its months");
            continue;
        }
        for (const Months &months : kept->second)
            for (const QString &figure : monthFigures(*db_, head))
                if (!documented(monthTable, months, figure))
                    missing << QStringLiteral("%1.%2 (%3)").arg(monthTable, figure, monthsText(months));
    }
    EXPECT_TRUE(missing.isEmpty()) << "figures without a row:\n" << missing.join(u'\n').toStdString();
}

}  // namespace
