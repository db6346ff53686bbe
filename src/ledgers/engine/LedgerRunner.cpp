#include "ledgers/engine/LedgerRunner.h"

#include "ledgers/engine/InvoiceTax.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/PartnerPosting.h"
#include "ledgers/engine/PostingLines.h"
#include "ledgers/engine/PriceLearning.h"
#include "ledgers/engine/ProductPosting.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace zv::ledgers {

namespace {

// How a run reaches its lines: through the waiting lines' index while
// they are few (a day's slips on a posted year), by one pass over the
// line table once they are a good part of it (a year's first run), where
// walking the index would fetch nearly every page row by row. The waiting
// lines are counted in their index alone, no further than that part; the
// table's size is its largest row number, a bound read from the table's
// last page.
LineRead waitingLinesRead(const PostingContext &c, const LedgerSide &side, int mark) {
    if (c.db.engineKind() != db::EngineKind::File) return LineRead::ByIndex;
    const qlonglong rows =
        c.db.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(side.lineTable)).toLongLong();
    const qlonglong part = (rows + 7) / 8;
    const qlonglong waiting =
        c.db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE ThiFlag = ? AND ThiFlag <> 0 LIMIT ?) w")
                        .arg(side.lineTable),
                    {mark, part})
            .toLongLong();
    return waiting > 0 && waiting >= part ? LineRead::WholeTable : LineRead::ByIndex;
}

// True when the side's gathered lines are every line its table stores (a
// year's first run): counted only once they are most of its rows.
bool everyLineGathered(const PostingContext &c, const LedgerSide &side) {
    if (c.db.engineKind() != db::EngineKind::File) return false;
    const qlonglong gathered =
        c.db.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(side.lines)).toLongLong();
    if (gathered == 0) return false;
    const qlonglong bound =
        c.db.scalar(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(side.lineTable)).toLongLong();
    if (gathered * 2 < bound) return false;
    return c.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(side.lineTable)).toLongLong() == gathered;
}

// Whether the side's line table holds negated copies of posted slips:
// found through the table's key, led by the slip number.
bool holdsNegatedCopies(const PostingContext &c, const LedgerSide &side) {
    return c.db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Dno < 0 LIMIT 1").arg(side.lineTable)).isValid();
}

// Slips whose marked lines carry no month code. Read once the posted
// lines have lost their mark, it meets only the lines still waiting.
void collectHeldBack(const PostingContext &c, const LedgerSide &side, int mark, QVector<HeldBackSlip> &out) {
    c.db.forEachRow(QStringLiteral("SELECT DISTINCT l.EigCode, l.Dno FROM %1 l WHERE %2 AND (l.Getudo IS NULL OR NOT (%3)) "
                                   "ORDER BY l.EigCode, l.Dno")
                        .arg(side.lineTable, MarkedLines(mark), MonthCodedLines()),
                    {}, [&](const db::Recordset &r) {
                        out.append({side.sales, int(r.integer(QStringLiteral("EigCode"))),
                                    long(r.integer(QStringLiteral("Dno")))});
                    });
}

// Slips with a gathered line dated outside the fiscal period, which the
// product ledger takes no month of. A negated copy follows its original,
// which was told when it was posted.
void collectOutsidePeriod(const PostingContext &c, const LedgerSide &side, QVector<HeldBackSlip> &out) {
    c.db.forEachRow(QStringLiteral("SELECT DISTINCT EigCode, Dno FROM %1 WHERE Mon IS NULL AND Dno > 0 ORDER BY EigCode, Dno")
                        .arg(side.lines),
                    {}, [&](const db::Recordset &r) {
                        out.append({side.sales, int(r.integer(QStringLiteral("EigCode"))),
                                    long(r.integer(QStringLiteral("Dno")))});
                    });
}

// The slips named one a line, the first ones only when they are many.
QString namedSlips(const QVector<HeldBackSlip> &slips) {
    constexpr int Named = 20;
    QStringList names;
    for (const HeldBackSlip &s : slips.first(std::min<qsizetype>(slips.size(), Named)))
        names << QStringLiteral("%1伝票 No.%2（営業所 %3）")
                     .arg(s.sales ? QStringLiteral("売上") : QStringLiteral("仕入"))
                     .arg(s.dno)
                     .arg(s.office);
    if (slips.size() > Named) names << QStringLiteral("ほか %1 件").arg(slips.size() - Named);
    return names.join('\n');
}

// "yyyy-MM-dd" as the operator reads a day.
QString periodDay(const QString &day) { return QString(day).replace('-', '/'); }

// The posted lines lose their mark; negated copies go, header and lines,
// apart from lines still waiting for a month code. Lines gathered by one
// pass over their table lose it in one pass too: walking the marks'
// index, which the update empties as it goes, would first list every
// line found.
void closeSide(const PostingContext &c, const LedgerSide &side, int mark, LineRead read) {
    c.db.execute(QStringLiteral("UPDATE %1%3 SET ThiFlag = 0 WHERE ThiFlag = %2 AND ThiFlag <> 0 AND Getudo BETWEEN 1 AND 13")
                     .arg(side.lineTable)
                     .arg(mark)
                     .arg(read == LineRead::WholeTable ? c.db.phrase(db::SqlPhrase::WholeTableScan) : QString()));
    c.db.execute(QStringLiteral("DELETE FROM %1 WHERE Dno < 0 AND (ThiFlag IS NULL OR ThiFlag <> %2)")
                     .arg(side.lineTable)
                     .arg(mark));
    c.db.execute(QStringLiteral("DELETE FROM %1 WHERE Dno < 0 AND NOT EXISTS (SELECT 1 FROM %2 l "
                                "WHERE l.Dno = %1.Dno AND l.EigCode = %1.EigCode)")
                     .arg(side.headerTable, side.lineTable));
}

}  // namespace

RunOutcome RunLedger(const PostingContext &c, int mark, bool learnPrices) {
    const LedgerSide &sales = LedgerSide::ofSales();
    const LedgerSide &purchases = LedgerSide::ofPurchases();
    RunOutcome outcome;
    // Every caption of the run says where the whole stands: each stage is
    // announced with its place before its own captions (so even the silent
    // gathering of the lines shows progress), and its steps' captions carry
    // the place too.
    const int stages = learnPrices ? 6 : 5;
    int stage = 0;
    PostingContext staged = c;
    staged.progress = [&](const QString &caption) {
        c.say(QStringLiteral("%1 (%2 / %3)").arg(caption).arg(stage).arg(stages));
    };
    const auto nextStage = [&] { c.say(QStringLiteral("台帳処理中 %1 / %2").arg(++stage).arg(stages)); };
    nextStage();
    PrepareLearning(c.db);
    LearnQueuedPrices(staged);  // what a run cut off before its end left behind
    QueuedRun queued;
    InPostingTransaction(c.db, [&] {
        const LineRead salesRead = waitingLinesRead(c, sales, mark);
        const LineRead purchasesRead = waitingLinesRead(c, purchases, mark);
        GatherLines(staged, sales, LineSelection::waiting(mark), salesRead);
        collectOutsidePeriod(c, sales, outcome.outsidePeriod);
        nextStage();
        GatherLines(staged, purchases, LineSelection::waiting(mark), purchasesRead);
        collectOutsidePeriod(c, purchases, outcome.outsidePeriod);
        nextStage();
        PostProductLedger(staged);
        nextStage();
        PostPartnerLedger(staged, sales, RunStates(mark, everyLineGathered(c, sales), holdsNegatedCopies(c, sales)));
        nextStage();
        PostPartnerLedger(staged, purchases,
                          RunStates(mark, everyLineGathered(c, purchases), holdsNegatedCopies(c, purchases)));
        if (learnPrices) {
            nextStage();
            queued.name = NewRunName(c.db);
            queued.salesGroups = QueueLearning(staged, sales, queued);
            queued.purchaseGroups = QueueLearning(staged, purchases, queued);
        }
        closeSide(c, sales, mark, salesRead);
        closeSide(c, purchases, mark, purchasesRead);
        collectHeldBack(c, sales, mark, outcome.heldBack);
        collectHeldBack(c, purchases, mark, outcome.heldBack);
    });
    // The postings are stored. Prices that cannot be learned now (another
    // workstation holds the masters) stay queued for the next run.
    try {
        LearnQueuedPrices(staged, queued);
    } catch (const db::DbError &) {
    }
    return outcome;
}

QString HeldBackMessage(const QVector<HeldBackSlip> &slips) {
    if (slips.isEmpty()) return {};
    return QStringLiteral("次の伝票は月度がないため、台帳に転記していません。\n伝票を修正してください。\n") + namedSlips(slips);
}

QString OutsidePeriodMessage(const PostingContext &c, const QVector<HeldBackSlip> &slips) {
    if (slips.isEmpty()) return {};
    return QStringLiteral("次の伝票は日付が会計期間（%1～%2）の外にあるため、商品台帳（在庫）には転記していません。\n"
                          "得意先・仕入先の台帳には転記しました。\n")
               .arg(periodDay(c.periodStart), periodDay(c.periodEnd)) +
           namedSlips(slips);
}

QString RunMessage(const PostingContext &c, const RunOutcome &outcome) {
    QStringList told;
    for (const QString &m : {HeldBackMessage(outcome.heldBack), OutsidePeriodMessage(c, outcome.outsidePeriod)})
        if (!m.isEmpty()) told << m;
    return told.join(QStringLiteral("\n\n"));
}

}  // namespace zv::ledgers
