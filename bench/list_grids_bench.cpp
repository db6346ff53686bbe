// The long lists shown in grids, opened on a shop's year (ShopYear.h with
// 10 customers: 100,000 sales slips of ten lines, 100,000 lines to each
// customer, posted; 50,000 products of two sizes, each size with its stock
// row of June): a customer's sales history (得意先別販売歴, 100,000 lines) and the
// stock list of June (在庫一覧表, 100,000 product sizes); and on a year of
// one customer's 100,000 one-line slips beside 100,000 accounts with
// their accounting month of June: the customer's earlier-slip list of the
// slip screen (伝票リスト, 100,000 slips) and the accounting receivable
// balance list of June (会計売掛残高一覧, 100,000 accounts in five
// classes). Each is driven on its screen as the operator runs it and
// painted, timed in turn with the plain SELECT of the same rows read into
// the rows the grid lists. Before timing, the grid must list what the
// reference read: the same rows in the same order, every cell (a figure
// by its number, a text as shown). Target: each list within 1.5x of its
// plain query. The memory of the screen's first opening is reported
// beside that of the reference's first call (PeakMemory.h).

#include "GeneratedYear.h"
#include "accounting/KaikeiZandaka_frm.h"
#include "OffscreenMain.h"
#include "Paired.h"
#include "PeakMemory.h"
#include "SameTables.h"
#include "ShopYear.h"
#include "CustomerHistoryReference.h"
#include "analysis/DealRltListDeal_frm.h"
#include "analysis/PartnerBoxes.h"
#include "foundation/Session.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipList_frm.h"
#include "slips/entry/SlipPickerQueries.h"
#include "stock/ZaikoList_frm.h"
#include "support/FakeDialogs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>
#include <benchmark/benchmark.h>

using namespace zv;

namespace {

constexpr long Customer = 1;
constexpr int StockMonth = 6;
constexpr double Target = 1.5;

class Year : public bench::OpenShopYear {
public:
    static Year &get() {
        static Year y;
        return y;
    }

private:
    Year() {
        bench::ShopShape shape;
        shape.customers = bench::sized(10, 10);
        shape.receipts = bench::sized(1000, 50);
        bench::fillShopYear(db(), 2024, shape);
        // The year's lines posted, as a shop's are after its daily closing:
        // the stock list reads a month as the next ledger run will post it.
        for (const char *lines : {"Dud", "Dsd"})
            db().execute(QStringLiteral("UPDATE %1 SET ThiFlag = 0").arg(QLatin1String(lines)));
        db().execute(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, TSuu, SSuu, USuu, KSuu) "
                                    "SELECT HinCode, Code, 1, ?, 40 + rowid % 17, 30, 20 + rowid % 7, rowid % 3 FROM Siz"),
                     {StockMonth});
    }
};

// The screen's run and the reference, paired, after the first run of
// each (the first opening, its memory measured) shows the same cells:
// `open` shows the screen with its rows, `plain` reads the reference's
// rows and `shown` gives the cells the grid would list for them.
template <typename Rows>
void runList(benchmark::State &state, db::Database &db, const std::function<void()> &open,
             const std::function<const QAbstractItemModel &()> &list, const std::function<Rows()> &plain,
             const std::function<QStringList(const Rows &)> &shown) {
    const auto painted = [&open] {
        open();
        QApplication::processEvents();  // the rows in sight painted
    };
    Rows first;
    const double programGrowth = bench::firstCallGrowthMb(db, painted);
    const double referenceGrowth = bench::firstCallGrowthMb(db, [&] { first = plain(); });
    if (!bench::sameResults(state, bench::differingRows(bench::gridTexts(list()), shown(first)))) return;
    first = {};
    bench::runPaired(state, Target, painted, [&plain] { benchmark::DoNotOptimize(plain().size()); });
    state.counters["rows"] = double(list().rowCount());
    state.counters["program_first_opening_mb"] = programGrowth;
    state.counters["reference_first_call_mb"] = referenceGrowth;
}

// The same for a screen that stays open between its runs.
template <typename Rows>
void runList(benchmark::State &state, QWidget &screen, const std::function<void()> &open, const QAbstractItemModel &list,
             const std::function<Rows()> &plain, const std::function<QStringList(const Rows &)> &shown) {
    screen.show();
    runList<Rows>(
        state, Year::get().db(), open, [&list]() -> const QAbstractItemModel & { return list; }, plain, shown);
}

QString figure(const Currency &c) { return c.toString(); }
QString figure(long long n) { return Currency(n).toString(); }

void BM_CustomerHistory(benchmark::State &state) {
    test::FakeDialogs dialogs;  // a message the screen shows answered, not left open over the run
    Session session = Year::get().session;
    DealRltListDeal_frm screen({session, QStringLiteral("Tor")});
    screen.boxes->fillPartners();
    Utility::SelectByItemData(screen.boxes->cbox[1], int(Customer));
    const auto plain = [] { return bench::plainCustomerHistory(Year::get().db(), Customer); };
    const auto shown = [](const QVector<analysis::HistoryLine> &lines) {
        return bench::listedTexts(analysis::partnerHistoryColumns(false), lines);
    };
    runList<QVector<analysis::HistoryLine>>(state, screen, [&screen] { screen.Action_Click(); }, *screen.List->model(),
                                            plain, shown);
}
BENCHMARK(BM_CustomerHistory)->Unit(benchmark::kMillisecond)->Iterations(5);

// A size of the stock list as the reference reads it.
struct StockRow {
    QString hinCode, hinNamae, sizCode, sizNamae;
    Currency opening, purchases, sales, shortage, closing, price;
};

void BM_StockList(benchmark::State &state) {
    Session session = Year::get().session;
    stock::ZaikoList_frm screen(session, stock::ZaikoList_frm::Kind::Month);
    test::FakeDialogs dialogs;  // "時間がかかります。実行しますか？" answered yes
    const auto open = [&screen, &dialogs] {
        screen.ebox->setText(QString::number(StockMonth));
        screen.cbox->setCurrentIndex(0);
        dialogs.choices = {true};
        screen.Command_Click();
    };
    // Reference: the office's stock rows of the month with their product
    // and size, read by field place, the opening taken back from the
    // month's closing, purchases, sales and shortage.
    const auto plain = [] {
        QVector<StockRow> rows;
        Year::get().db().forEachRow(
            QStringLiteral("SELECT ThiD.HinCode, Hin.Namae, ThiD.SizCode, Siz.Namae, SSuu, USuu, KSuu, TSuu, "
                           "Siz.STanka FROM (ThiD INNER JOIN Hin ON ThiD.HinCode = Hin.Code) INNER JOIN Siz "
                           "ON ThiD.HinCode = Siz.HinCode AND ThiD.SizCode = Siz.Code WHERE ThiD.Getudo = ? "
                           "AND COALESCE(Hin.ZaiFlag, 0) <> 2 AND ThiD.EigCode = ? "
                           "ORDER BY ThiD.HinCode, ThiD.SizCode"),
            {StockMonth, 1}, [&rows](const db::Recordset &r) {
                const auto at = [&r](int field) { return Currency::fromVariant(r.valueAt(field)); };
                const Currency purchases = at(4), sales = at(5), shortage = at(6), closing = at(7);
                rows.append({r.valueAt(0).toString(), r.valueAt(1).toString(), r.valueAt(2).toString(),
                             r.valueAt(3).toString(), closing - purchases + sales - shortage, purchases, sales,
                             shortage, closing, at(8)});
            });
        return rows;
    };
    // The list's cells: codes as shown, names, the five quantities, the
    // cost and the stock's value.
    const auto shown = [](const QVector<StockRow> &rows) {
        QStringList texts;
        for (const StockRow &r : rows)
            texts << QStringList{Utility::ShownCode(r.hinCode), r.hinNamae, Utility::ShownCode(r.sizCode), r.sizNamae,
                                 figure(r.opening), figure(r.purchases), figure(r.sales), figure(r.shortage),
                                 figure(r.closing), figure(r.price), figure(r.price * r.closing)}
                         .join(QLatin1Char('|'));
        return texts;
    };
    runList<QVector<StockRow>>(state, screen, open, *screen.List->model(), plain, shown);
}
BENCHMARK(BM_StockList)->Unit(benchmark::kMillisecond)->Iterations(5);

// One customer's 100,000 slips of one line each, and 100,000 accounts
// (the customer and 99,999 more, one in ten a delivery place billed on
// its own beside its customer's row) with their accounting month of June.
class AccountsYear : public bench::OpenShopYear {
public:
    static constexpr int Accounts = 100000;
    static constexpr int AccountingJune = 206;

    static AccountsYear &get() {
        static AccountsYear y;
        return y;
    }

private:
    AccountsYear() {
        bench::ShopShape shape;
        shape.customers = bench::sized(1, 1);
        shape.products = bench::sized(1000, 50);
        shape.linesPerSlip = 1;
        shape.receipts = bench::sized(1000, 50);
        bench::fillShopYear(db(), 2024, shape);
        const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ");
        const int customers = Accounts * 10 / 11;
        db().execute(seq.arg(customers) + QStringLiteral("INSERT INTO Tor (Code, TbnCode, Kana, Namae, Ryaku) "
                                                         "SELECT n, 1 + n % 5, 'ﾄｸｲｻｷ' || n, '株式会社 得意先' || n, "
                                                         "'得意先' || n FROM seq"));
        db().execute(seq.arg(customers) + QStringLiteral("INSERT INTO Nou (TorCode, Code, Kana, Namae, Ryaku, SeiFlag) "
                                                         "SELECT n, 1, 'ﾃﾝﾎﾟ', '本町店', '本町', 2 FROM seq WHERE n % 10 = 0"));
        db().execute(QStringLiteral("INSERT INTO Tto (TorCode, TorNamae, TbnCode, NouCode, SeiFlag, EigCode) "
                                    "SELECT Code, Namae, TbnCode, 0, 0, 1 FROM Tor UNION ALL "
                                    "SELECT TorCode, Namae, 0, Code, SeiFlag, 1 FROM Nou WHERE SeiFlag = 2"));
        db().execute(QStringLiteral("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, HGaku, NGaku, KGaku, "
                                    "Zeigaku, KTotal, Genkin, Kogite, Furikomi, Tegata, Sousai, Chousei, NTotal) "
                                    "SELECT TorCode, NouCode, 1, ?, 1000 + TorCode % 997, 5000 + TorCode % 89, -(TorCode % 7), "
                                    "-(TorCode % 5), -(TorCode % 3), 500, 5000 + TorCode % 89 - TorCode % 7 - TorCode % 5 - "
                                    "TorCode % 3, 100, 200, 300 + NouCode, 400, 0, 0, 1000 + NouCode FROM Tto"),
                     {AccountingJune});
    }
};

// The slip screen's list of the customer's earlier slips, as its F6 opens
// it: the customer's slips read and the window shown.
void BM_EarlierSlipList(benchmark::State &state) {
    test::FakeDialogs dialogs;  // a message the screen shows answered, not left open over the run
    AccountsYear &year = AccountsYear::get();
    const slips::SlipKind &sales = *slips::SlipKind::of(QStringLiteral("Dur"));
    std::unique_ptr<slips::SlipList_frm> window;
    const auto open = [&] {
        window.reset();
        window = std::make_unique<slips::SlipList_frm>(slips::PartnerSlips(year.db(), sales, Customer, 1), year.session);
        window->show();
    };
    // Reference: the customer's slips of the office, newest first, read
    // by field place into the rows the window lists.
    const auto plain = [&year] {
        QVector<slips::PartnerSlipRow> rows;
        year.db().forEachRow(QStringLiteral("SELECT Dno, Hizuke, Tekiyo FROM Dur WHERE TorCode = ? AND EigCode = ? "
                                            "ORDER BY Hizuke DESC, Dno DESC"),
                             {qlonglong(Customer), 1}, [&rows](const db::Recordset &r) {
                                 rows.append({long(r.valueAt(0).toLongLong()),
                                              QDate::fromString(r.valueAt(1).toString(), Qt::ISODate), r.valueAt(2).toString()});
                             });
        return rows;
    };
    // The window's cells: number, date as listed, remark.
    const auto shown = [](const QVector<slips::PartnerSlipRow> &rows) {
        QStringList texts;
        for (const slips::PartnerSlipRow &r : rows)
            texts << QStringList{figure(r.dno), slips::SlipListDate(r.date), r.tekiyo}.join(QLatin1Char('|'));
        return texts;
    };
    runList<QVector<slips::PartnerSlipRow>>(
        state, year.db(), open, [&window]() -> const QAbstractItemModel & { return *window->List->model(); }, plain,
        shown);
}
BENCHMARK(BM_EarlierSlipList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AccountingBalanceList(benchmark::State &state) {
    test::FakeDialogs dialogs;  // a message the screen shows answered, not left open over the run
    AccountsYear &year = AccountsYear::get();
    accounting::KaikeiZandaka_frm screen({year.session, QString()});
    screen.show();
    const auto open = [&screen] {
        screen.ebox->setText(QStringLiteral("6"));
        screen.Command[1]->click();  // 表示する
    };
    // Reference: the office's accounts of the month (each customer's
    // row, each place billed on its own) with their names, by class, read
    // by field place into the rows the screen lists, a subtotal after
    // each class and the total at the end.
    const auto plain = [&year] {
        QVector<accounting::ReceivableRow> rows;
        accounting::ReceivableRow sub, total;
        sub.kind = accounting::ReceivableRow::Subtotal;
        sub.name = QStringLiteral("小計");
        total.kind = accounting::ReceivableRow::Total;
        total.name = QStringLiteral("総計");
        qint64 lastClass = -1;
        year.db().forEachRow(
            QStringLiteral("SELECT d.TorCode, t.TbnCode, h.TorNamae, t.Ryaku, n.Ryaku, n.SeiFlag, d.Zenkaigaku, d.Genkin, "
                           "d.Kogite, d.Furikomi, d.Tegata, d.Sousai, d.Chousei, d.NTotal, d.Gaku, d.HGaku, d.NGaku, d.KGaku, "
                           "d.Zeigaku, d.KTotal FROM Tto h "
                           "JOIN TtoD d ON d.EigCode = h.EigCode AND d.NouCode = h.NouCode AND d.TorCode = h.TorCode "
                           "JOIN Tor t ON t.Code = h.TorCode LEFT JOIN Nou n ON n.TorCode = h.TorCode AND n.Code = h.NouCode "
                           "WHERE d.EigCode = ? AND d.Getudo = ? AND (d.NouCode = 0 OR n.SeiFlag = 2) "
                           "ORDER BY t.TbnCode, d.TorCode, d.NouCode"),
            {1, AccountsYear::AccountingJune}, [&](const db::Recordset &r) {
                const qint64 classCode = r.valueAt(1).toLongLong();
                if (lastClass >= 0 && classCode != lastClass) {
                    rows << sub;
                    sub.amounts = {};
                }
                lastClass = classCode;
                accounting::ReceivableRow row;
                row.code = long(r.valueAt(0).toLongLong());
                row.name = r.valueAt(5).toInt() == 2 ? r.valueAt(3).toString() + u' ' + r.valueAt(4).toString()
                                                     : r.valueAt(2).toString();
                for (int i = 0; i < 13; ++i) row.amounts[size_t(i)] = Currency::fromVariant(r.valueAt(6 + i));
                row.amounts[13] = row.amounts[0] + Currency::fromVariant(r.valueAt(19)) + row.amounts[12] - row.amounts[7];
                for (size_t i = 0; i < row.amounts.size(); ++i) {
                    sub.amounts[i] += row.amounts[i];
                    total.amounts[i] += row.amounts[i];
                }
                rows.append(std::move(row));
            });
        rows << sub << total;
        return rows;
    };
    // The screen's cells: an account's code, the name and the fourteen
    // amounts.
    const auto shown = [](const QVector<accounting::ReceivableRow> &rows) {
        QStringList texts;
        for (const accounting::ReceivableRow &r : rows) {
            QStringList cells{r.kind == accounting::ReceivableRow::Account ? figure(r.code) : QString(), r.name};
            for (const Currency &amount : r.amounts) cells << figure(amount);
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    };
    runList<QVector<accounting::ReceivableRow>>(
        state, year.db(), open, [&screen]() -> const QAbstractItemModel & { return *screen.List->model(); }, plain,
        shown);
}
BENCHMARK(BM_AccountingBalanceList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN();
