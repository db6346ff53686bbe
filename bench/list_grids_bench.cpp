// The long lists shown in grids, opened on a shop's year (ShopYear.h with
// 10 customers: 100,000 sales slips of ten lines, 100,000 lines to each
// customer; 50,000 products of two sizes, each size with its stock row of
// June): a customer's sales history (得意先別販売歴, 100,000 lines) and the
// stock list of June (在庫一覧表, 100,000 product sizes), each driven on
// its screen as the operator runs it and painted, timed in turn with the
// plain SELECT of the same rows kept as read. Each pair first runs once,
// untimed, and must give the same rows in the same order. Target: each
// list within 1.5x of its plain query; its peak resident memory is
// reported (peak_MB, the process's, the year's pages included).

#include "GeneratedYear.h"
#include "OffscreenMain.h"
#include "Paired.h"
#include "PeakMemory.h"
#include "ShopYear.h"
#include "analysis/DealRltListDeal_frm.h"
#include "analysis/PartnerBoxes.h"
#include "foundation/Session.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "stock/ZaikoList_frm.h"
#include "support/FakeDialogs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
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
        shape.customers = 10;
        shape.receipts = 1000;
        bench::fillShopYear(db(), 2024, shape);
        db().execute(QStringLiteral("INSERT INTO ThiD (HinCode, SizCode, EigCode, Getudo, TSuu, SSuu, USuu, KSuu) "
                                    "SELECT HinCode, Code, 1, ?, 40 + rowid % 17, 30, 20 + rowid % 7, rowid % 3 FROM Siz"),
                     {StockMonth});
    }
};

// The rows of the plain query, each as its values read.
using PlainRows = QVector<QVariantList>;

PlainRows plainRows(const QString &sql, const QVariantList &params) {
    PlainRows rows;
    Year::get().db().forEachRow(sql, params, [&rows](const db::Recordset &rs) {
        QVariantList values;
        for (int c = 0; c < rs.fieldNames().size(); ++c) values << rs.valueAt(c);
        rows << values;
    });
    return rows;
}

// What the grid lists in `column` against the plain rows' `field`, row by
// row; the first row that differs, or nothing.
QString firstDifference(const QAbstractItemModel &list, int column, const PlainRows &plain, int field,
                        const std::function<QString(const QVariant &)> &shown) {
    if (list.rowCount() != plain.size())
        return QStringLiteral("%1 rows listed, %2 read").arg(list.rowCount()).arg(plain.size());
    for (int r = 0; r < plain.size(); ++r) {
        const QString listed = list.index(r, column).data().toString().trimmed();
        if (listed != shown(plain[r][field])) return QStringLiteral("row %1: %2 listed, %3 read").arg(r).arg(listed, shown(plain[r][field]));
    }
    return {};
}

// The screen's run and the plain query, paired, after a first run of each
// shows the same rows; the peak memory of the screen's runs.
void runList(benchmark::State &state, QWidget &screen, const std::function<void()> &open, const QAbstractItemModel &list,
             const std::function<PlainRows()> &plain, const std::function<QString(const PlainRows &)> &difference) {
    screen.show();
    const auto shown = [&open] {
        open();
        QApplication::processEvents();  // the rows in sight painted
    };
    shown();
    const QString differs = difference(plain());
    if (!differs.isEmpty()) {
        state.SkipWithError(differs.toStdString().c_str());
        return;
    }
    double peak = 0;
    bench::runPaired(
        state, Target,
        [&] {
            bench::resetPeakMemory();
            shown();
            peak = std::max(peak, bench::peakMemoryMb());
        },
        [&plain] { benchmark::DoNotOptimize(plain().size()); });
    state.counters["rows"] = double(list.rowCount());
    state.counters["peak_MB"] = peak;
}

void BM_CustomerHistory(benchmark::State &state) {
    Session session = Year::get().session;
    DealRltListDeal_frm screen({session, QStringLiteral("Tor")});
    screen.boxes->fillPartners();
    Utility::SelectByItemData(screen.boxes->cbox[1], int(Customer));
    // Reference: the customer's lines of the office, dearest first, newest first within a price.
    const auto plain = [] {
        return plainRows(QStringLiteral("SELECT Dno, Hizuke, HinCode, HinNamae, SizNamae, UTanka, Suu, UGaku FROM Dud "
                                        "WHERE TorCode = ? AND EigCode = ? ORDER BY UTanka DESC, Hizuke DESC, Dno DESC, Eda"),
                         {qlonglong(Customer), 1});
    };
    runList(state, screen, [&screen] { screen.Action_Click(); }, *screen.List->model(), plain, [&screen](const PlainRows &rows) {
        return firstDifference(*screen.List->model(), 0, rows, 0, [](const QVariant &dno) { return dno.toString(); });
    });
}
BENCHMARK(BM_CustomerHistory)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    // Reference: the office's stock rows of the month with their product and size.
    const auto plain = [] {
        return plainRows(QStringLiteral("SELECT ThiD.HinCode, Hin.Namae, ThiD.SizCode, Siz.Namae, SSuu, USuu, KSuu, TSuu, "
                                        "Siz.STanka FROM (ThiD INNER JOIN Hin ON ThiD.HinCode = Hin.Code) INNER JOIN Siz "
                                        "ON ThiD.HinCode = Siz.HinCode AND ThiD.SizCode = Siz.Code WHERE ThiD.Getudo = ? "
                                        "AND COALESCE(Hin.ZaiFlag, 0) <> 2 AND ThiD.EigCode = ? "
                                        "ORDER BY ThiD.HinCode, ThiD.SizCode"),
                         {StockMonth, 1});
    };
    runList(state, screen, open, *screen.List->model(), plain, [&screen](const PlainRows &rows) {
        return firstDifference(*screen.List->model(), 0, rows, 0,
                               [](const QVariant &code) { return Utility::ShownCode(code.toString()); });
    });
}
BENCHMARK(BM_StockList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

ZORVEK_OFFSCREEN_BENCHMARK_MAIN();
