#include "billing/invoices/InvoiceFrame.h"

#include "foundation/Dates.h"
#include "foundation/Global.h"
#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "print/PB.h"
#include "slips/print/SlipBlocks.h"

namespace zv::invoices {

namespace {

const QString AmountMask = QStringLiteral("###,###,##0");

void freeAt(const QPoint &p, const QString &text) {
    PB::AddLine(QStringLiteral("<FREE>%1,%2,%3").arg(p.x()).arg(p.y()).arg(text));
}
void freeAt(int x, int y, const QString &text) { freeAt(QPoint(x, y), text); }

QString right(long value, const QString &mask) { return Utility::RightFormat(Currency(qint64(value)), mask); }

void addAddressee(const FrameValues &v, const FramePlaces &at) {
    const slipprint::Addressee to = slipprint::AddresseeOf(v.torCode, v.nouCode);
    PB::AddLine(QStringLiteral("<SIZE>11"));
    freeAt(at.zip, QStringLiteral("〒 ") + options::ZipText(to.yubin));
    PB::AddLine(QStringLiteral("<SIZE>12"));
    freeAt(at.addr1, to.addr1);
    freeAt(at.addr2, to.addr2);
    freeAt(at.name, to.nameLine());
    if (!to.contact.isEmpty()) freeAt(at.contact, to.contactLine());
    QString code = QStringLiteral("ｺｰﾄﾞ:") + QString::number(v.torCode);
    if (v.nouCode != 0) code += QStringLiteral(" - ") + QString::number(v.nouCode);
    freeAt(at.code, code);
    freeAt(at.remark, Utility3::TekiyoText());
}

void addIssuer() {
    const std::optional<slipprint::Issuer> issuer = slipprint::IssuerOf(gInvoiceIssuer);
    if (!issuer) return;
    PB::AddLine(QStringLiteral("<SIZE>16"));
    freeAt(10320, 960, issuer->name);
    if (issuer->company && gLogoOnForms) PB::AddLine(QStringLiteral("<PAINT>True,False,7680,960,") + options::LogoPath());
    PB::AddLine(QStringLiteral("<SIZE>10"));
    freeAt(10080, 1440, QStringLiteral("〒") + options::ZipText(issuer->yubin));
    freeAt(11280, 1440, issuer->addr1);
    freeAt(11280, 1680, issuer->addr2);
    freeAt(11280, 1920, QStringLiteral("PHONE : ") + issuer->tel);
    freeAt(11280, 2160, QStringLiteral("F A X : ") + issuer->fax);
}

}  // namespace

int ClosingYear(int month) { return int(gNendo) + (month < gFiscalStartMonth ? 1 : 0); }

QString ClosingYearText(int month, int closingDay) {
    const int year = ClosingYear(month);
    if (gCalendarMode != 1) return right(year, QStringLiteral("####"));
    const QDate closing = Utility2::ClosingDateOfMonth(year, month, closingDay);
    const QString era = Era::eraLetter(closing) == QLatin1String("R") ? QStringLiteral("令和 ") : QStringLiteral("平成 ");
    return era + right(Era::eraYear(closing), QStringLiteral("##"));
}

QString ClosingDayText(int closingDay) {
    return closingDay == 31 ? QStringLiteral("末") : right(closingDay, QStringLiteral("##"));
}

void AddFrame(const FrameValues &v, const FramePlaces &at) {
    addAddressee(v, at);
    PB::AddLine(QStringLiteral("<SIZE>9"));
    PB::AddLine(QStringLiteral("<LOCATE>%1,%2").arg(at.page.x()).arg(at.page.y()));
    PB::AddLine(QStringLiteral("<PAGE>"));
    freeAt(at.number, QString::number(v.number));
    PB::AddLine(QStringLiteral("<SIZE>11"));
    freeAt(at.issueX[0], at.issueY, right(Utility::CalendarYear(v.issueDate), QStringLiteral("####")));
    freeAt(at.issueX[1], at.issueY, right(v.issueDate.month(), QStringLiteral("##")));
    freeAt(at.issueX[2], at.issueY, right(v.issueDate.day(), QStringLiteral("##")));
    freeAt(gCalendarMode == 1 ? at.closingEraX : at.closingWesternX, at.closingY, ClosingYearText(v.month, v.closingDay));
    freeAt(at.closingMonthX, at.closingY, QString::number(v.month));
    freeAt(at.closingDayX, at.closingY, ClosingDayText(v.closingDay));
    if (v.nouCode > 0) {
        PB::AddLine(QStringLiteral("<SIZE>24"));
        freeAt(at.breakdown, QStringLiteral("[内  訳]"));
    }
    addIssuer();
    if (!v.amounts) return;
    const InvoiceAmounts &a = *v.amounts;
    const std::array<Currency, 8> values{a.PrevBilled, a.Received,       a.CarriedOver, a.Purchases,
                                         a.ReturnsDiscounts, a.Tax, a.PurchasesTotal, a.Billed};
    PB::AddLine(QStringLiteral("<SIZE>12"));
    for (size_t i = 0; i < values.size(); ++i)
        freeAt(at.amountsX[i], at.amountsY, Utility::RightFormat(values[i], AmountMask));
}

}  // namespace zv::invoices
