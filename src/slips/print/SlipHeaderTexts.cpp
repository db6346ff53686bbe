/*
 * Turns a slip's gathered context into single header texts, one small function for each value and
 * form. Each takes just the HeaderContext and gives nullopt where nothing prints, which differs
 * from an empty text: a blank stored field still counts as a text. Addressee values come from
 * c.to, or from c.oneTime where a one-time customer has such a value, and issuer values need
 * c.issuer. Staff, courier and delivery place names are looked up in the database at each call;
 * the others format what the context already holds.
 */
#include "slips/print/SlipHeaderTexts.h"

#include "foundation/Dates.h"
#include "foundation/ItemQueries.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"

namespace zv::slipprint::headertexts {

namespace {

// Fills up to the mask's width with leading blanks: 6 under "##" becomes " 6".
QString right(int value, const char *mask) { return Utility::RightFormat(Currency(value), QString::fromLatin1(mask)); }
QString eraName(const QDate &d) { return Era::eraLetter(d) == QLatin1String("R") ? QStringLiteral("令和") : QStringLiteral("平成"); }
bool eraMode(const HeaderContext &c) { return c.session->gCalendarMode == 1; }

// With a contact person the honorific belongs to contactLine, so adding it here too would print it
// twice.
QString honorificUnlessContact(const Addressee &to) {
    return to.contact.isEmpty() ? QStringLiteral("  ") + options::HonorificText(to.keishoCode) : QString("");
}

}  // namespace

// A one-time customer has no postal code stored. The Text(...) wrapper gives both arms of the
// conditional one type, which a bare QString beside nullopt would not have.
Text zip(const HeaderContext &c) { return c.to ? Text(options::ZipText(c.to->yubin)) : std::nullopt; }
Text addr1(const HeaderContext &c) {
    if (c.to) return c.to->addr1;
    return c.oneTime ? Text(c.oneTime->addr1) : std::nullopt;
}
Text addr2(const HeaderContext &c) {
    if (c.to) return c.to->addr2;
    return c.oneTime ? Text(c.oneTime->addr2) : std::nullopt;
}
// The two lines are joined with no blank between them.
Text address(const HeaderContext &c) {
    if (c.to) return c.to->addr1 + c.to->addr2;
    return c.oneTime ? Text(c.oneTime->addr1 + c.oneTime->addr2) : std::nullopt;
}
Text tel(const HeaderContext &c) { return c.to ? Text(c.to->tel) : std::nullopt; }
Text fax(const HeaderContext &c) { return c.to ? Text(c.to->fax) : std::nullopt; }
Text nameLine(const HeaderContext &c) {
    if (c.to) return c.to->nameLine();
    return c.oneTime ? Text(c.oneTime->nameLine()) : std::nullopt;
}
Text contactLine(const HeaderContext &c) {
    // Addressee::contactLine would give an empty text without a contact person; this gives nullopt
    // instead.
    return c.to && !c.to->contact.isEmpty() ? Text(c.to->contactLine()) : std::nullopt;
}
// A one-time customer's name comes without the typed honorific here, unlike in nameLine.
Text plainName(const HeaderContext &c) {
    if (c.to) return print::LineText(c.to->namae, QLatin1Char(' ') + c.to->tenmei);
    return c.oneTime ? Text(c.oneTime->namae) : std::nullopt;
}
Text nameWithHonorific(const HeaderContext &c) {
    if (c.to) return print::LineText(c.to->namae, honorificUnlessContact(*c.to));
    return c.oneTime ? Text(c.oneTime->nameLine()) : std::nullopt;
}
// The shop name's line is never cut.
Text shopWithHonorific(const HeaderContext &c) {
    if (!c.to || c.to->tenmei.isEmpty()) return std::nullopt;
    return print::LineText(QString(), c.to->tenmei + honorificUnlessContact(*c.to));
}
// Works as a pair with shopLine so that the honorific appears once: name A with shop B gives "A"
// here and "B 様" there, while A without a shop gives "A 様" here and nothing there. Both must keep
// the same test on tenmei. A contact person makes no difference to either.
Text nameBeforeShop(const HeaderContext &c) {
    if (c.oneTime) return c.oneTime->nameLine();
    if (!c.to) return std::nullopt;
    if (!c.to->tenmei.isEmpty()) return print::LineText(c.to->namae, QString());
    return print::LineText(c.to->namae, QLatin1Char(' ') + options::HonorificText(c.to->keishoCode));
}
Text shopLine(const HeaderContext &c) {
    if (!c.to || c.to->tenmei.isEmpty()) return std::nullopt;
    return print::LineText(QString(), c.to->tenmei + QLatin1Char(' ') + options::HonorificText(c.to->keishoCode));
}
// A one-time customer's name keeps its typed honorific.
Text customerName(const HeaderContext &c) {
    if (c.to) return print::LineText(c.to->namae, QString());
    return c.oneTime ? Text(c.oneTime->nameLine()) : std::nullopt;
}
// An empty shop name gives an empty text here, where shopLine gives nullopt.
Text customerShop(const HeaderContext &c) { return c.to ? Text(print::LineText(QString(), c.to->tenmei)) : std::nullopt; }
// The test on c.to matters because customerCode itself would print a one-time customer's -1.
Text addresseeCode(const HeaderContext &c) { return c.to ? customerCode(c) : std::nullopt; }
Text addresseeCode6(const HeaderContext &c) { return c.to ? customerCode6(c) : std::nullopt; }

Text slipNumber(const HeaderContext &c) { return QString::number(c.head.dno); }
Text slipNumber6(const HeaderContext &c) { return Utility::FormatMask(Currency(c.head.dno), QStringLiteral("000000")); }
Text customerCode(const HeaderContext &c) { return QString::number(c.head.torCode); }
Text customerCode6(const HeaderContext &c) { return Utility::RightFormat(Currency(c.head.torCode), QStringLiteral("000000")); }
Text referenceNumber(const HeaderContext &c) { return c.head.sNo != 0 ? Text(QString::number(c.head.sNo)) : std::nullopt; }
// A code without a row gives nullopt through NameOf.
Text staff(const HeaderContext &c) { return NameOf(c.session->db(), QStringLiteral("Tan"), c.head.tanCode); }
Text staffCode(const HeaderContext &c) { return c.head.tanCode != 0 ? Text(QString::number(c.head.tanCode)) : std::nullopt; }
// This and staffCodeAlone split on SNo 1, so exactly one of them gives a text for a slip. Both
// print a code of 0, which staffCode leaves out.
Text staffCodeBesideDate(const HeaderContext &c) {
    return c.head.sNo == 1 ? Text(QString::number(c.head.tanCode)) : std::nullopt;
}
Text staffCodeAlone(const HeaderContext &c) { return c.head.sNo != 1 ? Text(QString::number(c.head.tanCode)) : std::nullopt; }
Text remark(const HeaderContext &c) { return c.head.tekiyo; }
Text courier(const HeaderContext &c) { return NameOf(c.session->db(), QStringLiteral("Tak"), c.head.takCode); }
Text parcels(const HeaderContext &c) {
    return c.head.koguchi != 0 ? Text(QString::number(c.head.koguchi) + QStringLiteral(" 個口")) : std::nullopt;
}
// The first line's kind; a sale settled in cash is no sale on account.
Text kindWord(const HeaderContext &c) {
    static const QString words[] = {QStringLiteral("売掛"), QStringLiteral("返品"), QStringLiteral("値引"), QStringLiteral("経費")};
    const int kind = c.head.firstLineKind;
    // Only kind 0 gives way to cash; returns, discounts and expenses keep their own word even when
    // settled in cash.
    if (kind == 0 && c.head.settlement == 1) return QStringLiteral("現金");
    // The range test guards the array index; an unknown kind prints as an empty text.
    return kind >= 0 && kind < 4 ? words[kind] : QString("");
}
Text deliveryPlace(const HeaderContext &c) {
    if (c.head.nouCode == 0) return std::nullopt;
    // The place is looked up under its customer, as in FindAddressee.
    return QString::number(c.head.nouCode) + QLatin1Char(' ') + options::NouName(c.session->db(), c.head.torCode, c.head.nouCode);
}
Text headerText(const HeaderContext &c) { return c.session->gSlipHeaderText; }
// The closing 0 of the mask makes a zero amount print as "0".
Text slipAmount(const HeaderContext &c) { return Utility::RightFormat(c.slipAmount, QStringLiteral("#,###,###,##0")); }

Text dateText(const HeaderContext &c) { return SlipDateText(*c.session, c.head.hizuke); }
// Goes before yymmdd to make a full date: 2024-04-01 gives "20" and "240401".
Text century(const HeaderContext &c) { return c.head.hizuke.year() < 2000 ? QStringLiteral("19") : QStringLiteral("20"); }
Text yymmdd(const HeaderContext &c) { return c.head.hizuke.toString(QStringLiteral("yyMMdd")); }
// Western whatever the calendar mode; eraYear below likewise ignores the mode and gives the era's
// year.
Text year4(const HeaderContext &c) { return right(c.head.hizuke.year(), "####"); }
// Padded to two places, so April is " 4"; month gives "4".
Text month2(const HeaderContext &c) { return right(c.head.hizuke.month(), "##"); }
Text day2(const HeaderContext &c) { return right(c.head.hizuke.day(), "##"); }
Text eraYear(const HeaderContext &c) { return QString::number(Era::eraYear(c.head.hizuke)); }
Text month(const HeaderContext &c) { return QString::number(c.head.hizuke.month()); }
Text day(const HeaderContext &c) { return QString::number(c.head.hizuke.day()); }
// The gap after the era name comes from the padding alone: year 6 gives "令和 6", but year 12 gives
// "平成12". westernYear answers in exactly the opposite mode, so one of the two gives a text.
Text eraNameYear(const HeaderContext &c) {
    if (!eraMode(c)) return std::nullopt;
    return eraName(c.head.hizuke) + right(Era::eraYear(c.head.hizuke), "##");
}
Text westernYear(const HeaderContext &c) { return eraMode(c) ? std::nullopt : year4(c); }
// Shares its SNo 1 condition with staffCodeBesideDate. For 2024-04-01 it gives "R 6  4  1" in era
// mode and "2024  04  01" otherwise.
Text billedAloneDate(const HeaderContext &c) {
    if (c.head.sNo != 1) return std::nullopt;
    const QDate d = c.head.hizuke;
    if (eraMode(c)) return QStringLiteral("%1 %2  %3  %4").arg(Era::eraLetter(d)).arg(Era::eraYear(d)).arg(d.month()).arg(d.day());
    return d.toString(QStringLiteral("yyyy  MM  dd"));
}
// Both forms end in two blanks, and only the western one pads month and day with zeros.
Text spacedDate(const HeaderContext &c) {
    const QDate d = c.head.hizuke;
    if (eraMode(c)) return QStringLiteral("%1 %2    %3    %4  ").arg(eraName(d)).arg(Era::eraYear(d)).arg(d.month()).arg(d.day());
    return d.toString(QStringLiteral("yyyy    MM    dd  "));
}
// Gives way to parcels, which prints under the opposite condition. It stays western in era mode
// too.
Text dateUnlessParcels(const HeaderContext &c) {
    if (c.head.koguchi != 0) return std::nullopt;
    return c.head.hizuke.toString(QStringLiteral("yyyy     MM     dd  "));
}
// The wording of SlipDateText without the closing 発行.
Text longDate(const HeaderContext &c) {
    const QDate d = c.head.hizuke;
    if (eraMode(c)) return QStringLiteral("%1 %2 年 %3 月 %4 日").arg(eraName(d)).arg(Era::eraYear(d)).arg(d.month()).arg(d.day());
    return d.toString(QStringLiteral("yyyy 年 MM 月 dd 日"));
}

Text issuerName(const HeaderContext &c) { return c.issuer ? Text(c.issuer->name) : std::nullopt; }
Text issuerZip(const HeaderContext &c) { return c.issuer ? Text(options::ZipText(c.issuer->yubin)) : std::nullopt; }
Text issuerAddr1(const HeaderContext &c) { return c.issuer ? Text(c.issuer->addr1) : std::nullopt; }
Text issuerAddr2(const HeaderContext &c) { return c.issuer ? Text(c.issuer->addr2) : std::nullopt; }
Text issuerTel(const HeaderContext &c) { return c.issuer ? Text(c.issuer->tel) : std::nullopt; }
Text issuerFax(const HeaderContext &c) { return c.issuer ? Text(c.issuer->fax) : std::nullopt; }
Text issuerPostalAddress(const HeaderContext &c) {
    if (!c.issuer) return std::nullopt;
    return QStringLiteral("〒") + options::ZipText(c.issuer->yubin) + QLatin1Char(' ') + c.issuer->addr1 + c.issuer->addr2;
}
Text issuerWideAddress(const HeaderContext &c) {
    if (!c.issuer) return std::nullopt;
    return QStringLiteral("〒") + options::ZipText(c.issuer->yubin) + QChar(0x3000) + c.issuer->addr1 + c.issuer->addr2;
}
// Each line is trimmed before joining, so blanks at the join disappear too.
Text issuerAddressLines(const HeaderContext &c) {
    return c.issuer ? Text(c.issuer->addr1.trimmed() + c.issuer->addr2.trimmed()) : std::nullopt;
}
Text issuerPhones(const HeaderContext &c) { return c.issuer ? Text(c.issuer->tel + QChar(0x3000) + c.issuer->fax) : std::nullopt; }
Text issuerPhonesCaptioned(const HeaderContext &c) {
    return c.issuer ? Text(QStringLiteral("TEL. ") + c.issuer->tel + QStringLiteral("   FAX.") + c.issuer->fax) : std::nullopt;
}
// Without an issuer the staff lookup is not run at all; with one, a staff code that has no row
// still gives nullopt.
Text issuerStaff(const HeaderContext &c) { return c.issuer ? staff(c) : std::nullopt; }
// An empty text counts as present where nullopt does not, so a prefix set in the layout's table
// can print by itself.
Text withIssuer(const HeaderContext &c) { return c.issuer ? Text(QString()) : std::nullopt; }
// At most one of this and officeName gives a text, so a layout can treat the two names
// differently.
Text companyName(const HeaderContext &c) { return c.issuer && c.issuer->company ? Text(c.issuer->name) : std::nullopt; }
Text officeName(const HeaderContext &c) { return c.issuer && !c.issuer->company ? Text(c.issuer->name) : std::nullopt; }
// Taken from the context, not the issuer's row, so a note issued by an office can still show the
// company's name.
Text companyOfIssuer(const HeaderContext &c) { return c.issuer ? Text(c.companyName) : std::nullopt; }

}  // namespace zv::slipprint::headertexts
