/*
 * Turns partner records into the line scripts that print envelopes and label sheets.
 * RangeAddresses reads the records; ContactLine and NameLines arrange the addressee, PostalBox and
 * BarcodeNumber the postal figures. EnvelopeLines then gives one complete script per envelope,
 * while LabelSheet gathers labels until a sheet is full and hands it to its callback. Font and
 * size commands hold for the lines after them, so their order in a script matters.
 */
#include "masters/partners/AddressLabels.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageGeometry.h"
#include "print/TextFit.h"
#include "print/dialog.h"

#include <QHash>

namespace zv::atena {

namespace {

const QString Area = QStringLiteral("<AREA>14400,16800");
const QString Font = QStringLiteral("<FONT>ＭＳ 明朝");
const QString Publish = QStringLiteral("<PUBLISH>");
const QString TwoBlanks = QStringLiteral("  ");

// The text is appended after the arg calls, so a "%1" inside an address prints as typed.
QString free(int x, int y, const QString &text) { return QStringLiteral("<FREE>%1,%2,").arg(x).arg(y) + text; }

// Adds a text at (x, y) in the largest size from `points` down to
// `smallest` that ends within `room` twips, cut in the smallest where none
// does (a name line only in its name: print::ShrinkToWidth); the size
// goes back to `points` after it.
void addFitted(QStringList &lines, int x, int y, const print::LineText &text, int points, double room,
               int smallest) {
    const print::FittedText fitted = print::ShrinkToWidth(text, QStringLiteral("ＭＳ 明朝"), points, room, smallest);
    if (fitted.points != points) lines << QStringLiteral("<SIZE>%1").arg(fitted.points);
    lines << free(x, y, fitted.text);
    if (fitted.points != points) lines << QStringLiteral("<SIZE>%1").arg(points);
}

// The width of the printable area of a paper on the printer chosen.
double printableWidth(const LayoutPaper &paper) {
    return print::PageGeometry::forPaper(dialog::CurrentPrinter(), paper.paper, paper.orientation).printableWidth();
}

// A label's texts keep as far off its right edge as off its left.
constexpr int LabelWidth = 5040, LabelMargin = 240;

QString paint(int x, int y, const QString &picture) {
    return QStringLiteral("<PAINT>False,False,%1,%2,").arg(x).arg(y) + picture;
}

// Only ASCII digits count; QChar::isDigit would also accept full-width ones.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Full-width digits as half-width ones.
QChar narrowDigit(QChar c) {
    // Full-width 5 is U+FF15; less 0xFEE0 that is 0x35, the ASCII "5".
    const char16_t u = c.unicode();
    return u >= 0xFF10 && u <= 0xFF19 ? QChar(char16_t(u - 0xFEE0)) : c;
}

// The postal line only for a code as it must be printed.
void addPostal(QStringList &lines, int x, int y, const QString &postal) {
    if (IsPostalBox(postal)) lines << free(x, y, postal);
}

QString contactField(const QString &table) {
    if (table == QLatin1String("Nou")) return QStringLiteral("Ntantou");
    if (table == QLatin1String("Sir")) return QStringLiteral("sTantou");
    return QStringLiteral("Ttantou");
}

}  // namespace

// Reads the partners with codes from `from` to `to`, both included, in code order. torCode narrows
// the result only for "Nou"; a table name other than "Nou" or "Sir" reads Tor, so the caller's
// text never enters the SQL.
QVector<PartnerAddress> RangeAddresses(db::Database &db, const QString &table, long torCode, long from, long to) {
    // Titles are loaded once and looked up per row, which saves a query for each partner. A code
    // without a title gives an empty one.
    QHash<qint64, QString> titles;
    db.forEachRow(QStringLiteral("SELECT Code, Namae FROM Chi"), {},
                  [&](const db::Recordset &r) { titles.insert(r.valueAt(0).toLongLong(), r.valueAt(1).toString().trimmed()); });
    const bool destinations = table == QLatin1String("Nou");
    QString sql = QStringLiteral("SELECT Code, Namae, Tenmei, Yubin, Addr1, Addr2, KeishoCode, ChiCode, %1 FROM %2 "
                                 "WHERE Code >= ? AND Code <= ?")
                      .arg(contactField(table), destinations ? QStringLiteral("Nou")
                                                : table == QLatin1String("Sir") ? QStringLiteral("Sir")
                                                                                : QStringLiteral("Tor"));
    QVariantList params{qlonglong(from), qlonglong(to)};
    if (destinations) {
        sql += QStringLiteral(" AND TorCode = ?");
        params << qlonglong(torCode);
    }
    QVector<PartnerAddress> out;
    db.forEachRow(sql + QStringLiteral(" ORDER BY Code"), params, [&](const db::Recordset &r) {
        PartnerAddress a;
        // The values are read by position, so the SELECT list and these indexes must change
        // together.
        a.code = long(r.valueAt(0).toLongLong());
        a.namae = r.valueAt(1).toString();
        a.tenmei = r.valueAt(2).toString();
        a.yubin = r.valueAt(3).toString().trimmed();
        a.addr1 = r.valueAt(4).toString().trimmed();
        a.addr2 = r.valueAt(5).toString().trimmed();
        a.keishoCode = r.valueAt(6).toInt();
        a.title = titles.value(r.valueAt(7).toLongLong());
        a.contact = r.valueAt(8).toString();
        out << a;
    });
    return out;
}

QString ContactLine(const QString &title, const QString &contact, const QString &honorific) {
    // Without a contact the whole line is empty, so a title or honorific never stands alone. With
    // no title, the outer trim removes the two leading blanks.
    if (contact.trimmed().isEmpty()) return {};
    return (title.trimmed() + TwoBlanks + contact.trimmed() + TwoBlanks + honorific).trimmed();
}

// Places the honorific once. A contact line is taken to carry its own, as ContactLine builds it,
// so only names without a contact get one here. With all three lines filled, or the first empty,
// the texts are only trimmed.
std::array<QString, 3> NameLines(const QString &namae, const QString &tenmei, const QString &contactLine,
                                 const QString &honorific, Paper paper) {
    std::array<QString, 3> n{namae.trimmed(), tenmei.trimmed(), contactLine.trimmed()};
    if (!n[0].isEmpty() && n[1].isEmpty() && !n[2].isEmpty()) {
        // The contact moves up to close the gap of the missing second line.
        n[1] = n[2];
        n[2].clear();
    } else if (!n[0].isEmpty() && n[1].isEmpty() && n[2].isEmpty()) {
        n[0] = n[0] + TwoBlanks + honorific;
    } else if (!n[0].isEmpty() && !n[1].isEmpty() && n[2].isEmpty()) {
        // Labels keep the two names on separate lines with the honorific on the second; envelopes
        // join them into the first.
        if (paper == Paper::Labels) {
            n[1] = n[1] + TwoBlanks + honorific;
        } else {
            n[0] = n[0] + TwoBlanks + n[1] + TwoBlanks + honorific;
            n[1].clear();
        }
    }
    // An empty honorific would otherwise leave two blanks at the end.
    for (QString &line : n) line = line.trimmed();
    return n;
}

// Keeps the runs of digits, joined by single hyphens: "本町1丁目２番3号" gives "1-2-3". 丁 after the 1
// adds a hyphen and 目 adds none, as afterDigit is already false; the hyphen from 号 is chopped.
// Text before the first digit leaves nothing.
QString AddressNumberPart(const QString &address) {
    QString out;
    bool afterDigit = false;
    for (const QChar raw : address.trimmed()) {
        const QChar c = narrowDigit(raw);
        if (isDigit(c)) {
            out += c;
            afterDigit = true;
        } else if (afterDigit) {
            out += QLatin1Char('-');
            afterDigit = false;
        }
    }
    if (out.endsWith(QLatin1Char('-'))) out.chop(1);
    return out;
}

// "1234567" becomes "〒123-4567"; anything but seven ASCII digits gives an empty string.
QString PostalBox(const QString &digits) {
    if (digits.size() != 7 || !std::all_of(digits.begin(), digits.end(), isDigit)) return {};
    return QStringLiteral("〒") + digits.left(3) + QLatin1Char('-') + digits.mid(3);
}

bool IsPostalBox(const QString &text) {
    // Takes the mark and hyphen out again and lets PostalBox judge the seven characters left, so
    // both functions keep one rule.
    return text.size() == 9 && text.startsWith(QStringLiteral("〒")) && text.at(4) == QLatin1Char('-') &&
           !PostalBox(text.mid(1, 3) + text.mid(5)).isEmpty();
}

QString BarcodeNumber(const QString &digits, const QString &addr1, const QString &addr2) {
    return digits + AddressNumberPart(addr1 + addr2);
}

LayoutPaper PaperOf(Paper paper) {
    constexpr int Chou3 = 73, Kaku2 = 71;  // the envelopes' paper numbers
    switch (paper) {
    case Paper::BusinessEnvelope: return {Chou3, LayoutPaper::Landscape};
    case Paper::SecondEnvelope: return {Kaku2, LayoutPaper::Landscape};
    case Paper::Labels: break;
    }
    // Labels leave the switch by break and get A4 portrait here, as would any value without a
    // case.
    return {LayoutPaper::A4, LayoutPaper::Portrait};
}

QStringList EnvelopeLines(Paper paper, const AddressBoxes &a, const QString &barcodePicture) {
    const int x0 = paper == Paper::SecondEnvelope ? 4800 : 720;
    const int y0 = 240;
    QStringList lines{Area, paint(x0, y0 + 2760, barcodePicture), Font, QStringLiteral("<SIZE>12")};
    addPostal(lines, x0 + 240, y0 + 720, a.postal);
    // The room runs from the texts' left edge to the right end of the printable area, so it
    // depends on the printer chosen at the time.
    const double room = printableWidth(PaperOf(paper)) - (x0 + 480);
    addFitted(lines, x0 + 480, y0 + 960, a.addr1, 12, room, print::SmallestSize(12));
    addFitted(lines, x0 + 480, y0 + 1200, a.addr2, 12, room, print::SmallestSize(12));
    // addFitted puts the size back after a shrunk line, so this one command holds for all three
    // names.
    lines << QStringLiteral("<SIZE>16");
    for (int i = 0; i < 3; ++i)
        addFitted(lines, x0 + 480, y0 + 1560 + 360 * i, print::TypedAddressee(a.names[i]), 16, room, print::SmallestSize(16));
    lines << Publish;
    return lines;
}

LabelSheet::LabelSheet(QString barcodePicture, PutOut putOut)
    : picture_(std::move(barcodePicture)), putOut_(std::move(putOut)) {}

// last_ is the position filled last, -1 for an empty sheet. Positions run left to right, then
// down: position 3 lies at x = 1440 + 5040 = 6480, y = 1440 + 2400 = 3840. Zero copies add
// nothing.
void LabelSheet::place(const AddressBoxes &a, int copies) {
    for (int copy = 0; copy < copies; ++copy) {
        if (last_ < 0) lines_ = QStringList{Area};
        const int p = ++last_;
        const int x = 1440 + LabelWidth * (p % 2);
        const int y = 1440 + 2400 * (p / 2);
        lines_ << Font << QStringLiteral("<SIZE>10");
        addPostal(lines_, x, y, a.postal);
        const double room = LabelWidth - 2 * LabelMargin;
        addFitted(lines_, x + LabelMargin, y + 240, a.addr1, 10, room, print::SmallestSize(10));
        addFitted(lines_, x + LabelMargin, y + 480, a.addr2, 10, room, print::SmallestSize(10));
        // A label's name lines shrink as far as they must: never cut.
        for (int i = 0; i < 3; ++i) addFitted(lines_, x + LabelMargin, y + 720 + 240 * i, a.names[i], 10, room, 1);
        lines_ << paint(x, y + 1440, picture_);
        // A full sheet goes out at once, even between two copies of one address. A partly filled
        // one stays in lines_ until putOut is called for it.
        if (last_ == Positions - 1) putOut();
    }
}

void LabelSheet::putOut() {
    // With nothing gathered no blank sheet is sent, so a closing call right after a full sheet
    // does nothing.
    if (last_ < 0) return;
    lines_ << Publish;
    last_ = -1;
    // The sheet is emptied before the callback runs, so a callback that throws leaves no old
    // labels behind for the next sheet.
    const QStringList sheet = std::exchange(lines_, {});
    putOut_(sheet);
}

}  // namespace zv::atena
