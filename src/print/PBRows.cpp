// The data block of a page: the heading row, the data rows with group
// subtotals, the page footer and the grand total.

#include "platform/db/Recordset.h"
#include "platform/print/PrintSurface.h"
#include "foundation/Values.h"
#include "print/PB.h"
#include "print/PBInternal.h"
#include "print/PrintError.h"

namespace zv::PB {

using print::PrintError;
namespace printerr = print::printerr;

namespace {

bool isNumberKind(const PrintColumn &c) { return c.Kind != QLatin1String("S"); }
bool isCellKind(const PrintColumn &c) { return c.Kind == QLatin1String("P"); }
bool fromOwner(const PrintColumn &c) { return c.Source.contains('@'); }
int ownerIndex(const PrintColumn &c) { return int(Utility::NumCur(c.Source.mid(1)).toLong()); }

QVariant ownerValue(PrintJobState &j, const PrintColumn &c) {
    const QVariant v = detail::owner(j).alpha(ownerIndex(c));
    if (!v.isValid() || v.isNull())
        throw PrintError(printerr::MissingValue,
                         QStringLiteral("列「%1」：alpha(%2) が値を返しませんでした。").arg(c.Heading).arg(ownerIndex(c)));
    return v;
}

bool isNumeric(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::Long: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return v.userType() == qMetaTypeId<Currency>();
    }
}

QString textOf(const QVariant &v) {
    if (v.isNull()) return QString("");
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || v.userType() == qMetaTypeId<Currency>())
        return Currency::fromVariant(v).toString();
    return v.toString();
}

// The value of a number cell: a field's (Null is 0), or the owner's
// answer. None where the cell has no value: a field that is Null, or an
// owner's answer that is no text at all.
QVariant numberValue(PrintJobState &j, const PrintColumn &c, const db::Recordset &data) {
    if (!fromOwner(c)) return data.value(c.Source);
    const QVariant v = ownerValue(j, c);
    return !isNumeric(v) && v.toString().trimmed().isEmpty() ? QVariant() : v;
}

// The amount of a number cell's value: a field's value must be a number;
// the owner's text gives the number it holds.
Currency amountOf(const PrintColumn &c, const QVariant &v) {
    if (fromOwner(c)) return isNumeric(v) ? Currency::fromVariant(v) : Utility::NumCur(v.toString());
    if (v.isNull() || isNumeric(v)) return Currency::fromVariant(v);
    Currency amount;
    if (!Currency::parse(v.toString(), &amount))
        throw PrintError(printerr::TypeMismatch,
                         QStringLiteral("列「%1」：項目「%2」の値「%3」は数値ではありません。").arg(c.Heading, c.Source, v.toString()));
    return amount;
}

// The break field's value of the current row (Null read as 0).
QVariant breakValueOf(const PrintJobState &j, const db::Recordset &data) {
    const QVariant v = data.value(j.BreakField);
    return v.isNull() ? QVariant(0) : v;
}

bool sameGroup(const QVariant &a, const QVariant &b) {
    if (isNumeric(a) && isNumeric(b)) return Currency::fromVariant(a) == Currency::fromVariant(b);
    return textOf(a) == textOf(b);
}

// A text cut to the width of its column at a whole character: the
// characters that do not fit are left out, so the column that follows is
// never written over, and a blank stays before it where the gap between
// the columns is narrower than one.
QString cutToColumn(const PrintJobState &j, const QString &text, const PrintColumn &c) {
    const print::PrintSurface &out = detail::output(j);
    const double room = c.Width + qMin(0.0, c.Gap - out.textWidth(QStringLiteral(" ")));
    qsizetype keep = text.size();
    while (keep > 0 && out.textWidth(text.left(keep)) > room) --keep;
    if (keep > 0 && keep < text.size() && text[keep - 1].isHighSurrogate()) --keep;
    return text.left(keep);
}

// Sums of the totalled number columns, each under its column; the label
// before them shares the place of the first column.
void sumsUnderColumns(PrintJobState &j, const std::array<Currency, SumSlots> &sums) {
    j.X = j.DataX;
    for (int i = 0; i < MaxColumns; ++i) {
        const PrintColumn &c = j.Columns[size_t(i)];
        const int start = j.X;
        if (i < j.ColumnCount && c.Totalled && isNumberKind(c)) PutFigureIn(j, Utility::RightFormat(sums[size_t(i)], c.Format), c.Width);
        j.X = detail::toTwips(start + c.Width + c.Gap);
    }
}

void labelAtDataX(PrintJobState &j, const QString &label) {
    detail::alignLeft(j);
    j.X = j.DataX;
    PutText(j, label);
}

void headingRow(PrintJobState &j) {
    print::PrintSurface &out = detail::output(j);
    j.X = j.DataX;
    for (int i = 0; i < j.ColumnCount; ++i) {
        const PrintColumn &c = j.Columns[size_t(i)];
        const int start = j.X;
        if (isNumberKind(c)) j.X = detail::toTwips(j.X + c.Width - out.textWidth(c.Heading));
        PutText(j, c.Heading);
        j.X = detail::toTwips(start + c.Width + c.Gap);
    }
}

// One character per cell, each cell the column's gap plus a blank wide.
void putCells(PrintJobState &j, const QString &text, const PrintColumn &c, int base, int y) {
    const double cell = c.CharGap + detail::output(j).textWidth(QStringLiteral(" "));
    const qsizetype overflow = qMax<qsizetype>(0, text.size() - c.Format.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        j.X = detail::toTwips(base + double(k - overflow) * cell);
        j.Y = y;
        PutText(j, text.mid(k, 1));
    }
}

// How far right of the first block the block the rows go into stands.
int blockX(const PrintJobState &j) { return j.Block * j.BlockShift; }

void dataRow(PrintJobState &j, db::Recordset &data) {
    print::PrintSurface &out = detail::output(j);
    j.X = j.DataX + blockX(j);
    for (int i = 0; i < j.ColumnCount; ++i) {
        const PrintColumn &c = j.Columns[size_t(i)];
        const int start = j.X;
        const int rowY = j.Y;
        QString text;
        if (isNumberKind(c)) {
            // A cell without a value prints nothing (and adds 0 to the
            // sums), whatever its mask shows for a zero: a row without a
            // quantity shows none with decimal quantities as without, a
            // receipt's row no unit price.
            const QVariant value = numberValue(j, c, data);
            const Currency amount = value.isNull() ? Currency() : amountOf(c, value);
            text = value.isNull() ? QString() : Utility::RightFormat(amount, c.Format);
            if (c.Totalled) AddToSums(j, amount, i);
        } else {
            text = textOf(fromOwner(c) ? ownerValue(j, c) : data.value(c.Source));
        }
        const bool placed = c.X != 0 || c.Y != 0;
        if (placed) {
            j.X = c.X + blockX(j);
            j.Y = detail::toTwips(j.DataY + double(j.Pitch) * j.RowOnPage + c.Y);
        }
        if (!c.FontName.isEmpty()) out.setFontName(c.FontName);
        if (c.FontSize != 0) detail::setSize(j, c.FontSize);
        if (isCellKind(c))
            putCells(j, text, c, placed ? c.X + blockX(j) : start, detail::toTwips(j.DataY + double(j.Pitch) * j.RowOnPage + c.Y));
        else if (isNumberKind(c))
            PutFigureIn(j, text, c.Width);
        else
            PutText(j, placed ? text : cutToColumn(j, text, c));  // a placed column's room is its layout's
        j.X = detail::toTwips(start + c.Width + c.Gap);
        j.Y = rowY;
    }
}

// How far under the rows the lines that close a page reach: the page
// footer (rule, page sum, running sum, rule) unless the owner draws its
// own, and for a grouped list the last page's totals (rule, subtotal,
// rule, grand total, rule).
double closingHeight(const PrintJobState &j) {
    const double footer = j.OwnerFooter ? 0 : detail::RuleStep + 2.0 * j.Pitch;
    if (j.BreakField.isEmpty()) return footer;
    const double totals = 2 * detail::RuleStep + 2.0 * j.Pitch;
    return footer ? footer + detail::RuleStep + totals : totals;
}

// The one rule by which every job breaks its pages: a row goes on the
// page only where all of it stands inside the printable height of the
// paper in use and above the end the layout gives its rows (RowsEnd),
// with what closes the page under it. The row starts
// `ahead` twips below the current line (after a subtotal that comes
// first); a placed column's cell stands at its place in the row's slot,
// the others on the row's line, each a line of its font high, and the
// slots are as far apart as the tallest cell makes them (PutText widens
// the pitch to it). A row reaches down to the foot of its lowest cell.
bool rowFits(const PrintJobState &j, double ahead = 0) {
    int pitch = j.Pitch;
    for (int i = 0; i < j.ColumnCount; ++i) pitch = qMax(pitch, j.Columns[size_t(i)].Height);
    const double top = j.Y + ahead;
    double bottom = j.ColumnCount > 0 ? 0 : top;
    for (int i = 0; i < j.ColumnCount; ++i) {
        const PrintColumn &c = j.Columns[size_t(i)];
        const bool placed = c.X != 0 || c.Y != 0;
        const double cellTop = placed ? j.DataY + double(pitch) * j.RowOnPage + ahead + c.Y : top;
        bottom = qMax(bottom, cellTop + c.Height);
    }
    const double closing = closingHeight(j);
    if (closing > 0) bottom = qMax(bottom, top + pitch + closing);
    const double scale = detail::reducedPrint(j) ? 0.9 : 1.0;
    double end = (detail::output(j).printableHeight() - j.YOffset) / scale;
    if (j.RowsEnd > 0) end = qMin(end, double(j.RowsEnd));
    return bottom <= end;
}

// Whether the next row goes on the page: into the block the rows go into
// now, or else at the top of the page's next block (`firstRowY` where
// the first block's rows began), which the rows then go into.
bool roomForRow(PrintJobState &j, int firstRowY) {
    if (j.RowOnPage < j.RowsPerPage && rowFits(j)) return true;
    if (j.Block + 1 >= j.Blocks) return false;
    ++j.Block;
    j.RowOnPage = 0;
    j.Y = firstRowY;
    return rowFits(j);
}

}  // namespace

void PutFigureIn(PrintJobState &j, const QString &text, int width) {
    print::PrintSurface &out = detail::output(j);
    const double textWidth = out.textWidth(text);
    if (textWidth <= width) {
        PutText(j, text);
        return;
    }
    const int start = j.X, y = j.Y;
    const double points = out.fontSize();
    const double ascent = out.font().ascent();
    out.setFontSize(points * width / textWidth);
    j.X = detail::toTwips(start + width - out.textWidth(text));
    j.Y = detail::toTwips(y + ascent - out.font().ascent());
    PutText(j, text);
    out.setFontSize(points);
    j.Y = y;
}

void MeasureColumns(PrintJobState &j) {
    print::PrintSurface &out = detail::output(j);
    for (int i = 0; i < j.ColumnCount; ++i) {
        PrintColumn &c = j.Columns[size_t(i)];
        if (!c.FontName.isEmpty()) out.setFontName(c.FontName);
        if (c.FontSize != 0) out.setFontSize(detail::reducedPrint(j) ? c.FontSize * 0.9 : c.FontSize);
        double width = 0;
        if (c.Kind == QLatin1String("S"))
            width = Utility::NumCur(c.Format).toDouble() * out.textWidth(QStringLiteral(" "));
        else if (c.Kind == QLatin1String("N"))
            width = out.textWidth(c.Format);
        else
            width = double(c.Format.size()) * c.CharGap + out.textWidth(c.Format);
        c.Width = detail::toTwips(width);
        c.Height = detail::toTwips(out.textHeight());
    }
}

bool PrintRows(PrintJobState &j) {
    j.Y = j.DataY;
    j.Block = 0;
    detail::alignLeft(j);
    headingRow(j);
    j.Y = detail::toTwips(j.Y + j.Pitch);
    if (!j.NoHeadingRule) detail::ruleLine(j);
    const int firstRowY = j.Y;

    db::Recordset &data = *j.Data;
    if (data.eof()) {
        j.RowOnPage = 0;
        PageFooter(j);
        BreakTotals(j, true);
        ++j.PageNo;
        return true;
    }
    do {
        if (!j.BreakField.isEmpty()) {
            const QVariant v = breakValueOf(j, data);
            if (j.BreakValue.isValid() && !sameGroup(v, j.BreakValue)) {
                // A subtotal takes two row slots. A page that has rows and
                // no room left for it and the row after it ends here, and
                // the subtotal opens the next page; a subtotal that fills
                // the page ends it too, so no row is ever printed below
                // the last slot.
                const int before = j.RowOnPage;
                if (before > 0 && (before + 2 > j.RowsPerPage || !rowFits(j, detail::RuleStep + 2.0 * j.Pitch))) break;
                BreakTotals(j, false);
                j.BreakValue = v;
                if (before > 0 && j.RowOnPage >= j.RowsPerPage) break;
            }
            j.BreakValue = v;
        }
        dataRow(j, data);
        j.Y = detail::toTwips(j.Y + j.Pitch);
        ++j.RowOnPage;
        data.moveNext();
    } while (!data.eof() && roomForRow(j, firstRowY));

    j.RowOnPage = 0;
    j.Block = 0;
    const bool finished = data.eof();
    if (finished) {
        j.LastPage = true;
        PageFooter(j);
        BreakTotals(j, true);
    } else {
        PageFooter(j);
    }
    ++j.PageNo;
    return finished;
}

void PageFooter(PrintJobState &j) {
    if (j.OwnerFooter) {
        detail::owner(j).NoTotalAction();
        return;
    }
    detail::ruleLine(j);
    labelAtDataX(j, QStringLiteral("頁計："));
    sumsUnderColumns(j, j.PageSums);
    detail::newLine(j);
    labelAtDataX(j, QStringLiteral("累計："));
    sumsUnderColumns(j, j.RunningSums);
    ClearPageSums(j);
    detail::newLine(j);
    detail::ruleLine(j);
}

void BreakTotals(PrintJobState &j, bool final) {
    if (j.BreakField.isEmpty()) return;
    detail::ruleLine(j);
    labelAtDataX(j, QStringLiteral("小計："));
    sumsUnderColumns(j, j.PageSums);
    ClearPageSums(j);
    j.RowOnPage += 2;
    j.Y = detail::toTwips(j.Y + 2.0 * j.Pitch);
    if (!final) return;
    j.Y = detail::toTwips(j.Y - 2.0 * j.Pitch);
    detail::newLine(j);
    detail::ruleLine(j);
    labelAtDataX(j, QStringLiteral("総計："));
    sumsUnderColumns(j, j.RunningSums);
    detail::newLine(j);
    detail::ruleLine(j);
}

}  // namespace zv::PB
