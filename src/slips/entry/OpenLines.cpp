/*
 * Reads the open lines of earlier slips and copies the chosen ones into the free slots of the slip
 * being entered. FindOpenLines queries the table that OpenLineTable names and lowers each row's
 * open quantity by what the unsaved slip already holds; TakeOpenLines then turns picks from that
 * list into slip lines. Each new line carries its source, and that source is what the next
 * FindOpenLines subtracts by, so both must be given the same SlipLines. The SQL here only reads:
 * ThiFlag is not raised by taking a line.
 */
#include "slips/entry/OpenLines.h"

#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "slips/entry/LineProductEntry.h"
#include "slips/entry/SlipAmounts.h"
#include "slips/entry/SlipKind.h"

#include <QHash>
#include <QSet>

namespace zv::slips {

namespace {

// A code already 13 long is used as it is; any other length goes through PadCode13.
QString storedLineCode(QString code) { return code.size() == 13 ? code : Utility::PadCode13(code); }

// The tabs keep the numbers apart: dno 1, eda 23 and dno 12, eda 3 would otherwise give the same
// text. Held quantities and done marks are both looked up by this key.
QString key(const LineSource &s) { return s.table + '\t' + QString::number(s.dno) + '\t' + QString::number(s.eda); }

QString partnerFieldOf(const QString &table) {
    return table == QLatin1String("Dhd") ? QStringLiteral("SirCode") : QStringLiteral("TorCode");
}

}  // namespace

// An empty result has to be caught before FindOpenLines, which puts the table name straight into
// its SQL.
QString OpenLineTable(const SlipKind &kind, bool fromOrders) {
    if (kind.slipTable == QLatin1String("Dur")) return fromOrders ? QStringLiteral("Dcd") : QStringLiteral("Mtd");
    if (kind.slipTable == QLatin1String("Dsr")) return QStringLiteral("Dhd");
    return {};
}

QVector<OpenLine> FindOpenLines(db::Database &db, const QString &table, long partner, int office, const SlipLines &pending,
                                const QVector<TransferMark> &marked) {
    // Quantities are summed, because several slip lines may draw on one source: lines of 3 and 4
    // pieces hold 7.
    QHash<QString, Currency> held;
    for (int s = 0; s < pending.size(); ++s) {
        const SlipLine &l = pending[s];
        if (l.hasLine() && l.Source.taken()) held[key(l.Source)] += l.Suu;
    }
    QSet<QString> done;
    for (const TransferMark &m : marked) done.insert(key({m.table, m.dno, m.eda}));

    QVector<OpenLine> list;
    // Fields by their place in the SELECT.
    enum { Dno, Eda, Suu, Taken, Hizuke, Kubun, HinCode, SizCode, HinNamae, SizNamae, TniCode, UTanka, UGaku, STanka,
           ZeiGaku, ZeiFlag, SGaku };
    const auto money = [](const db::Recordset &r, int field) { return Currency::fromVariant(r.valueAt(field)); };
    const auto text = [](const db::Recordset &r, int field) { return r.valueAt(field).toString(); };
    // Table and field names cannot be bound as parameters, so they are put into the text, while
    // partner and office are bound. The test is <>0 and not >0, so lines with a negative quantity
    // are found too: Suu -5 with ThiFlag -2 leaves -3 open.
    db.forEachRow(
        QStringLiteral("SELECT Dno, Eda, Suu, COALESCE(ThiFlag, 0), Hizuke, Kubun, HinCode, SizCode, HinNamae, "
                       "SizNamae, TniCode, UTanka, UGaku, STanka, ZeiGaku, ZeiFlag, SGaku FROM %1 "
                       "WHERE %2=? AND EigCode=? AND COALESCE(Suu, 0)-COALESCE(ThiFlag, 0)<>0 "
                       "ORDER BY Hizuke DESC, Dno, Eda")
            .arg(table, partnerFieldOf(table)),
        {qlonglong(partner), office}, [&](const db::Recordset &r) {
            OpenLine o;
            o.source = {table, long(r.valueAt(Dno).toLongLong()), r.valueAt(Eda).toInt()};
            o.suu = money(r, Suu);
            o.open = o.suu - money(r, Taken);
            if (!held.isEmpty() || !done.isEmpty()) {
                const QString k = key(o.source);
                if (done.contains(k)) return;
                // A source the slip does not hold yields a zero Currency here. With Suu 10, 4
                // taken and 6 held, open falls from 6 to 0 and the row is dropped below; the
                // SELECT cannot do this, as it sees only saved figures.
                o.open -= held.value(k);
            }
            if (o.open.isZero()) return;
            o.hizuke = db::toDate(r.valueAt(Hizuke));
            o.kubun = r.valueAt(Kubun).toInt();
            o.hinCode = storedLineCode(text(r, HinCode));
            o.sizCode = storedLineCode(text(r, SizCode));
            o.hinNamae = text(r, HinNamae);
            o.sizNamae = text(r, SizNamae);
            o.tniCode = r.valueAt(TniCode).toInt();
            o.uTanka = money(r, UTanka);
            o.uGaku = money(r, UGaku);
            o.sTanka = money(r, STanka);
            o.sGaku = money(r, SGaku);
            o.zeiGaku = money(r, ZeiGaku);
            o.zeiFlag = r.valueAt(ZeiFlag).toInt();
            list.append(o);
        });
    return list;
}

// Counting stops at the first used slot, so free slots behind it are left out: with 3 and 4 free,
// 5 used and 6 free, slot 3 gives 2. A slot past the end gives 0.
int FreeSlotsFrom(const SlipLines &lines, int slot) {
    int free = 0;
    for (int s = slot; s < lines.size() && !lines[s].hasLine(); ++s) ++free;
    return free;
}

bool TakeOpenLines(db::Database &db, SlipLines &lines, int firstSlot, const QVector<LinePick> &picks, bool twoDecimals) {
    // Checked before the first write. The slots counted are unbroken, so the loop below can step
    // through them without meeting a used line or the end.
    if (picks.size() > FreeSlotsFrom(lines, firstSlot)) return false;
    int s = firstSlot;
    for (const LinePick &p : picks) {
        const OpenLine &o = p.line;
        SlipLine l;
        l.Kubun = o.kubun;
        l.HinCode = Utility::ShownCode(o.hinCode);
        l.SizCode = Utility::ShownCode(o.sizCode);
        l.HinNamae = o.hinNamae;
        l.SizNamae = o.sizNamae;
        l.TniCode = o.tniCode;
        l.Suu = p.quantity;
        l.STanka = o.sTanka;
        l.UTanka = o.uTanka;
        l.ZeiFlag = o.zeiFlag;
        // Needs Suu and both prices set. It must also come before the three cases below, which
        // replace its results; run after them, it would overwrite the shared-out amounts with
        // zero.
        computeLineAmounts(l, twoDecimals);
        // A line typed as an amount without a unit price (carriage, a lump
        // sum) brings that amount as it was shown, by the quantity taken.
        if (o.uTanka.isZero() && !o.suu.isZero()) {
            // Multiplied before dividing, so only the final result is rounded: 1,000 for 3 pieces
            // with 2 taken gives 2,000 / 3, kept as 667.
            const Currency shown = o.zeiFlag == TaxIncluded ? o.uGaku + o.zeiGaku : o.uGaku;
            l.Gaku = (shown * p.quantity / o.suu).rounded(twoDecimals ? 2 : 0, RoundMode::HalfAwayZero);
        }
        // So does a reference amount typed without a reference price.
        if (o.sTanka.isZero() && !o.suu.isZero())
            l.SGaku = (o.sGaku * p.quantity / o.suu).rounded(twoDecimals ? 2 : 0, RoundMode::HalfAwayZero);
        // A tax typed by hand on the source is shared out by quantity.
        if (o.zeiFlag == TaxByHand && !o.suu.isZero())
            l.ZeiGaku = (o.zeiGaku * p.quantity / o.suu).rounded(twoDecimals ? 2 : 0, RoundMode::HalfAwayZero);
        // Looked up by the stored code, not the shown one put in the line. Without facts the line
        // keeps its default Point and ZaiFlag.
        if (const auto facts = ProductFactsOf(db, o.hinCode)) {
            l.Point = facts->point;
            l.ZaiFlag = facts->zaiFlag;
        }
        l.Source = o.source;
        lines[s++] = l;
    }
    return true;
}

QString NoMoreFreeLinesMessage(int free) {
    return QStringLiteral("転記できるのは%1行までです。").arg(qMax(free, 0));
}

}  // namespace zv::slips
