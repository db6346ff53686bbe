/*
 * Rebuilds a slip from its stored rows. LoadSlip takes the stamp, then the header, then the lines,
 * and touches the caller's draft and line buffer only once the slip is known to exist and to fit.
 * readHeader and readLine then copy the columns across, and the one-time partner and the line
 * remarks come from reads of their own. When the result is not Loaded, draft and lines still hold
 * what they held before.
 */
#include "slips/entry/SlipLoader.h"

#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "slips/entry/LineProductEntry.h"
#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipRemarks.h"
#include "slips/entry/SlipStamp.h"

namespace zv::slips {

namespace {



void readHeader(const SlipKind &kind, const db::Recordset &h, SlipDraft &d) {
    d.date = h.date(QStringLiteral("Hizuke"));
    d.tanCode = long(h.integer(QStringLiteral("TanCode")));
    d.classCode = long(h.integer(kind.classField()));
    d.partnerCode = long(h.integer(kind.partnerField()));
    d.tekiyo = h.text(QStringLiteral("Tekiyo"));
    d.sNo = long(h.integer(QStringLiteral("SNo")));
    d.settlement = int(h.integer(QStringLiteral("Kubun")));
    // On the supplier side these three fields keep the defaults of the fresh draft.
    if (kind.customerSide()) {
        d.nouCode = long(h.integer(QStringLiteral("NouCode")));
        d.takCode = long(h.integer(QStringLiteral("TakCode")));
        d.koguchi = int(h.integer(QStringLiteral("Koguchi")));
    }
}

bool readOneTimePartner(db::Database &db, const SlipKind &kind, long dno, int office, OneTimePartner &p) {
    auto rs = db.openRecordset(
        QStringLiteral("SELECT Namae, Keisho, Addr1, Addr2 FROM %1 WHERE Kind=? AND Dno=? AND EigCode=?")
            .arg(db::quoteIdent(kind.oneTimeTable())),
        {kind.slipTable, qlonglong(dno), office});
    // Without a stored row the partner fields stay as they were and the caller's oneTimeFound
    // stays false; the slip itself still loads.
    if (rs.eof()) return false;
    p.namae = rs.text(QStringLiteral("Namae"));
    p.keisho = rs.text(QStringLiteral("Keisho"));
    p.addr1 = rs.text(QStringLiteral("Addr1"));
    p.addr2 = rs.text(QStringLiteral("Addr2"));
    return true;
}

// One stored line into its slot. The amount shown is the net amount, with
// the tax added back for a tax-included line; a non-taxable line carries
// no tax; a line of an unknown tax kind gets no amounts.
void readLine(db::Database &db, const db::Recordset &r, SlipLine &l, const LoadOptions &options) {
    l.Kubun = int(r.integer(QStringLiteral("Kubun")));
    l.HinCode = Utility::ShownCode(r.text(QStringLiteral("HinCode")));
    l.SizCode = Utility::ShownCode(r.text(QStringLiteral("SizCode")));
    l.HinNamae = r.text(QStringLiteral("HinNamae"));
    l.SizNamae = r.text(QStringLiteral("SizNamae"));
    l.Suu = r.currency(QStringLiteral("Suu"));
    l.TniCode = int(r.integer(QStringLiteral("TniCode")));
    l.STanka = r.currency(QStringLiteral("STanka"));
    l.SGaku = r.currency(QStringLiteral("SGaku"));
    l.UTanka = r.currency(QStringLiteral("UTanka"));
    l.ZeiFlag = int(r.integer(QStringLiteral("ZeiFlag")));
    const Currency net = r.currency(QStringLiteral("UGaku"));
    const Currency tax = r.currency(QStringLiteral("ZeiGaku"));
    // UGaku and ZeiGaku are kept apart in the table, while Gaku is the amount as entered. With net
    // 1000 and tax 100, a tax-included line shows 1100 and a tax-added line shows 1000.
    switch (l.ZeiFlag) {
    case TaxNone:
    case TaxAdded:
    case TaxByHand:
        l.Gaku = net;
        l.UGaku = net;
        l.ZeiGaku = tax;
        break;
    case TaxIncluded:
        l.Gaku = net + tax;
        l.UGaku = net;
        l.ZeiGaku = tax;
        break;
    case NonTaxable:
        l.Gaku = net;
        l.UGaku = net;
        // Set to zero even if the row holds a tax, in keeping with the rule that a non-taxable
        // line has none.
        l.ZeiGaku = Currency(0);
        break;
    default:
        // The amounts stay at the zeros of the slot, which LoadSlip cleared before calling.
        break;
    }
    // The product's points and stock flag, so that a corrected slip keeps
    // its points.
    l.Point = r.integer(QStringLiteral("PFlag")) == PointsCollected ? int(r.integer(QStringLiteral("HinPoint"))) : 0;
    l.ZaiFlag = int(r.integer(QStringLiteral("HinZaiFlag")));
    // Looks the tip up by the code as stored, not by the ShownCode form kept in the line.
    if (options.extendedProductList) l.HinTip = ProductTip(db, r.text(QStringLiteral("HinCode")));
}

}  // namespace

LoadOptions LoadOptions::fromSettings(const Settings &settings) {
    LoadOptions o;
    o.lineRemarks = settings.gLineRemarks != 0;
    o.extendedProductList = settings.gExtendedProductList != 0;
    return o;
}

LoadResult LoadSlip(db::Database &db, const SlipKind &kind, long dno, int office, SlipDraft &draft, SlipLines &lines,
                    const LoadOptions &options) {
    LoadResult result;
    // Read before the rows: a change made between the two reads makes the
    // save refuse what the screen shows, never take an older reading.
    const QByteArray stamp = StoredSlipStamp(db, kind.tables(), dno, office);
    auto header = db.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE Dno=? AND EigCode=?").arg(db::quoteIdent(kind.slipTable)),
        {qlonglong(dno), office});
    // The outcome is still Missing here, and the message is empty.
    if (header.eof()) return result;

    // The left join keeps a line whose product is no longer in Hin; an inner join would drop it
    // from the slip. Point and ZaiFlag get names of their own so that they cannot be confused with
    // a column of L.*.
    auto rows = db.openRecordset(
        QStringLiteral("SELECT L.*, Hin.PFlag, Hin.Point AS HinPoint, "
                       "Hin.ZaiFlag AS HinZaiFlag FROM %1 AS L LEFT JOIN Hin ON Hin.Code = L.HinCode "
                       "WHERE L.Dno=? AND L.EigCode=? ORDER BY L.Eda")
            .arg(db::quoteIdent(kind.lineTable)),
        {qlonglong(dno), office});
    result.storedLines = rows.recordCount();
    // Tested before anything is written, so a refused slip leaves the one on screen intact. With
    // 15 slots, 15 lines load and 16 do not.
    if (result.storedLines > lines.size()) {
        result.outcome = LoadResult::TooManyLines;
        result.message = TooManyLinesMessage(result.storedLines, lines.size());
        return result;
    }

    // Starts from an empty draft so that nothing of an earlier slip remains in fields this kind
    // does not read.
    draft = SlipDraft{};
    draft.kind = &kind;
    draft.mode = SlipMode::Edit;
    draft.number = dno;
    // The draft only points at the kind and the line buffer, so both must outlive it.
    draft.lines = &lines;
    draft.readStamp = stamp;
    readHeader(kind, header, draft);
    // Needs the partner code that readHeader has just set.
    if (draft.partnerCode == OneTimePartnerCode)
        result.oneTimeFound = readOneTimePartner(db, kind, dno, office, draft.oneTime);

    lines.clear();
    const bool remarks = options.lineRemarks && kind.hasRemarks();
    // Slots are filled without gaps in the order of Eda: lines stored as 1, 3 and 4 land in slots
    // 0, 1 and 2. The size check above keeps slot within the buffer.
    for (int slot = 0; !rows.eof(); rows.moveNext(), ++slot) {
        SlipLine &l = lines[slot];
        readLine(db, rows, l, options);
        // The remark is looked up by the stored Eda, not by the slot, since the two need not
        // correspond.
        if (remarks) l.Bikou = LoadLineRemark(db, kind, dno, int(rows.integer(QStringLiteral("Eda"))), office);
    }
    result.outcome = LoadResult::Loaded;
    return result;
}

QString TooManyLinesMessage(int stored, int slotCount) {
    // The stored count fills %1 and the slot count %2; swapping the calls would swap the numbers
    // in the sentence.
    return QStringLiteral("この伝票は明細が%1行あり、伝票の行数(%2行)に収まらないため表示できません。").arg(stored).arg(slotCount);
}

}  // namespace zv::slips
