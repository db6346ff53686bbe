/*
 * Checks the typed inputs of the item totals and turns the rows of a result into window cells, a
 * totals line, a print and an Excel book. checkItemInputs has to pass before itemRequest, which
 * relies on the boxes holding usable figures. Window, print and book each take a row through
 * valuesOf, so a slot number means the same value in all three. The model gets its rows from
 * setTotals, the print needs prepare before alpha is asked for cells, and the book goes through
 * the rows in one read. Session settings choose the tenths and the extended product names.
 */
#include "analysis/ItemTotalsView.h"

#include "foundation/Dates.h"
#include "foundation/Dialogs.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/NumberRefusals.h"
#include "foundation/Values.h"
#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/ListPrint.h"
#include "print/QuantityMask.h"

#include <exception>
#include <memory>
#include <utility>

namespace zv::analysis {

namespace {

// The closing 0 makes a zero amount show as a digit; the totals line, whose whole-number mask has
// none, writes "-" instead.
const QString Whole = QStringLiteral("##,###,##0");

QString number(const Currency &v, const QString &mask) { return Utility::FormatMask(v, mask); }

// A date box's figure, read as every figure box reads its text, once
// dateBoxRefusal took it; 0 for text it refuses.
int boxValue(const QString &text) {
    const std::optional<Currency> v = NumberRefusals::typedFigure(text);
    return v ? int(v->truncated()) : 0;
}

// The partner typed: 0 (every partner) for a blank box; none for text that
// is no whole number.
std::optional<long> partnerOf(const QString &text) {
    // A blank box gives an optional that holds 0, which is not the same as an empty one: callers
    // read 0 as no restriction and an empty optional as wrong text. So "" passes, while "12.5" is
    // refused by the isWhole test below.
    if (NumberRefusals::plainTypedText(text).isEmpty()) return 0;
    const std::optional<Currency> code = NumberRefusals::typedFigure(text);
    if (!code || !code->isWhole()) return std::nullopt;
    return long(code->truncated());
}

QDate endDate(const ItemInputs &in) {
    return Utility2::MonthDayDate(boxValue(in.eNen), boxValue(in.eTuki), boxValue(in.eHi));
}

// The values of a row in column order (the nine value columns).
std::array<Currency, Slots> valuesOf(const ItemRow &r, bool sales, const TaxRounding &rounding) {
    return {r.suu,  r.unitPrice(),           r.amount,  r.counter, r.grossProfit(sales),
            r.rebate, r.rebateProfit(sales), r.stock,   r.tax(rounding)};
}

}  // namespace

QString dateBoxRefusal(InputBox box, const QString &text) {
    // Each box named by its date (the first or the last of the period) and its unit.
    struct Range {
        int low, high;
        const char *box;
        const char *rule;
    };
    // Indexed by the number of the InputBox, so the entries must stay in the order sNen to eHi.
    // InputBox::Partner has no entry and must not be passed in.
    static const Range ranges[] = {
        {1900, 9999, "開始日の「年」", "西暦で入力して下さい。"}, {1, 12, "開始日の「月」", "１から１２を入力して下さい。"},
        {1, 31, "開始日の「日」", "１から３１を入力して下さい。"},   {1900, 9999, "終了日の「年」", "西暦で入力して下さい。"},
        {1, 12, "終了日の「月」", "１から１２を入力して下さい。"},   {1, 31, "終了日の「日」", "１から３１を入力して下さい。"},
    };
    const Range &r = ranges[int(box)];
    const std::optional<Currency> v = NumberRefusals::typedFigure(text);
    // Both ends of the range are allowed, and a fraction is refused even inside it. Month "12"
    // passes, while "13" or "4.5" gives the message. The day is held only to 1 to 31, without
    // regard to the month, so 31 for April passes here.
    if (v && v->isWhole() && Currency(r.low) <= *v && *v <= Currency(r.high)) return {};
    return QString::fromUtf8(r.box) + QStringLiteral("は") + QString::fromUtf8(r.rule);
}

std::optional<BackwardsRange> backwardsRange(const QDate &from, const QDate &to) {
    // A period of a single day is in order. An invalid date gives no answer here, because the two
    // cannot be compared.
    if (!from.isValid() || !to.isValid() || from <= to) return std::nullopt;
    static const char *const parts[] = {"年", "月", "日"};
    // The largest unit that differs decides, since that is where the end falls behind. From
    // 2024/5/10 to 2024/4/20 the years agree and the months do not, so part is 1 and the message
    // names 月, although the day may differ too.
    const int part = from.year() != to.year() ? 0 : from.month() != to.month() ? 1 : 2;
    return BackwardsRange{QStringLiteral("終了日が開始日より前です。終了日の「%1」を直して下さい。").arg(QString::fromUtf8(parts[part])),
                          part};
}

std::optional<InputProblem> checkItemInputs(db::Database &db, const ItemInputs &in, bool sales) {
    // The pairs hold references to the strings of `in`, not copies. Their order decides which box
    // is reported when several are wrong.
    const std::pair<const QString &, InputBox> dates[] = {{in.sNen, InputBox::sNen}, {in.sTuki, InputBox::sTuki},
                                                          {in.sHi, InputBox::sHi},   {in.eNen, InputBox::eNen},
                                                          {in.eTuki, InputBox::eTuki}, {in.eHi, InputBox::eHi}};
    for (const auto &[text, box] : dates)
        if (const QString refusal = dateBoxRefusal(box, text); !refusal.isEmpty()) return InputProblem{refusal, box};
    // Run backwards, the totals would find no line and look like a period
    // without sales.
    const QDate from = Utility2::MonthDayDate(boxValue(in.sNen), boxValue(in.sTuki), boxValue(in.sHi));
    // Compared only after each box has passed, because boxValue turns refused text into 0 and the
    // dates would then mean nothing.
    if (const auto backwards = backwardsRange(from, endDate(in)))
        return InputProblem{backwards->message, InputBox(int(InputBox::eNen) + backwards->endBox)};
    const std::optional<long> partner = partnerOf(in.partner);
    // Code 0 stands for every partner and is not looked up. Any other code is searched among
    // customers or suppliers according to `sales`, and the text "NoMatch" is how the lookup
    // reports that there is none.
    if (!partner || (*partner != 0 && Utility::NameByCode(db, sales ? QStringLiteral("Tor") : QStringLiteral("Sir"), *partner)
                                              .toString() == QLatin1String("NoMatch")))
        return InputProblem{sales ? QStringLiteral("得意先の指定が正しくありません。") : QStringLiteral("仕入先の指定が正しくありません。"),
                            InputBox::Partner};
    return std::nullopt;
}

// Call this only with inputs that checkItemInputs accepted. Partner text that is no whole number
// would fall back to 0 here and ask for every partner, and refused date text would count as 0.
ItemTotalsRequest itemRequest(const ItemInputs &in, bool sales, const Session &session) {
    return {sales, Utility2::MonthDayDate(boxValue(in.sNen), boxValue(in.sTuki), boxValue(in.sHi)), endDate(in),
            partnerOf(in.partner).value_or(0), session.gEigCode, taxRounding(session)};
}

TaxRounding taxRounding(const Session &session) { return {session.gHsuType, session.gHsu, session.company()}; }

QStringList valueHeadings(bool sales) {
    return {QStringLiteral("数量"),
            QStringLiteral("単価"),
            sales ? QStringLiteral("売上額") : QStringLiteral("仕入額"),
            sales ? QStringLiteral("想定仕入額") : QStringLiteral("想定売上額"),
            QStringLiteral("粗利益"),
            QStringLiteral("リベート"),
            QStringLiteral("リ込粗利"),
            QStringLiteral("現在庫"),
            QStringLiteral("消費税")};
}

// These must agree with columns 0 to 3 of ItemTotalsModel::data. With the extended list the second
// heading is empty because that column shows no size code, and the last two name the product's two
// name lines.
QStringList productColumnHeadings(const Settings &settings) {
    if (settings.gExtendedProductList)
        return {QStringLiteral("商品コード"), QString(), QStringLiteral("商品名１"), QStringLiteral("商品名２")};
    return {QStringLiteral("商品コード"), QStringLiteral("サイズコード"), QStringLiteral("商品名"), QStringLiteral("サイズ名")};
}

void ItemTotalsModel::setTotals(ItemTotals totals, const Session &session, bool sales) {
    beginResetModel();
    totals_ = std::move(totals);
    // Rows kept from the previous result have to go, or data would show them under the new one.
    // Clearing unreadable_ lets reading start again after a failure.
    shown_.clear();
    unreadable_ = false;
    // The settings are copied here, so a later change in the session reaches the cells only with
    // the next setTotals.
    rounding_ = taxRounding(session);
    extended_ = session.gExtendedProductList != 0;
    decimals_ = session.gDecimalQuantities != 0;
    sales_ = sales;
    endResetModel();
}

int ItemTotalsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : totals_.rowCount; }

int ItemTotalsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Columns; }

QVariant ItemTotalsModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || unreadable_) return {};
    const ItemRow *row = nullptr;
    try {
        row = shown_.row(totals_, index.row());
    } catch (const std::exception &e) {
        // Set before the signal goes out: a slot that shows a message can cause a repaint, which
        // calls data again. The flag makes that call return at once, so a failed result is
        // reported a single time and not once for each cell.
        unreadable_ = true;
        emit unreadable(unreadableRowsMessage(e));
    }
    if (!row) return {};
    const ItemRow &r = *row;
    switch (index.column()) {
    case 0: return products::shownCode(r.hinCode);
    case 1: return extended_ ? QString() : products::shownCode(r.sizCode);
    case 2: return extended_ ? r.hinNamae.trimmed() : r.hinNamae;
    case 3: return extended_ ? r.hinPNamae : r.sizNamae;
    default: break;
    }
    // The first four columns are product texts, so column 4 is slot 0 (Quantity) and column 12 is
    // slot 8 (Tax).
    const int slot = index.column() - 4;
    const Currency value = valuesOf(r, sales_, rounding_)[size_t(slot)];
    // The tenth is shown only if the session takes decimal quantities. Without that setting the
    // stock falls through to the whole-number mask at the end.
    if (slot == Quantity) return number(value, decimals_ ? QStringLiteral("#,##0.0") : QStringLiteral("###,##0"));
    if (slot == Stock && decimals_) return number(value, QStringLiteral("##,###,##0.0"));
    // With no quantity there is no price for one unit, so a plain 0 stands in its place, without
    // decimals.
    if (slot == UnitPrice) return r.suu.isZero() ? QStringLiteral("0") : number(value, QStringLiteral("##,###,##0.00"));
    return number(value, Whole);
}

QString unreadableRowsMessage(const std::exception &e) {
    return QStringLiteral("集計結果を読めませんでした。「最新の情報に更新」で集計し直して下さい。\n") + QString::fromUtf8(e.what());
}

QStringList totalsTexts(const TotalsLine &totals, bool decimalQuantities) {
    QStringList texts;
    for (int slot = 0; slot < Slots; ++slot) {
        const Currency v = totals[size_t(slot)];
        const QString mask = slot == UnitPrice                          ? QStringLiteral("###,###,##0.00")
                             : slot == Quantity && decimalQuantities ? QStringLiteral("###,###,##0.0")
                                                                      : QStringLiteral("###,###,###");
        // Zero is caught before the mask is applied, as "###,###,###" has no place that forces a
        // digit.
        texts << (v.isZero() ? QStringLiteral("-") : number(v, mask));
    }
    return texts;
}

QString fiscalYearText(const CompanyValues &company, long nendo) {
    if (company.gCalendarMode != 1) return QString::number(nendo) + QStringLiteral(" 年度");
    const int startMonth = company.gFiscalStartMonth;
    // The era is taken from the first day of the fiscal year, and a start month outside 1 to 12
    // counts as April. The month matters in a year when the era changes: 2019 from April is still
    // 平成 31, since 令和 began on 1 May 2019.
    const QDate first(int(nendo), startMonth >= 1 && startMonth <= 12 ? startMonth : 4, 1);
    const QString era = Era::eraLetter(first) == QLatin1String("R") ? QStringLiteral("令和 ") : QStringLiteral("平成 ");
    return era + QString::number(Era::eraYear(first)) + QStringLiteral(" 年度");
}

QString rangeText(const ItemInputs &in) {
    // All six texts go in through one arg call, which fills the places in a single pass. With
    // chained calls, a typed "%" followed by a digit could be taken for a place still to fill.
    return QStringLiteral("＜ %1/%2/%3 ～ %4/%5/%6 ＞")
        .arg(in.sNen.trimmed(), in.sTuki.trimmed(), in.sHi.trimmed(), in.eNen.trimmed(), in.eTuki.trimmed(),
             in.eHi.trimmed());
}

// The session and inputs are kept as copies, but `totals` only by reference, so the result must
// outlive this object. The job made here has no rows or columns until prepare is called.
ItemTotalsPrint::ItemTotalsPrint(const Session &session, const ItemTotals &totals, bool sales,
                                 const ItemInputs &inputs)
    : session_(session), job_(PrintOptions::of(session)), totals_(totals), sales_(sales), inputs_(inputs) {}

LayoutPaper totalsPaper() { return ListPrint::B4Landscape; }

void prepareTotalsJob(PrintJobState &job, const Session &session, PrintOwner *owner, int rows, bool sales,
                      const ItemInputs &inputs, const QVector<TotalsColumn> &columns) {
    // The job runs over a recordset of bare row numbers, not over the item rows themselves. For 3
    // rows the query gives 0, 1 and 2, and stops because 2 + 1 < 3 is false. Each number leads
    // back to its item row through printedRow.
    ListPrint::Begin(job, std::make_shared<db::Recordset>(session.db().openRecordset(
                         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
                                        "SELECT i FROM n"),
                         {rows})),
                     owner, totalsPaper());
    QVector<ListPrint::Column> listColumns;
    for (int i = 0; i < columns.size(); ++i) {
        const TotalsColumn &c = columns[i];
        // The source "@" with a number ties the column to the owner's alpha: the position in
        // `columns` is the index alpha receives.
        listColumns << ListPrint::Column{c.heading, QStringLiteral("@%1").arg(i), c.kind, c.format, c.gap, c.totalled};
    }
    ListPrint::AddColumns(job, listColumns);
    ListPrint::AddTitle(job, sales ? QStringLiteral("商品別売上集計") : QStringLiteral("商品別仕入集計"));
    ListPrint::AddLines(job, {QStringLiteral("<SIZE>12"), QStringLiteral("<FREE>960,240,") + fiscalYearText(session, session.gNendo),
                              QStringLiteral("<SIZE>12"), QStringLiteral("<LOCATE>3600,240"), rangeText(inputs)});
    ListPrint::AddRows(job, 240, 720, 10);
}

// Reads the number from the job's current record, so it is meaningful only while that record is a
// row of the query in prepareTotalsJob.
int printedRow(const PrintJobState &job) { return int(job.Data->integer(QStringLiteral("i"))); }

void ItemTotalsPrint::prepare() {
    const QStringList values = valueHeadings(sales_);
    const QString S = QStringLiteral("S"), N = QStringLiteral("N");
    // A new job replaces the old one, so that repeated calls do not pile up columns and titles.
    // The rows held from an earlier run are dropped with it.
    job_ = PrintJobState(PrintOptions::of(session_));
    printed_.clear();
    // The position of each column here is its case number in alpha, so the two lists must change
    // together. The unit price has no column. Stock is the one figure that is not totalled.
    prepareTotalsJob(job_, session_, this, totals_.rowCount, sales_, inputs_,
                     {{QStringLiteral("商品コード"), S, QStringLiteral("13")},
                      {QStringLiteral("商品名"), S, QStringLiteral("30")},
                      {QStringLiteral("サイズコード"), S, QStringLiteral("13")},
                      {QStringLiteral("サイズ名"), S, QStringLiteral("30")},
                      {values[Quantity], N, print::QuantityMask(QStringLiteral("###,##0"), session_.gDecimalQuantities != 0), 120, true},
                      {values[Amount], N, PrintedSumMask, 120, true},
                      {values[Counter], N, PrintedSumMask, 240, true},
                      {values[GrossProfit], N, PrintedSumMask, 120, true},
                      {values[Rebate], N, PrintedSumMask, 120, true},
                      {QStringLiteral("リ込み粗利"), N, PrintedSumMask, 120, true},
                      {QStringLiteral("在庫"), N, print::QuantityMask(PrintedSumMask, session_.gDecimalQuantities != 0), 120, false},
                      {QStringLiteral("消費税額"), N, PrintedSumMask, 120, true}});
}

// Finds the item row by the number in the current record, then picks the cell by its column in
// prepare. A row that cannot be found gives empty text. Figures are returned as values, not texts,
// and the column's mask formats them.
QVariant ItemTotalsPrint::alpha(int index) {
    const ItemRow *row = printed_.row(totals_, printedRow(job_));
    if (!row) return QString();
    const ItemRow &r = *row;
    const auto v = valuesOf(r, sales_, taxRounding(session_));
    const bool extended = session_.gExtendedProductList != 0;
    switch (index) {
    case 0: return extended ? r.hinNamae.trimmed() : products::shownCode(r.hinCode);
    case 1: return r.hinNamae;
    case 2: return extended ? r.hinPNamae : products::shownCode(r.sizCode);
    case 3: return r.sizNamae;
    case 4: return v[Quantity].toVariant();
    case 5: return v[Amount].toVariant();
    case 6: return v[Counter].toVariant();
    case 7: return v[GrossProfit].toVariant();
    case 8: return v[Rebate].toVariant();
    case 9: return v[RebateProfit].toVariant();
    case 10: return v[Stock].toVariant();
    case 11: return v[Tax].toVariant();
    default: return QString();
    }
}

bool writeItemBook(const Session &session, const ItemTotals &totals, bool sales) {
    std::unique_ptr<Excel::ExportSheet> book;
    bool failed = false;
    Excel::CreateExportSheet(book, failed);
    if (failed) return false;
    const QStringList values = valueHeadings(sales);
    const QStringList headings = QStringList{QStringLiteral("商品コード"), QStringLiteral("商品名"),
                                             QStringLiteral("サイズコード"), QStringLiteral("サイズ名")} +
                                 values +
                                 QStringList{QStringLiteral("部門グループ"), QStringLiteral("部門"),
                                             QStringLiteral("大分類"), QStringLiteral("中分類"), QStringLiteral("小分類")};
    // Row 1 holds the headings: 4 product columns, 9 values and 5 classes make 18. The fixed
    // columns below (5 + slot and 14 + k) depend on these counts.
    for (int c = 0; c < headings.size(); ++c) Excel::SetCellValue(*book, 1, c + 1, headings[c]);
    const bool extended = session.gExtendedProductList != 0;
    const bool decimals = session.gDecimalQuantities != 0;  // quantities shown with their tenth
    const TaxRounding rounding = taxRounding(session);
    long row = 1;
    try {
        totals.read(0, totals.rowCount, [&](const ItemRow &r) {
            // Counted up before writing, so the first item lands on row 2, below the headings.
            ++row;
            const auto v = valuesOf(r, sales, rounding);
            // Excel takes a leading apostrophe as the mark of text, which keeps a code of digits
            // from becoming a number and losing its leading zeros.
            Excel::SetCellValue(*book, row, 1, QStringLiteral("'") + products::shownCode(r.hinCode));
            Excel::SetCellValue(*book, row, 2, extended ? r.hinNamae.trimmed() + r.hinPNamae : r.hinNamae);
            Excel::SetCellValue(*book, row, 3, extended ? QStringLiteral(" ") : QStringLiteral("'") + products::shownCode(r.sizCode));
            Excel::SetCellValue(*book, row, 4, extended ? QStringLiteral(" ") : r.sizNamae);
            for (int slot = 0; slot < Slots; ++slot) {
                // The unit price unrounded: the format only shows it rounded.
                const QVariant value = slot == UnitPrice && !r.suu.isZero()
                                           ? QVariant(r.amount.toDouble() / r.suu.toDouble())
                                           : QVariant::fromValue(v[size_t(slot)]);
                Excel::SetCellValue(*book, row, 5 + slot, value);
                Excel::SetCellFormat(*book, int(row), 5 + slot,
                                     (slot == Quantity || slot == Stock) && decimals ? QStringLiteral("##,###,##0.0")
                                                                                     : QStringLiteral("##,###,###"));
            }
            const long classes[] = {r.bgr, r.bum, r.dai, r.chu, r.sho};
            for (int k = 0; k < 5; ++k) Excel::SetCellValue(*book, row, 14 + k, qlonglong(classes[k]));
        });
    } catch (const std::exception &e) {
        // A read that fails midway leaves a half-filled sheet, so the function returns before
        // saving it.
        Utility::Alert(unreadableRowsMessage(e));
        return false;
    }
    return Excel::SaveExportBook(*book, QStringLiteral("商品別日報"));
}

}  // namespace zv::analysis
