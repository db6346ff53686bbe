/*
 * Gathers what the ledger's outputs need into one LedgerView, and names units and line kinds for
 * them. Make resolves the captions, the month amounts and the unit table once; the outputs then
 * call unitName and KindOfLine for each line without going back to the database.
 */
#include "ledgers/lists/LedgerView.h"

#include "ledgers/lists/MonthCodeText.h"

#include "foundation/Lookups.h"
#include "platform/db/Recordset.h"

namespace zv::lists {

namespace {
QString yearText(const LedgerView &v) { return QString::number(v.year()) + QStringLiteral("年度"); }
}  // namespace

LedgerView LedgerView::Make(const Session &session, const LedgerRange &range) {
    LedgerView v;
    // Session and range must be set before any caption is made, because yearText takes the year
    // from both.
    v.session = session;
    v.range = range;
    v.issueDate = QDate::currentDate();
    // Code 0 stands for all partners. A delivery place is added to the name on the customer side
    // only.
    if (range.torCode == 0) {
        v.partnerCaption = QStringLiteral("全てを選択");
    } else if (!range.customerSide()) {
        v.partnerCaption = Utility::NameByCode(session.db(), QStringLiteral("Sir"), range.torCode).toString().trimmed();
    } else {
        v.partnerCaption = Utility::NameByCode(session.db(), QStringLiteral("Tor"), range.torCode).toString().trimmed();
        if (range.nouCode != 0)
            v.partnerCaption += QLatin1Char(' ') + options::NouTenmei(session.db(), range.torCode, range.nouCode).trimmed();
    }
    if (range.byDates) {
        v.fromCaption = yearText(v) + QStringLiteral("%1月%2日").arg(range.sTuki).arg(range.sHi);
        v.toCaption = yearText(v) + QStringLiteral("%1月%2日").arg(range.eTuki).arg(range.eHi);
    } else {
        v.monthCaption = yearText(v) + MonthCodeText(range.month);
        // Order ledgers have no month amounts, and a place has its own only when its SeiFlag
        // lookup says so. In date mode this branch is not reached and amountsShown stays false.
        v.amountsShown = !range.orderLedger() &&
                         (range.nouCode == 0 || options::NouSeiFlag(session.db(), range.torCode, range.nouCode));
        if (v.amountsShown) v.amounts = LedgerAmounts::Read(session, range);
    }
    session.db().forEachRow(QStringLiteral("SELECT Code,Namae FROM Tni"), {}, [&v](const db::Recordset &row) {
        v.units.insert(row.integer(QStringLiteral("Code")), row.text(QStringLiteral("Namae")));
    });
    return v;
}

// A null code and a code not in the table both give a single blank.
QString LedgerView::unitName(const QVariant &tniCode) const {
    if (tniCode.isNull()) return QStringLiteral(" ");
    const auto found = units.constFind(tniCode.toLongLong());
    return found == units.constEnd() ? QStringLiteral(" ") : *found;
}

// The range test guards the array index. Only kind 0 is worded by side: sale for customers,
// purchase for suppliers.
QString LineKindName(int kubun, bool customerSide, bool spaced) {
    static const char *const plain[] = {"売上", "返品", "値引", "経費"};
    static const char *const wide[] = {"売  上", "返  品", "値  引", "経  費"};
    if (kubun < 0 || kubun > 3) return {};
    if (kubun == 0 && !customerSide) return spaced ? QStringLiteral("仕  入") : QStringLiteral("仕入");
    return QString::fromUtf8(spaced ? wide[kubun] : plain[kubun]);
}

// Kinds count from 1, so 3 reads entry 2, "振込".
QString PayKindName(int kubun, bool spaced) {
    static const char *const plain[] = {"現金", "小切手", "振込", "手形", "相殺", "調整"};
    static const char *const wide[] = {"現  金", "小切手", "振  込", "手  形", "相  殺", "調  整"};
    if (kubun < 1 || kubun > 6) return {};
    return QString::fromUtf8(spaced ? wide[kubun - 1] : plain[kubun - 1]);
}

// The two numberings overlap: 1 is "返品" on a slip line but "現金" on a receipt, so the flag has to
// decide first.
QString KindOfLine(bool receipt, int kubun, bool customerSide, bool spaced) {
    return receipt ? PayKindName(kubun, spaced) : LineKindName(kubun, customerSide, spaced);
}

}  // namespace zv::lists
