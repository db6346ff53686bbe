/*
 * Collects an export's cells in a map keyed by row and column and writes them out as a workbook in
 * one pass. The setters merge value, format, alignment and font size into one entry per cell, in
 * whatever order they are called. write then sends each value through storedForm, which settles
 * its kind and may supply a format, and measures it with shownWidth. Column widths come last,
 * since they need the widest entry of the whole column.
 */
#include "print/ExcelExportSheet.h"

#include "platform/Cp932.h"
#include "platform/Currency.h"
#include "platform/xlsx/XlsxAddress.h"

#include <QDateTime>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <tuple>
#include <cmath>
#include <vector>

namespace zv::Excel {

namespace {

constexpr double DefaultColumnWidth = 8.43;
constexpr double WidestColumn = 60;
// The most characters a cell of an .xlsx sheet takes. libxlsxwriter refuses a longer text with an
// error, which would make write fail, so asText cuts the text to this length first.
constexpr int LongestText = 32767;

// A value in the form the cell keeps it.
struct Stored {
    enum class Kind { Blank, Text, Number, Boolean };
    Kind kind = Kind::Blank;
    QString text;
    double number = 0;
    QString impliedFormat;  // the format the entry implies when the cell has none

    static Stored asText(const QString &t) { return {Kind::Text, t.left(LongestText), 0, {}}; }
    static Stored asNumber(double n, const QString &format = {}) { return {Kind::Number, {}, n, format}; }
    static Stored asBoolean(bool b) { return {Kind::Boolean, {}, b ? 1.0 : 0.0, {}}; }
};

// Days since 30 December 1899, with the time of day as a fraction: 2004/3/5 15:00 gives 38051.625.
// That base date matches the spreadsheet's own day numbers from 1 March 1900 on.
double serialDay(const QDateTime &when) {
    static const QDate epoch(1899, 12, 30);
    return double(epoch.daysTo(when.date())) + when.time().msecsSinceStartOfDay() / 86400000.0;
}

// A text is kept as text: a figure reaches the sheet as a number, never as
// the text a screen shows it with. A leading "'" (the spreadsheet's mark
// of text) is dropped.
Stored fromText(const QString &raw) {
    // Only one mark goes: "'0012" becomes "0012", while "''x" keeps its second quote.
    return Stored::asText(raw.startsWith(u'\'') ? raw.mid(1) : raw);
}

Stored storedForm(const QVariant &v) {
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Stored::asBoolean(v.toBool());
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Double: case QMetaType::Float:
        return Stored::asNumber(v.toDouble());
    case QMetaType::QDate:
        return Stored::asNumber(serialDay(v.toDate().startOfDay()), QStringLiteral("yyyy/m/d"));
    case QMetaType::QDateTime:
        return Stored::asNumber(serialDay(v.toDateTime()), QStringLiteral("yyyy/m/d h:mm"));
    default:
        break;
    }
    // The id of a type registered by the program is not a compile-time constant, so Currency
    // cannot be a case label above. It must be caught before the toString fallback, or amounts
    // would arrive as text and not sum.
    if (v.typeId() == qMetaTypeId<Currency>())
        return Stored::asNumber(v.value<Currency>().toDouble());
    return fromText(v.toString());
}

// Decimals a number format shows ("#,##0.00" two).
int decimalsOf(const QString &format) {
    const qsizetype dot = format.indexOf(u'.');
    if (dot < 0)
        return 0;
    int n = 0;
    // Counting stops at the first character that is neither "0" nor "#", so "0.0#%" gives 2.
    for (qsizetype i = dot + 1; i < format.size() && (format[i] == u'0' || format[i] == u'#'); ++i)
        ++n;
    return n;
}

// About how many half-width characters the cell shows.
int shownWidth(const Stored &s, const QString &format) {
    switch (s.kind) {
    case Stored::Kind::Blank: return 0;
    case Stored::Kind::Boolean: return 5;
    case Stored::Kind::Text: {
        int widest = 0;
        // The widest line of a text with line breaks counts. Code page 932 takes two bytes for a
        // full-width character and one for a half-width one, so "得意先" measures 6.
        for (const QString &line : s.text.split(u'\n'))
            widest = std::max(widest, cp932::byteLength(line));
        return widest;
    }
    case Stored::Kind::Number: {
        const QString digits = QString::number(std::fabs(s.number), 'f', decimalsOf(format));
        const qsizetype whole = digits.indexOf(u'.') < 0 ? digits.size() : digits.indexOf(u'.');
        const bool grouped = format.contains(u',');
        // Adds the grouping commas and the minus sign, which fabs kept out of digits. For
        // -1234567.5 with "#,##0.00", digits is "1234567.50" (10) and whole is 7, so two commas
        // and the sign make 13.
        return int(digits.size() + (grouped ? (whole - 1) / 3 : 0) + (s.number < 0 ? 1 : 0));
    }
    }
    return 0;
}

}  // namespace

ExportSheet::ExportSheet() = default;
ExportSheet::~ExportSheet() = default;

void ExportSheet::setValue(long row, long column, const QVariant &value) {
    // The check comes before cells_[...] because that access creates the entry. It also keeps
    // write's conversion to the library's zero-based indexes in range.
    if (row < 1 || row > xlsx::MaxRow || column < 1 || column > xlsx::MaxColumn)
        return;
    cells_[{row, column}].value = value;
}

// Works before or after setValue. A cell given a format but no value is written as a blank cell
// that carries the format.
void ExportSheet::setFormat(long row, long column, const QString &format) {
    if (row < 1 || row > xlsx::MaxRow || column < 1 || column > xlsx::MaxColumn)
        return;
    cells_[{row, column}].format = format;
}

void ExportSheet::setAlignRight(long row, long column) {
    if (row < 1 || row > xlsx::MaxRow || column < 1 || column > xlsx::MaxColumn)
        return;
    cells_[{row, column}].alignRight = true;
}

// A size of 0 or less leaves the cell in the book's own font.
void ExportSheet::setFontSize(long row, long column, double points) {
    if (row < 1 || row > xlsx::MaxRow || column < 1 || column > xlsx::MaxColumn)
        return;
    cells_[{row, column}].fontSize = points;
}

void ExportSheet::startBusy(const QString &notice) {
    busy_ = std::make_unique<BusyNotice>(notice);
}

void ExportSheet::endBusy() {
    busy_.reset();
}

bool ExportSheet::write(const QString &path, QString *error) const {
    // The library keeps the book in memory and produces the file in workbook_close, so a path that
    // cannot be written is reported there, not here.
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book) {
        *error = QStringLiteral("ブックを作れません。");
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    // One format object for each combination of code, alignment and size, shared by the cells that
    // look alike. The formats belong to the book and go with it.
    std::map<std::tuple<QString, bool, double>, lxw_format *> formats;
    auto formatFor = [&](const QString &code, bool right, double size) -> lxw_format * {
        if (code.isEmpty() && !right && size <= 0)
            return nullptr;
        // A reference into the map: a new combination starts as null, and the format made below is
        // stored through it for the next cell.
        lxw_format *&f = formats[{code, right, size}];
        if (!f) {
            f = workbook_add_format(book);
            if (!code.isEmpty())
                format_set_num_format(f, code.toUtf8().constData());
            if (right)
                format_set_align(f, LXW_ALIGN_RIGHT);
            if (size > 0)
                format_set_font_size(f, size);
        }
        return f;
    };

    std::map<long, int> widest;
    lxw_error failure = LXW_NO_ERROR;
    for (const auto &[at, cell] : cells_) {
        const lxw_row_t row = lxw_row_t(at.first - 1);
        const lxw_col_t column = lxw_col_t(at.second - 1);
        const Stored s = storedForm(cell.value);
        // The cell's own format wins over the one its value implies.
        const QString code = cell.format.isEmpty() ? s.impliedFormat : cell.format;
        lxw_format *format = formatFor(code, cell.alignRight, cell.fontSize);
        lxw_error e = LXW_NO_ERROR;
        switch (s.kind) {
        case Stored::Kind::Blank:
            e = worksheet_write_blank(sheet, row, column, format);
            break;
        case Stored::Kind::Text:
            e = worksheet_write_string(sheet, row, column, s.text.toUtf8().constData(), format);
            break;
        case Stored::Kind::Number:
            e = worksheet_write_number(sheet, row, column, s.number, format);
            break;
        case Stored::Kind::Boolean:
            e = worksheet_write_boolean(sheet, row, column, int(s.number), format);
            break;
        }
        // The first error is the one reported. The loop goes on instead of returning, because the
        // book still has to be closed to be released.
        if (e != LXW_NO_ERROR && failure == LXW_NO_ERROR)
            failure = e;
        widest[at.second] = std::max(widest[at.second], shownWidth(s, code));
    }
    for (const auto &[column, width] : widest) {
        // Two characters of room, at most 60 in all, and columns are only ever widened: a width of
        // 6 gives 8 and keeps the default, 7 gives 9 and is set, 70 is held at 60.
        const double w = std::min(WidestColumn, width + 2.0);
        if (w > DefaultColumnWidth)
            worksheet_set_column(sheet, lxw_col_t(column - 1), lxw_col_t(column - 1), w, nullptr);
    }
    // Frees the book with its sheet and formats, on failure too, so none of them may be used after
    // this.
    const lxw_error closed = workbook_close(book);
    if (failure == LXW_NO_ERROR)
        failure = closed;
    if (failure != LXW_NO_ERROR) {
        *error = QString::fromUtf8(lxw_strerror(failure));
        return false;
    }
    return true;
}

}  // namespace zv::Excel
