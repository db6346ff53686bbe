/*
 * Keeps the fixed table of slip kinds and answers from one table row what depends on the kind. A
 * caller looks a kind up by its code with of() and then asks the row. The partner and class
 * tables, their fields and the captions hang on the side alone, while posted() goes by the code
 * itself. The two free functions at the end turn tax numbers into captions and use no slip kind.
 */
#include "slips/entry/SlipKind.h"

#include <array>

namespace zv::slips {

namespace {

// Built on the first call and kept until the program ends, so the pointers of() hands out stay
// valid and may be held. The texts of a row follow the member order of SlipKind; an empty third
// text means the kind keeps no line remarks.
const std::array<SlipKind, 5> &kinds() {
    static const std::array<SlipKind, 5> table{{
        {QStringLiteral("Dur"), QStringLiteral("Dud"), QStringLiteral("DudB"), QStringLiteral("売上伝票処理"),
         SlipSide::Customer},
        {QStringLiteral("Dsr"), QStringLiteral("Dsd"), QStringLiteral("DsdB"), QStringLiteral("仕入伝票処理"),
         SlipSide::Supplier},
        {QStringLiteral("Mit"), QStringLiteral("Mtd"), QStringLiteral("MtdB"), QStringLiteral("見積伝票処理"),
         SlipSide::Customer},
        {QStringLiteral("Dcr"), QStringLiteral("Dcd"), QString(), QStringLiteral("注文伝票処理"), SlipSide::Customer},
        {QStringLiteral("Dhr"), QStringLiteral("Dhd"), QString(), QStringLiteral("発注伝票処理"), SlipSide::Supplier},
    }};
    return table;
}

}  // namespace

const SlipKind *SlipKind::of(const QString &code) {
    // The match is exact and case-sensitive: "Mit" finds the estimate row, "mit" gives nullptr.
    for (const SlipKind &k : kinds())
        if (k.slipTable == code) return &k;
    return nullptr;
}

QStringList SlipKind::tables() const {
    QStringList t{slipTable, lineTable};
    // Mit gives Mit, Mtd and MtdB; Dcr gives just Dcr and Dcd, so no empty table name gets into
    // the list.
    if (hasRemarks()) t << remarkTable;
    return t;
}

QString SlipKind::partnerTable() const { return customerSide() ? QStringLiteral("Tor") : QStringLiteral("Sir"); }
QString SlipKind::classTable() const { return customerSide() ? QStringLiteral("Tbn") : QStringLiteral("Sbn"); }
QString SlipKind::partnerField() const {
    return customerSide() ? QStringLiteral("TorCode") : QStringLiteral("SirCode");
}
QString SlipKind::classField() const { return customerSide() ? QStringLiteral("TbnCode") : QStringLiteral("SbnCode"); }
QString SlipKind::oneTimeTable() const {
    return customerSide() ? QStringLiteral("TempTor") : QStringLiteral("TempSir");
}
bool SlipKind::posted() const { return slipTable == QLatin1String("Dur") || slipTable == QLatin1String("Dsr"); }

QString SlipKind::classCaption() const {
    return customerSide() ? QStringLiteral("得意先分類") : QStringLiteral("仕入先分類");
}
QString SlipKind::partnerCaption() const {
    return customerSide() ? QStringLiteral("得意先") : QStringLiteral("仕入先");
}
QString SlipKind::historyCaption() const {
    return customerSide() ? QStringLiteral("販売歴(F5)") : QStringLiteral("仕入歴(F5)");
}
QString SlipKind::lineKindFirst() const { return customerSide() ? QStringLiteral("売  上") : QStringLiteral("仕  入"); }
QString SlipKind::settlementFirst() const { return customerSide() ? QStringLiteral("売掛") : QStringLiteral("買掛"); }
QString SlipKind::missingPartnerMessage() const {
    return customerSide() ? QStringLiteral("得意先が記入されていません。")
                          : QStringLiteral("仕入先が記入されていません。");
}

QString taxKindCaption(int zeiFlag, bool shortForm) {
    switch (zeiFlag) {
    case TaxAdded: return shortForm ? QStringLiteral("外") : QStringLiteral("外  税");
    case TaxIncluded: return shortForm ? QStringLiteral("内") : QStringLiteral("内  税");
    case NonTaxable: return shortForm ? QStringLiteral("非") : QStringLiteral("非課税");
    case TaxByHand: return shortForm ? QStringLiteral("別") : QStringLiteral("別計算");
    // TaxNone (0) and unknown numbers show no caption.
    default: return QString();
    }
}

QString taxNoticeCaption(int zeituuchi) {
    switch (zeituuchi) {
    case PerInvoice: return QStringLiteral("請求書毎");
    case PerDeliveryNote: return QStringLiteral("納品書毎");
    case PerLine: return QStringLiteral("明細毎");
    case Exempt: return QStringLiteral("免税");
    // 0 lands here too, as the units start at 1.
    default: return QStringLiteral("未定義");
    }
}

}  // namespace zv::slips
