// The map of docs/architecture.md from each ledger figure to the functions
// that write it: every figure of a new year's ledger tables has its row
// for every month code its table keeps, every figure and month a row gives
// is one of the tables it names, and every function named is declared in
// the file after it and called from another file of the program. And the
// rows are true: a small year taken through every occasion the map has a
// column for, each change of a ledger row recorded with the functions on
// its stack, writes a figure on an occasion only where its row names a
// function of that write's stack, and every figure a row says an
// occasion writes is written there.
#include "accounting/AccountingMonths.h"
#include "billing/interim/InterimRun.h"
#include "billing/invoices/MonthlyUpdate.h"
#include "ledgers/engine/LedgerRebuild.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/posting/LedgerFixture.h"
#include "shell/AnnualUpdate.h"
#include "shell/LedgerRebuilds.h"
#include "slips/cash/CashKind.h"
#include "slips/cash/CashPanel.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/CashSlip.h"
#include "slips/cash/CashSlipQueries.h"
#include "stock/StockList.h"
#include "stock/Stocktaking.h"
#include "support/CurrentFolder.h"
#include "support/LedgerWrites.h"
#include "support/MapDocument.h"
#include "support/TestData.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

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
// the customers (schema/slip/30-totals.sql); and the months a count holds
// (schema/slip/50-stocktaking.sql).
const std::map<QString, QList<Months>> &keptMonths() {
    static const std::map<QString, QList<Months>> kept{
        {QStringLiteral("ThiD"), {{1, 12}, {13, 13}}},
        {QStringLiteral("TtoD"), {{1, 12}, {13, 13}, {101, 101}, {201, 212}}},
        {QStringLiteral("TsiD"), {{1, 12}, {13, 13}, {101, 101}}},
        {QStringLiteral("ThiTana"), {{1, 12}}},
    };
    return kept;
}

// The tables of month rows that feed a ledger's figures without being its
// month table, with the head whose key they share: the counted months.
const std::map<QString, QString> &fedTables() {
    static const std::map<QString, QString> fed{{QStringLiteral("ThiTana"), QStringLiteral("Thi")}};
    return fed;
}

// The head of a month table: TD's is T, a fed table's the one it names.
QString headOf(const QString &monthTable) {
    const auto fed = fedTables().find(monthTable);
    return fed != fedTables().end() ? fed->second : monthTable.chopped(1);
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

// The figures of a month table (the head's TD, or another with the head's
// key): its columns less its head's (the key) and the month code.
QStringList monthFigures(db::Database &db, const QString &head, const QString &monthTable = {}) {
    QStringList figures = db.columnNames(monthTable.isEmpty() ? head + u'D' : monthTable);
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
    for (const auto &[fed, head] : fedTables())
        for (const Months &months : keptMonths().at(fed))
            for (const QString &figure : monthFigures(*db_, head, fed))
                if (!documented(fed, months, figure)) missing << QStringLiteral("%1.%2 (%3)").arg(fed, figure, monthsText(months));
    EXPECT_TRUE(missing.isEmpty()) << "figures without a row:\n" << missing.join(u'\n').toStdString();
}

// The map's columns of the occasions a figure is written on.
enum PostingColumn { NoPostingColumn = -1, LedgerRunColumn = 2, RebuildColumn, CashSlipColumn, AnnualUpdateColumn, ElsewhereColumn };

// What the year is taken through, each under the map's column it belongs
// to; a slip's save has none, as it only marks its lines for the next run.
const std::map<QString, PostingColumn> &postingOccasions() {
    static const std::map<QString, PostingColumn> occasions{
        {QStringLiteral("slip entry"), NoPostingColumn},
        {QStringLiteral("ledger run"), LedgerRunColumn},
        {QStringLiteral("data-recovery rebuild"), RebuildColumn},
        {QStringLiteral("balance lists' 再集計"), RebuildColumn},
        {QStringLiteral("accounting months' rebuild"), RebuildColumn},
        {QStringLiteral("cash slip"), CashSlipColumn},
        {QStringLiteral("annual update"), AnnualUpdateColumn},
        {QStringLiteral("stock count"), ElsewhereColumn},
        {QStringLiteral("daily stock list"), ElsewhereColumn},
        {QStringLiteral("interim recount"), ElsewhereColumn},
        {QStringLiteral("monthly update"), ElsewhereColumn},
        {QStringLiteral("opening balance"), ElsewhereColumn},
    };
    return occasions;
}

// The functions a part of a cell (up to a ";") names as writing its
// figures: those before "through" call those after it, on whose stack
// the write is. A part that says the figures are read, not written,
// names none.
struct WriterClause {
    QString text;
    QStringList callers;
    QStringList writers;
};

QStringList functionsQuoted(const QString &text) {
    QStringList names = test::quotedWords(text);
    for (const QString &file : test::quotedFiles(text)) names.removeAll(file);
    return names;
}

QList<WriterClause> writerClauses(const QString &cell) {
    static const QRegularExpression through(QStringLiteral("\\bthrough\\b"));
    QList<WriterClause> clauses;
    for (const QString &part : cell.split(u';')) {
        if (part.contains(QStringLiteral("not written")) || functionsQuoted(part).isEmpty()) continue;
        const qsizetype at = part.indexOf(through);
        clauses << (at < 0 ? WriterClause{part.trimmed(), {}, functionsQuoted(part)}
                           : WriterClause{part.trimmed(), functionsQuoted(part.left(at)), functionsQuoted(part.mid(at))});
    }
    return clauses;
}

// The functions a cell names as writing its figures.
QStringList writerNames(const QString &cell) {
    QStringList names;
    for (const WriterClause &clause : writerClauses(cell)) names << clause.callers << clause.writers;
    return names;
}

// The figures of a row a cell says its occasion writes: those its text
// names (outside the quoted names of functions and files), or, naming
// none, every one.
QStringList claimedFigures(const QString &cell, const QStringList &figures) {
    static const QRegularExpression quoted(QStringLiteral("`[^`]*`"));
    const QString text = QString(cell).remove(quoted);
    QStringList named;
    for (const QString &figure : figures)
        if (text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(figure)))) named << figure;
    return named.isEmpty() ? figures : named;
}

QString postingColumnName(int column) {
    static const QStringList names{"ledger run", "rebuild", "cash slip", "annual update", "elsewhere"};
    return names.value(column - LedgerRunColumn);
}

// Whether a function the map names ("ledgers::RunLedger",
// "CarryOver::BuildCarryOverRows") is on a stack of demangled names (its
// lambdas count as itself).
bool namedOnStack(const QStringList &stack, const QString &name) {
    const QString call = name + u'(';
    for (const QString &function : stack)
        for (qsizetype at = function.indexOf(call); at >= 0; at = function.indexOf(call, at + 1))
            if (at == 0 || function[at - 1] == u':' || function[at - 1] == u' ') return true;
    return false;
}
bool anyNamedOnStack(const QStringList &stack, const QStringList &names) {
    return std::any_of(names.cbegin(), names.cend(), [&stack](const QString &name) { return namedOnStack(stack, name); });
}

// A write as a fault names it: where, which figures, and the innermost
// functions of the program on its stack (not its database layer's).
QString ledgerWriteText(const test::LedgerWrite &w, const QStringList &figures) {
    QStringList innermost;
    for (const QString &function : w.stack)
        if (function.startsWith(QStringLiteral("zv::")) && !function.startsWith(QStringLiteral("zv::db::")) && innermost.size() < 8)
            innermost << function.left(function.indexOf(u'('));
    return QStringLiteral("%1: %2 %3 %4 written by %5")
        .arg(w.occasion, w.table, w.month ? QStringLiteral("month %1").arg(*w.month) : QStringLiteral("head"),
             figures.join(u' '), innermost.join(QStringLiteral(" < ")));
}

bool writeInMonths(const test::LedgerWrite &w, const std::optional<Months> &months) {
    if (!months || !w.month) return !months && !w.month;
    return *w.month >= months->first && *w.month <= months->last;
}

// A year taken through every occasion of the map with its ledger writes
// recorded: two offices, customers of both tax kinds and one with
// delivery places, suppliers of both tax kinds, products with points and
// a set; slips of every line kind on account and in cash, receipts and
// payments of every kind, a stock count that finds another stock than the
// book's, an interim recount and a monthly update of the running period,
// the accounting months and an opening balance, then the annual update.
class PostingMapWrites : public test::LedgerFixture {
protected:
    void SetUp() override {
        test::LedgerFixture::SetUp();
        if (!ready()) return;
        exec("INSERT INTO Siz (HinCode, Code, Uri1, Teika) VALUES ('A', 'L', 300, 500), ('B', 'L', 400, 600), "
             "('S', 'L', 0, 0)");
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES "
             "('S', 'L', 'A', 'L', 2), ('S', 'L', 'B', 'L', 1)");
        exec("UPDATE Com SET SKai = '20240401', EKai = '20250331', Ki = 1");
        session.gLogNewSlips = 1;  // the running invoice period lists every new slip
        writes = std::make_unique<test::LedgerWrites>();
    }
    void TearDown() override {
        writes.reset();
        test::LedgerFixture::TearDown();
    }

    void during(const QString &occasion, const std::function<void()> &work) {
        ASSERT_TRUE(postingOccasions().count(occasion)) << occasion.toStdString();
        writes->setOccasion(occasion);
        work();
        writes->setOccasion({});
    }

    // A line of a kind (0 sale, 1 return, 2 discount, 3 other) of size L.
    static slips::SlipLine ledgerLine(const QString &hin, int kubun, int qty, int price) {
        slips::SlipLine l;
        l.HinCode = hin;
        l.SizCode = QStringLiteral("L");
        l.HinNamae = QStringLiteral("品");
        l.TniCode = 1;
        l.Kubun = kubun;
        l.Suu = Currency(kubun == 1 ? -qty : kubun == 2 ? 0 : qty);
        l.UTanka = Currency(price);
        l.UGaku = kubun == 2 ? Currency(-price) : l.Suu * l.UTanka;
        l.Gaku = l.UGaku;
        l.ZeiFlag = 1;
        l.ZeiGaku = Currency::fromRaw(l.UGaku.raw() / 10 / 10000 * 10000);
        return l;
    }

    // A new sales or purchase slip saved through slip entry.
    void saveSlip(bool sales, int office, long partner, long nou, const QDate &date, int month, int settlement,
                  const QList<slips::SlipLine> &lines) {
        auto kept = std::make_shared<slips::SlipLines>(15);
        keptLines.push_back(kept);
        for (int i = 0; i < lines.size(); ++i) (*kept)[i] = lines[i];
        session.gEigCode = office;
        slips::SlipDraft d;
        d.kind = slips::SlipKind::of(sales ? "Dur" : "Dsr");
        d.mode = slips::SlipMode::New;
        d.number = slips::NextFreeDno(session.db(), d.kind->slipTable, office);
        d.date = date;
        d.getudo = QString::number(month);
        d.tanCode = 1;
        d.settlement = settlement;
        d.classCode = sales ? 1 : 2;
        d.partnerCode = partner;
        d.nouCode = nou;
        d.lines = kept.get();
        const auto saved = store(d);
        ASSERT_TRUE(saved.saved) << qPrintable(saved.message);
        session.gEigCode = 1;
    }

    // A receipt or payment of the kinds given, one line each, saved through
    // the cash slips; its number.
    long saveCash(bool receipt, long partner, long nou, const QDate &date, int month, const QList<int> &kinds) {
        cash::CashSlip s;
        s.kind = cash::CashKind::of(receipt ? "Dny" : "Dsh");
        s.number = long(scalar(QStringLiteral("SELECT %1No FROM Eig WHERE Code=1").arg(receipt ? "Dny" : "Dsh")).toLongLong());
        s.date = date;
        s.getudo = QString::number(month);
        s.tanCode = 1;
        s.classCode = receipt ? 1 : 2;
        s.partnerCode = partner;
        s.nouCode = nou;
        for (int i = 0; i < kinds.size(); ++i) s.lines[i] = {kinds[i], QStringLiteral("入金"), Currency(100 * (i + 1))};
        const auto saved = cash::RegisterCashSlip(session, s, cash::CashMode::New);
        EXPECT_TRUE(saved.saved) << qPrintable(saved.message);
        return saved.number;
    }

    // Every figure of the ledgers of months 1 to 12 and the heads changed,
    // as a damaged file holds them, for a rebuild to mend.
    void damageLedgers() {
        for (const QString &head : QStringList{"Thi", "Tto", "Tsi"}) {
            QStringList set;
            for (const QString &figure : monthFigures(session.db(), head)) set << figure + u'=' + u'1' + u'+' + figure;
            exec(QStringLiteral("UPDATE %1D SET %2 WHERE Getudo BETWEEN 1 AND 12").arg(head, set.join(u',')));
            exec(QStringLiteral("UPDATE %1 SET Zan = 1 + Zan").arg(head));
        }
    }

    void takeTheYearThroughEveryOccasion() {
        during("slip entry", [&] {
            const QList<slips::SlipLine> everyKind{ledgerLine("A", 0, 5, 300), ledgerLine("A", 1, 1, 300),
                                                    ledgerLine("A", 2, 0, 50), ledgerLine("B", 3, 1, 400)};
            saveSlip(false, 1, 20, 0, QDate(2024, 5, 10), 5, 0, everyKind + QList{ledgerLine("A", 0, 20, 100)});
            saveSlip(false, 1, 21, 0, QDate(2024, 6, 10), 6, 1, {ledgerLine("B", 0, 4, 200)});
            saveSlip(false, 2, 20, 0, QDate(2025, 3, 10), 3, 0, {ledgerLine("A", 0, 3, 100)});
            saveSlip(true, 1, 10, 0, QDate(2024, 6, 12), 6, 0, everyKind);
            saveSlip(true, 1, 11, 0, QDate(2024, 6, 14), 6, 0, {ledgerLine("S", 0, 1, 900), ledgerLine("A", 0, 1, 300)});
            saveSlip(true, 1, 12, 1, QDate(2024, 7, 2), 7, 0, everyKind);
            saveSlip(true, 1, 12, 2, QDate(2024, 7, 3), 7, 1, {ledgerLine("B", 0, 1, 400)});
            saveSlip(true, 2, 10, 0, QDate(2025, 3, 12), 3, 1, {ledgerLine("A", 0, 1, 300)});
            // After the year's last closing, counted to month 13.
            saveSlip(true, 1, 10, 0, QDate(2025, 4, 5), 13, 0, everyKind);
            saveSlip(true, 1, 11, 0, QDate(2025, 4, 6), 13, 1, {ledgerLine("A", 0, 1, 300)});
            saveSlip(false, 1, 20, 0, QDate(2025, 4, 7), 13, 1, everyKind);
        });
        const auto runLedger = [&] {
            const ledgers::RunOutcome outcome = run();
            EXPECT_TRUE(outcome.heldBack.isEmpty()) << "a slip the run held back";
        };
        during("ledger run", runLedger);
        // Months posted before, moved by a later run.
        during("slip entry", [&] {
            saveSlip(false, 1, 20, 0, QDate(2024, 4, 15), 4, 0, {ledgerLine("A", 0, 7, 100), ledgerLine("B", 0, 2, 200)});
            saveSlip(true, 1, 10, 0, QDate(2024, 8, 1), 8, 0, {ledgerLine("A", 0, 1, 300)});
        });
        during("ledger run", runLedger);
        during("cash slip", [&] {
            saveCash(true, 10, 0, QDate(2024, 6, 20), 6, {1, 2, 3, 4, 5, 6});
            saveCash(true, 12, 1, QDate(2024, 7, 20), 7, {1, 2, 3, 4, 5, 6});
            const long dropped = saveCash(true, 12, 2, QDate(2024, 7, 21), 7, {3});
            saveCash(false, 20, 0, QDate(2024, 5, 20), 5, {1, 2, 3, 4, 5, 6});
            saveCash(true, 11, 0, QDate(2025, 4, 10), 13, {1, 2, 3, 4, 5, 6});
            saveCash(false, 21, 0, QDate(2025, 4, 10), 13, {1, 2, 3, 4, 5, 6});
            const cash::CashKind &receipts = *cash::CashKind::of("Dny");
            cash::CashSlip read;
            ASSERT_TRUE(cash::LoadCashSlip(session.db(), receipts, dropped, 1, read));
            EXPECT_TRUE(cash::DeleteCashSlip(session, receipts, dropped, 1, read.readStamp).committed);
            EXPECT_EQ(cash::RegisterKurikoshi(session, receipts, 11, 0, QStringLiteral("7000")), QString());
            EXPECT_EQ(cash::RegisterKurikoshi(session, *cash::CashKind::of("Dsh"), 21, 0, QStringLiteral("3000")), QString());
        });
        during("stock count", [&] {
            stock::Stocktaking::StoreCount(session.db(), 1, "A", "L", Currency(2), 6, stock::Stocktaking::Mode::Replace);
            stock::Stocktaking::Post(session, 1, QDate(2024, 6, 20), 6, [](const QString &) {});
        });
        // A sale dated inside the count, entered late: the run moves the
        // counted month's book stock and difference.
        during("slip entry", [&] { saveSlip(true, 1, 10, 0, QDate(2024, 6, 15), 6, 0, {ledgerLine("A", 0, 1, 300)}); });
        during("ledger run", runLedger);
        during("daily stock list", [&] { stock::StockList(session).Build(6, 25, 0, {}); });
        // The customers of both closing days recounted (a layout that prints
        // nothing), the period of those closing at the month's end closed.
        during("interim recount", [&] {
            for (const int closingDay : {31, 20}) {
                interim::InterimInput input;
                input.month = 6;
                input.closingDay = closingDay;
                input.issueDate = QDate(2024, 6, 30);
                input.layout = 9;
                interim::InterimRun run(session, input);
                const invoices::RunResult result = run.SelectInvoiceCustomers();
                EXPECT_FALSE(result.failed) << qPrintable(result.error);
            }
        });
        during("monthly update", [&] { invoices::MonthlyUpdate::RunUpdate(session, {31}); });
        during("accounting months' rebuild", [&] {
            for (const int office : {1, 2}) {
                Session s = session;
                s.gEigCode = office;
                for (const int month : test::FiscalMonths) {
                    const accounting::RebuildOutcome out = accounting::RebuildAccountingMonth(s, month);
                    EXPECT_TRUE(out.done) << qPrintable(out.message);
                }
            }
        });
        during("opening balance", [&] { EXPECT_EQ(accounting::SaveOpeningBalance(session, 10, 0, 4, QStringLiteral("5000")), QString()); });
        // The data-recovery window's four rebuilds of every month.
        for (const ledgers::RebuildKind kind : {ledgers::RebuildKind::All, ledgers::RebuildKind::Products,
                                                ledgers::RebuildKind::Customers, ledgers::RebuildKind::Suppliers}) {
            damageLedgers();
            during("data-recovery rebuild", [&] {
                for (const int office : {1, 2}) ledgers::RebuildMonths(ledgers::PostingContext::of(session, {}), 4, 3, kind, office);
            });
        }
        damageLedgers();
        during("balance lists' 再集計", [&] {
            for (const bool customers : {true, false})
                for (const int month : test::FiscalMonths)
                    EXPECT_TRUE(LedgerRebuilds::run(LedgerRebuilds::Month{customers, month, 0, {}, &session}));
        });
        // A stock carried out of the year that its last month does not
        // give, for the new year's rebuild to mend.
        exec("UPDATE Thi SET Zan = 1 + Zan");
        during("annual update", [&] {
            Session closing = session;
            closing.gYearFolders = -1;
            const test::CurrentFolder programFolder(data.root());
            AnnualUpdate(closing).run();
        });
    }

    std::unique_ptr<test::LedgerWrites> writes;

private:
    std::vector<std::shared_ptr<slips::SlipLines>> keptLines;
};

TEST_F(PostingMapWrites, EachOccasionWritesAFigureOnlyThroughAFunctionItsRowNamesThere) {
    ASSERT_NO_FATAL_FAILURE(takeTheYearThroughEveryOccasion());
    const QList<QStringList> rows = postingRows();
    ASSERT_FALSE(rows.isEmpty());
    // The figures of a table a row gives, and of those the ones a cell of
    // the row says its occasion writes.
    const auto figuresOf = [this](const QStringList &row, const QString &table) {
        return row.value(1) == EveryFigure ? monthFigures(session.db(), headOf(table), table) : test::quotedWords(row.value(1));
    };
    const auto claimedOf = [&figuresOf](const QStringList &row, int column, const QString &table) {
        return row.value(column) == None ? QStringList() : claimedFigures(row.value(column), figuresOf(row, table));
    };
    const auto isFigure = [this](const QString &table, const QString &column) {
        const bool monthTable = keptMonths().count(table) > 0;
        return column == HeadFigure ||
               (monthTable ? monthFigures(session.db(), headOf(table), table) : monthFigures(session.db(), table)).contains(column);
    };
    // Whether the run writes a figure of the row on any occasion: one it
    // writes on none (a figure kept at 0) is one its data cannot write.
    const auto writtenAnywhere = [&](const QStringList &row, const QString &figure) {
        const QStringList tables = test::quotedWords(row.value(0));
        return std::any_of(writes->writes().cbegin(), writes->writes().cend(), [&](const test::LedgerWrite &w) {
            return tables.contains(w.table) && writeInMonths(w, monthsOf(row.value(0))) && w.figures.contains(figure);
        });
    };
    QStringList unmapped, unnamed, absent, unwritten;
    for (const test::LedgerWrite &w : writes->writes()) {
        const PostingColumn column = postingOccasions().at(w.occasion);
        QStringList withoutRow;
        std::map<const QStringList *, QStringList> byRow;
        for (const QString &figure : w.figures) {
            if (!isFigure(w.table, figure)) continue;  // a key of a row made
            const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const QStringList &r) {
                return test::quotedWords(r.value(0)).contains(w.table) && writeInMonths(w, monthsOf(r.value(0))) &&
                       figuresOf(r, w.table).contains(figure);
            });
            if (row == rows.cend()) withoutRow << figure;
            else byRow[&*row] << figure;
        }
        if (!withoutRow.isEmpty()) unmapped << ledgerWriteText(w, withoutRow) + QStringLiteral(" (no row)");
        for (const auto &[row, figures] : byRow) {
            QStringList notClaimed;
            for (const QString &figure : figures)
                if (column == NoPostingColumn || !claimedOf(*row, column, w.table).contains(figure)) notClaimed << figure;
            if (!notClaimed.isEmpty())
                unmapped << ledgerWriteText(w, notClaimed) + QStringLiteral(" (%1)").arg(row->value(0));
            else if (!anyNamedOnStack(w.stack, writerNames(row->value(column))))
                unnamed << ledgerWriteText(w, figures) + QStringLiteral(", none of: ") + row->value(column);
        }
    }
    for (const QStringList &row : rows) {
        const QStringList tables = test::quotedWords(row.value(0));
        const std::optional<Months> months = monthsOf(row.value(0));
        for (int column = LedgerRunColumn; column <= ElsewhereColumn; ++column) {
            const QString &cell = row.value(column);
            if (cell == None) continue;
            QList<test::LedgerWrite> ofCell;
            std::set<QString> written;
            for (const test::LedgerWrite &w : writes->writes()) {
                if (postingOccasions().at(w.occasion) != column || !tables.contains(w.table) || !writeInMonths(w, months)) continue;
                const QStringList claimed = claimedOf(row, column, w.table);
                bool any = false;
                for (const QString &figure : w.figures)
                    if (claimed.contains(figure)) {
                        written.insert(figure);
                        any = true;
                    }
                if (any) ofCell << w;
            }
            const QString where = QStringLiteral("%1 | %2 | %3: ").arg(row.value(0), row.value(1), postingColumnName(column));
            for (const WriterClause &clause : writerClauses(cell)) {
                const bool named = std::any_of(ofCell.cbegin(), ofCell.cend(), [&](const test::LedgerWrite &w) {
                    return anyNamedOnStack(w.stack, clause.callers + clause.writers);
                });
                const bool through = clause.callers.isEmpty() ||
                                     std::any_of(ofCell.cbegin(), ofCell.cend(), [&](const test::LedgerWrite &w) {
                                         return anyNamedOnStack(w.stack, clause.callers) && anyNamedOnStack(w.stack, clause.writers);
                                     });
                if (!named || !through) absent << where + clause.text;
            }
            QStringList unseen;
            for (const QString &table : tables)
                for (const QString &figure : claimedOf(row, column, table))
                    if (!written.count(figure) && writtenAnywhere(row, figure)) unseen << figure;
            unseen.removeDuplicates();
            if (!unseen.isEmpty()) unwritten << where + unseen.join(u' ');
        }
    }
    for (QStringList *faults : {&unmapped, &unnamed, &absent, &unwritten}) faults->removeDuplicates();
    EXPECT_TRUE(unmapped.isEmpty()) << "written where the map says nothing writes them:\n" << unmapped.join(u'\n').toStdString();
    EXPECT_TRUE(unnamed.isEmpty()) << "written by none of the functions the map names:\n" << unnamed.join(u'\n').toStdString();
    EXPECT_TRUE(absent.isEmpty()) << "named, but on the stack of none of the writes:\n" << absent.join(u'\n').toStdString();
    EXPECT_TRUE(unwritten.isEmpty()) << "never written where the map says they are:\n" << unwritten.join(u'\n').toStdString();
}

}  // namespace
