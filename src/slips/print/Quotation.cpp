#include "slips/print/Quotation.h"

#include "foundation/Dates.h"
#include "foundation/ItemQueries.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/PrintSurface.h"
#include "print/PB.h"
#include "print/QuantityMask.h"
#include "print/TextFit.h"
#include "slips/print/PlacedJob.h"
#include "slips/print/SlipBlocks.h"

#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace zv::slipprint {

namespace {

constexpr int OneTimeCustomerCode = -1;
constexpr int TaxIncludedKind = 2;  // a line whose price holds its tax
// The issuer's boxes among the texts: its name, its address and telephone.
constexpr size_t IssuerNameText = 2;
constexpr size_t IssuerAddressText = 3;
constexpr int TablePitch = 300;
constexpr int FirstLineY = 5760;
constexpr int AmountColumn = 5;
const QString SheetFont = QStringLiteral("ＭＳ 明朝");
constexpr int LineSize = 10;
// The product's name and its size name in 8 points: both whole, at their
// longest, in the name's cell.
constexpr int NameSize = 8;
// Where texts must end: the right rule of the table, the title beside
// the estimate's number, the company's column beside the addressee, the
// rule after the product names, the rule after the units.
constexpr int TableRight = 10800;
constexpr int TitleX = 4320;
constexpr int CompanyX = 7200;
constexpr int QuoteNameX = 960;
constexpr int NameRight = 5460;
constexpr int QuoteUnitX = 8340;
constexpr int UnitRight = 8820;

// One layout line per line of the text, 240 twips apart, each cut to end
// a blank before `right`; a line break at the end adds no line, two in a row an
// empty one.
void addTextLines(PrintJobState &job, int x, int y, int size, const QString &text, int right) {
    QStringList parts = QString(text).remove(QChar(u'\r')).split(QChar(u'\n'));
    if (parts.last().isEmpty()) parts.removeLast();
    PB::AddLine(job, QStringLiteral("<SIZE>%1").arg(size));
    for (int k = 0; k < parts.size(); ++k)
        PB::AddLine(job, FreeLine(x, y + 240 * k, print::CutToWidth(parts[k], SheetFont, size, right - x - print::BlankOf(size))));
}

// A text at (x, y) that ends a blank before `right`: in a smaller size
// where it needs one, cut where even that is too wide (a figure never,
// an addressee's honorific never).
void addFitted(PrintJobState &job, int x, int y, int size, const print::LineText &text, int right) {
    const print::FittedText fitted = print::ShrinkToWidth(text, SheetFont, size, right - x - print::BlankOf(size));
    PB::AddLine(job, QStringLiteral("<SIZE>%1").arg(fitted.points));
    PB::AddLine(job, FreeLine(x, y, fitted.text));
}

// A text box printed as one line: its line breaks become blanks.
QString oneLine(const QString &text) {
    return QString(text).remove(QChar(u'\r')).replace(QChar(u'\n'), QChar(u' '));
}

}  // namespace

QuotationTexts LoadQuotationTexts(const Session &session) {
    QuotationTexts texts;
    std::array<bool, QuotationTextCount> stored{};
    db::Recordset rs = session.db().openRecordset(
        QStringLiteral("SELECT Code, contents FROM zMit WHERE Code BETWEEN 1 AND 5 ORDER BY Code"));
    for (; !rs.eof(); rs.moveNext()) {
        const size_t at = size_t(rs.integer(QStringLiteral("Code")) - 1);
        texts[at] = rs.text(QStringLiteral("contents"));
        stored[at] = true;
    }
    if (stored[IssuerNameText] && stored[IssuerAddressText]) return texts;
    std::optional<Issuer> issuer;
    try {
        issuer = IssuerOf(session);
        if (!issuer) issuer = IssuerOf(session, 1);
    } catch (const db::DbError &) {
        return texts;  // no company registered: the boxes wait to be typed
    }
    if (!stored[IssuerNameText]) texts[IssuerNameText] = issuer->name.trimmed();
    if (!stored[IssuerAddressText]) {
        QStringList lines;
        if (!issuer->yubin.trimmed().isEmpty()) lines << QStringLiteral("〒") + options::ZipText(issuer->yubin);
        for (const QString &line : {issuer->addr1, issuer->addr2})
            if (!line.trimmed().isEmpty()) lines << line.trimmed();
        QStringList phones;
        if (!issuer->tel.trimmed().isEmpty()) phones << QStringLiteral("TEL ") + issuer->tel.trimmed();
        if (!issuer->fax.trimmed().isEmpty()) phones << QStringLiteral("FAX ") + issuer->fax.trimmed();
        if (!phones.isEmpty()) lines << phones.join(QStringLiteral("  "));
        texts[IssuerAddressText] = lines.join(u'\n');
    }
    return texts;
}

void SaveQuotationTexts(db::Database &db, const QuotationTexts &texts) {
    db::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM zMit WHERE Code BETWEEN 1 AND 5"));
    for (int code = 1; code <= QuotationTextCount; ++code)
        db.execute(QStringLiteral("INSERT INTO zMit (Code, contents) VALUES (?, ?)"),
                          {code, dbAccess::EmptyToSpace(texts[size_t(code - 1)])});
    t.commit();
}

QuotationHead ReadQuotationHead(const Session &session, long dno) {
    QuotationHead head;
    const db::Recordset rs = session.db().openRecordset(
        QStringLiteral("SELECT Mit.TorCode, Mit.Hizuke, Tor.Namae, Tor.KeishoCode, TempTor.Namae AS OneTimeNamae, "
                       "TempTor.Keisho AS OneTimeKeisho FROM Mit "
                       "INNER JOIN Tor ON Mit.TorCode = Tor.Code "
                       "LEFT JOIN TempTor ON TempTor.Kind = 'Mit' AND TempTor.Dno = Mit.Dno AND TempTor.EigCode = Mit.EigCode "
                       "WHERE Mit.Dno = ? AND Mit.EigCode = ?"),
        {qlonglong(dno), session.gEigCode});
    if (rs.eof()) return head;
    head.found = true;
    head.date = rs.date(QStringLiteral("Hizuke"));
    // A one-time customer is addressed as typed for the estimate.
    if (rs.integer(QStringLiteral("TorCode")) == OneTimeCustomerCode && !rs.isNull(QStringLiteral("OneTimeNamae")))
        head.addressee = rs.text(QStringLiteral("OneTimeNamae")).trimmed() + QStringLiteral(" ") +
                         rs.text(QStringLiteral("OneTimeKeisho")).trimmed();
    else
        head.addressee = rs.text(QStringLiteral("Namae")) + QStringLiteral(" ") +
                         options::HonorificText(int(rs.integer(QStringLiteral("KeishoCode"))));
    return head;
}

QString QuotationDateBox(const QDate &date) { return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString(); }

QString QuotationDateText(const CompanyValues &company, const QString &typed) {
    QDate date;
    for (const char *format : {"yyyy/M/d", "yyyy-M-d", "yyyy.M.d"}) {
        date = QDate::fromString(typed.trimmed(), QString::fromLatin1(format));
        if (date.isValid()) break;
    }
    if (!date.isValid()) return QString();
    QString year;
    if (company.gCalendarMode == 1)
        year = (Era::eraLetter(date) == QLatin1String("R") ? QStringLiteral("令和 ") : QStringLiteral("平成 ")) +
               QString::number(Era::eraYear(date));
    else
        year = QString::number(date.year());
    return QStringLiteral("%1年 %2月 %3日").arg(year).arg(date.month()).arg(date.day());
}

bool EstimateHasLines(const Session &session, long dno) {
    return session.db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Mtd INNER JOIN Mit ON Mtd.Dno = Mit.Dno AND Mtd.EigCode = Mit.EigCode "
                                "WHERE Mtd.Dno = ? AND Mtd.EigCode = ?"),
                 {qlonglong(dno), session.gEigCode})
               .toLongLong() > 0;
}

bool QuotationPrint::prepare(long dno, const QuotationSheet &sheet) {
    // A tax-included line's amount is the one its price and quantity make,
    // as the estimate shows it: the net amount with its tax added back.
    auto lines = std::make_shared<db::Recordset>(session_.db().openRecordset(
        QStringLiteral("SELECT Mtd.Eda, Mtd.HinNamae, Mtd.SizNamae, Mtd.UTanka, Mtd.Suu, "
                       "CASE WHEN Mtd.ZeiFlag = ? THEN COALESCE(Mtd.UGaku, 0) + COALESCE(Mtd.ZeiGaku, 0) ELSE Mtd.UGaku END AS UGaku, "
                       "Tni.Namae AS TniNamae "
                       "FROM Mtd INNER JOIN Mit ON Mtd.Dno = Mit.Dno AND Mtd.EigCode = Mit.EigCode "
                       "LEFT JOIN Tni ON Mtd.TniCode = Tni.Code "
                       "WHERE Mtd.Dno = ? AND Mtd.EigCode = ? ORDER BY Mtd.Eda"),
        {TaxIncludedKind, qlonglong(dno), session_.gEigCode}));
    if (lines->eof()) return false;
    // Prices in whole yen, or with their sen when a line's price has them,
    // so that every price reads as the amount it makes.
    bool priceDecimals = false;
    for (; !lines->eof(); lines->moveNext())
        if (lines->currency(QStringLiteral("UTanka")).raw() % Currency::Scale != 0) priceDecimals = true;
    lines->moveFirst();
    // With sen the figure is three characters wider: one point smaller,
    // it ends where a whole price ends, inside its box.
    const char *priceMask = priceDecimals ? "##,###,##0.00" : "##,###,###";
    const int priceSize = priceDecimals ? LineSize - 1 : LineSize;
    const int priceX = priceDecimals ? 5590 : 5760;

    job_ = PrintJobState(PrintOptions::of(session_));
    // The quotation prints full size whatever the reduced printing setting says.
    job_.FullSize = true;
    BeginPlacedJob(job_, *this, lines, paper());
    const struct {
        const char *source, *kind, *format;
        int x;
        bool totalled;
        int size = LineSize;
    } columns[] = {// The line number in its full size from 100 on too, ending where two figures end.
                   {"@0", "N", "#00", 380, false},          {"@1", "S", "50", QuoteNameX, false, NameSize},
                   {"UTanka", "N", priceMask, priceX, false, priceSize}, {"Suu", "N", "##,###", 7200, false},
                   {"@2", "S", "4", QuoteUnitX, false},             {"UGaku", "N", "###,###,###", 9600, true}};
    for (const auto &c : columns) {
        const QString format = QString::fromLatin1(c.format);
        PB::AddColumn(job_, PlacedColumn(QString::fromLatin1(c.source), QString::fromLatin1(c.kind),
                                   qstrcmp(c.source, "Suu") == 0 ? print::QuantityMask(format, session_.gDecimalQuantities != 0) : format, QString(), c.size, c.x,
                                   0, c.totalled));
    }

    PB::AddLine(job_, QStringLiteral("<AREA>10800,15840"));
    PB::AddLine(job_, QStringLiteral("<FONT>") + SheetFont);
    PB::AddLine(job_, QStringLiteral("<SIZE>24"));
    PB::AddLine(job_, FreeLine(TitleX, 240, QStringLiteral("御 見 積 書")));
    const QString date = QuotationDateText(session_, sheet.date);
    addFitted(job_, 720, 480, 9, oneLine(sheet.number), TitleX);
    if (!date.isEmpty()) addFitted(job_, 8640, 960, 9, date, TableRight);
    addFitted(job_, 480, 2400, 18, print::TypedAddressee(oneLine(sheet.addressee)), CompanyX);
    addTextLines(job_, 480, 2880, 9, sheet.texts[0], CompanyX);
    addTextLines(job_, 720, 4320, 9, sheet.texts[1], TableRight);
    addFitted(job_, CompanyX, 2400, 12, oneLine(sheet.texts[2]), TableRight);
    addTextLines(job_, CompanyX, 2880, 9, sheet.texts[3], TableRight);
    addTextLines(job_, 240, 12960, 10, sheet.texts[4], TableRight);
    PB::AddLine(job_, FreeLine(360, 5380, QStringLiteral("番号")));
    PB::AddLine(job_, FreeLine(2160, 5380, QStringLiteral("商     品     名")));
    PB::AddLine(job_, FreeLine(5820, 5380, QStringLiteral("単    価")));
    PB::AddLine(job_, FreeLine(7200, 5380, QStringLiteral("個  数")));
    PB::AddLine(job_, FreeLine(8220, 5380, QStringLiteral("単位")));
    PB::AddLine(job_, FreeLine(9360, 5380, QStringLiteral("金     額")));
    PB::AddLine(job_, QStringLiteral("<BKGRD>"));
    PB::AddLine(job_, QStringLiteral("<LOCATE>0,%1").arg(FirstLineY));
    PB::AddLine(job_, QStringLiteral("<DTPOS>"));
    PB::AddLine(job_, QStringLiteral("<ZOUBUN>%1").arg(TablePitch));
    PB::AddLine(job_, QStringLiteral("<DTCNT>%1").arg(LinesPerPage));
    return true;
}

QVariant QuotationPrint::alpha(int index) {
    const db::Recordset &line = *job_.Data;
    switch (index) {
    case 0: return (job_.PageNo - 1) * LinesPerPage + job_.RowOnPage + 1;
    case 1: {
        const QString name = line.text(QStringLiteral("HinNamae")) + QStringLiteral(" ") + line.text(QStringLiteral("SizNamae"));
        return print::CutToWidth(name, SheetFont, NameSize, NameRight - QuoteNameX);
    }
    // The unit's name within its cell of the table.
    case 2: return print::CutToWidth(line.text(QStringLiteral("TniNamae")), SheetFont, LineSize, UnitRight - QuoteUnitX);
    default: return {};
    }
}

void QuotationPrint::NoTotalAction() {
    if (!job_.LastPage) return;
    PB::SetFontSize(job_, 16);
    PB::SetX(job_, 3600);
    PB::SetY(job_, 11100);
    // The yen sign itself, not the backslash some printer fonts draw as one.
    PB::PutText(job_, QStringLiteral("御 見 積 金 額   ¥ ") +
                          Utility::RightFormat(PB::RunningSum(job_, AmountColumn), QStringLiteral("###,###,### -")).trimmed());
}

void QuotationPrint::BKGRD() {
    print::PrintSurface &out = *job_.Output;
    out.Box(319, 5299, 10801, 10201);
    out.Box(800, 5299, 5520, 10201);
    out.Box(6960, 5299, 7920, 10201);
    out.Line(8880, 5299, 8880, 10201);
    for (int k = 0; k <= LinesPerPage; ++k) out.Line(320, 5700 + TablePitch * k, 10800, 5700 + TablePitch * k);
    out.Box(319, 10800, 10801, 11700);
}

}  // namespace zv::slipprint
