/*
 * Takes a stock count for one product and size and stores it, and on request clears the office's
 * counts or posts them for a date. Keys arrive through eventFilter, which runs the lookups; a
 * lookup that settles on one size ends in ShowStock, which records the codes whose stock is on
 * screen. Confirm stores a count only while the boxes still hold those codes, so a lookup has to
 * come before it. The typed date serves the posting alone: counts are stored under the month code
 * fixed when the screen was built.
 */
#include "stock/SingleTana_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/Dates.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/NumberRefusals.h"
#include "foundation/Values.h"
#include "ledgers/engine/SetComponents.h"
#include "masters/products/HinFnd_frm.h"
#include "platform/db/DbError.h"
#include "shell/DispatchRegistry.h"
#include "stock/StockQueries.h"
#include "stock/Stocktaking.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>

namespace zv::stock {

namespace {


// A count as typed: digits with an optional sign, decimals and thousands
// separators; nothing else.
// A count typed, read as every figure box reads its text; a blank box
// holds none.
bool readCount(const QString &text, Currency *count) {
    // count is written only when a figure was read; on false the caller's value stays as it was.
    const std::optional<Currency> typed = NumberRefusals::typedFigure(text);
    if (typed) *count = *typed;
    return typed.has_value();
}

// The year, month and day of the count's date as typed; none where a box
// is empty or holds no whole number.
std::optional<std::array<int, 3>> typedDate(QLineEdit *const *boxes) {
    // The parts are not held against the calendar here: 2024, 13, 45 comes back as it stands, and
    // the callers test the date they make of it.
    std::array<int, 3> parts{};
    for (int i = 0; i < 3; ++i) {
        const std::optional<long> part = FigureBox::readWhole(boxes[i]);
        // The blank box is tested apart from readWhole, so that an emptied box refuses the whole
        // date whatever number it reads as.
        if (!part || boxes[i]->text().trimmed().isEmpty()) return std::nullopt;
        parts[size_t(i)] = int(*part);
    }
    return parts;
}

// Bounds the count on both sides: 999,999,999 and -999,999,999 are still taken, anything beyond
// them is refused.
const Currency LargestCount(999999999);

}  // namespace

// entryGetudo_ is worked out once, from the day the screen is built. ShowStock reads the book
// stock and Confirm stores the count under this same month code, whatever date stands in the
// boxes.
SingleTana_frm::SingleTana_frm(const Session &session, QWidget *parent)
    : QWidget(parent), session_(session),
      entryGetudo_(Stocktaking::EntryGetudo(QDate::currentDate(), session_.gCompanySime)) {
    setObjectName(QStringLiteral("SingleTana_frm"));
    setWindowTitle(QStringLiteral("単品棚卸入力"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("単品棚卸入力"), this), 0, 0, 1, 6);
    const char *const dateLabels[] = {"年", "月", "日"};
    for (int i = 0; i < 3; ++i) {
        ebox[i] = new QLineEdit(this);
        ebox[i]->setMaximumWidth(70);
        // Each box and its caption take two columns: year 0 and 1, month 2 and 3, day 4 and 5,
        // which makes the six columns the title spans.
        grid->addWidget(ebox[i], 1, i * 2);
        grid->addWidget(new QLabel(QString::fromUtf8(dateLabels[i]), this), 1, i * 2 + 1);
    }
    const auto row = [&](int at, const QString &caption, QWidget *w) {
        grid->addWidget(new QLabel(caption, this), at, 0);
        grid->addWidget(w, at, 1, 1, 5);
    };
    eHinCode = new QLineEdit(this);
    dHinNamae = new QLabel(this);
    eSizCode = new QLineEdit(this);
    dSizNamae = new QLabel(this);
    dZsuu = new QLabel(this);
    dZsuu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dTsuu = new QLineEdit(this);
    dTsuu->setAlignment(Qt::AlignRight);
    Kakunin = new QPushButton(QStringLiteral("確認"), this);
    row(2, QStringLiteral("商品コード"), eHinCode);
    row(3, QStringLiteral("商   品   名"), dHinNamae);
    row(4, QStringLiteral("サイズコード"), eSizCode);
    row(5, QStringLiteral("サ イ ズ  名"), dSizNamae);
    row(6, QStringLiteral("現在庫数"), dZsuu);
    row(7, QStringLiteral("棚卸数"), dTsuu);
    grid->addWidget(Kakunin, 8, 1, 1, 2);
    Command[0] = new QPushButton(QStringLiteral("初期化(F7)"), this);
    Command[1] = new QPushButton(QStringLiteral("転記(F8)"), this);
    grid->addWidget(Command[0], 9, 1, 1, 2);
    grid->addWidget(Command[1], 9, 3, 1, 2);
    connect(Kakunin, &QPushButton::clicked, this, [this] { Confirm(); });
    for (int i = 0; i < 2; ++i) connect(Command[i], &QPushButton::clicked, this, [this, i] { Command_Click(i); });
    // A key press goes to the widget with the focus, so each box and button carries the filter;
    // one left out would not answer F7, F8 or Escape.
    for (QWidget *w : std::initializer_list<QWidget *>{ebox[0], ebox[1], ebox[2], eHinCode, eSizCode, dTsuu, Kakunin,
                                                       Command[0], Command[1]})
        w->installEventFilter(this);
    for (int i = 0; i < 3; ++i) FigureBox::declare(ebox[i], QStringLiteral("棚卸日（%1）").arg(QString::fromUtf8(dateLabels[i])));
    // The two code boxes are not declared as figure boxes: their text is read as codes, through
    // hinCode() and sizCode().
    FigureBox::declare(dTsuu, QStringLiteral("棚卸数"));
    ClearEntry();
}

// Puts today's date, empty codes and a zero count in place. The shown codes are forgotten together
// with the boxes, which keeps the rule that a count is stored only for codes ShowStock has shown.
// Confirm restores the typed date afterwards.
void SingleTana_frm::ClearEntry() {
    const QDate today = QDate::currentDate();
    ebox[0]->setText(today.toString(QStringLiteral("yyyy")));
    ebox[1]->setText(today.toString(QStringLiteral("MM")));
    ebox[2]->setText(today.toString(QStringLiteral("dd")));
    for (QLineEdit *box : {eHinCode, eSizCode}) box->clear();
    dHinNamae->clear();
    dSizNamae->clear();
    shownHin_.clear();
    shownSiz_.clear();
    dZsuu->setText(QStringLiteral("0"));
    dTsuu->setText(QStringLiteral("0"));
}

// Queries, the stored count and the comparison in Confirm use these padded forms, not the raw text
// of the boxes, which the lookups rewrite with ShownCode.
QString SingleTana_frm::hinCode() const { return Utility::PaddedCode13(eHinCode->text()); }
QString SingleTana_frm::sizCode() const { return Utility::PaddedCode13(eSizCode->text()); }

// Runs when the day box loses the focus and writes the date back as MonthDayDate understood it. A
// date that is incomplete or impossible stays as typed and is refused only when posting. Numbers
// are written without leading zeros, so the 03 ClearEntry put in the month box becomes 3.
void SingleTana_frm::normaliseDate() {
    const std::optional<std::array<int, 3>> typed = typedDate(ebox);
    if (!typed) return;
    const QDate d = Utility2::MonthDayDate((*typed)[0], (*typed)[1], (*typed)[2]);
    if (!d.isValid()) return;
    ebox[0]->setText(QString::number(d.year()));
    ebox[1]->setText(QString::number(d.month()));
    ebox[2]->setText(QString::number(d.day()));
}

// An unknown code changes nothing on screen. A product with one size gets that size filled in and
// its stock shown at once; with several, the size box is emptied and takes the focus, and
// LookupSize carries on from there; with none, only the product's code and name are shown.
void SingleTana_frm::LookupProduct() {
    const auto hin = StockQueries::product(session_.db(), hinCode());
    if (!hin) return;
    eHinCode->setText(Utility::ShownCode(hin->code));
    dHinNamae->setText(hin->name);
    const QVector<StockQueries::CodeName> sizes = StockQueries::sizesOf(session_.db(), hinCode());
    if (sizes.size() == 1) {
        eSizCode->setText(Utility::ShownCode(sizes[0].code));
        dSizNamae->setText(sizes[0].name);
        ShowStock();
    } else if (sizes.size() > 1) {
        eSizCode->clear();
        dSizNamae->clear();
        eSizCode->setFocus();
    }
}

// Both codes have to match. If they do not, the screen stays as it was, shownHin_ and shownSiz_
// included, so the codes in the boxes do not pass as shown.
void SingleTana_frm::LookupSize() {
    const auto siz = StockQueries::size(session_.db(), hinCode(), sizCode());
    if (!siz) return;
    dHinNamae->setText(siz->hinName);
    dSizNamae->setText(siz->sizName);
    eSizCode->setText(Utility::ShownCode(siz->sizCode));
    eHinCode->setText(Utility::ShownCode(siz->hinCode));
    ShowStock();
}

// The shown codes are emptied first and set only near the end, so that the early return for a
// product without stock keeping leaves no pair recorded as shown.
void SingleTana_frm::ShowStock() {
    shownHin_.clear();
    shownSiz_.clear();
    if (StockQueries::stockNotKept(session_.db(), hinCode())) {
        Utility::Alert(QStringLiteral("これは在庫管理を行わない商品です"));
        eHinCode->setFocus();
        eHinCode->selectAll();
        return;
    }
    // A set shows words in place of a figure, but its codes are recorded as shown below like any
    // other's.
    if (ledgers::SetComponents::IsSet(session_.db(), {hinCode(), sizCode()})) {
        dZsuu->setText(QStringLiteral("セット商品"));
    } else {
        // Where the query finds no stock for this month code the label is left blank, which keeps
        // that case apart from a stock of zero.
        const QVariant zan = StockQueries::bookStock(session_.db(), session_.gEigCode, hinCode(), sizCode(), entryGetudo_);
        dZsuu->setText(zan.isValid() ? Utility::TrimStr(Currency::fromVariant(zan)) : QStringLiteral(" "));
    }
    shownHin_ = hinCode();
    shownSiz_ = sizCode();
    dTsuu->setFocus();
    // With the whole text selected, the first digit typed replaces the 0 that ClearEntry put
    // there.
    dTsuu->selectAll();
}

// The tests go from the figure boxes to the product and size, then to the count, and last to
// whether the codes are the ones shown. Nothing is written until the last has passed, and a
// refused count stays in its box.
bool SingleTana_frm::Confirm() {
    if (!FigureBox::takeAll(this)) return false;
    if (!StockQueries::sizeExists(session_.db(), hinCode(), sizCode())) {
        Utility::Alert(QStringLiteral("商品とサイズを確認してください。"));
        eHinCode->setFocus();
        return false;
    }
    if (StockQueries::stockNotKept(session_.db(), hinCode())) {
        Utility::Alert(QStringLiteral("これは在庫管理を行わない商品です"));
        eHinCode->setFocus();
        eHinCode->selectAll();
        return false;
    }
    Currency count;
    if (!readCount(dTsuu->text(), &count)) {
        Utility::Alert(QStringLiteral("棚卸数は数字で入力してください。"));
        dTsuu->setFocus();
        dTsuu->selectAll();
        return false;
    }
    // The stock lists and the ledger show a stock in nine figures.
    if (count > LargestCount || count < -LargestCount) {
        Utility::Alert(QStringLiteral("棚卸数は999,999,999までで入力してください。"));
        dTsuu->setFocus();
        dTsuu->selectAll();
        return false;
    }
    // Codes typed over the ones shown and confirmed at once: the name and
    // stock shown are another item's. They are looked up as Enter would,
    // and the count is stored when confirmed again.
    if (hinCode() != shownHin_ || sizCode() != shownSiz_) {
        // When the pair is found, ShowStock records it as shown, so a second press with the same
        // codes passes the test above. The typed count is left in its box meanwhile.
        LookupSize();
        return false;
    }
    const QString counted[2] = {hinCode(), sizCode()};
    Stocktaking::StoreCount(session_.db(), session_.gEigCode, counted[0], counted[1], count, entryGetudo_,
                            Stocktaking::Mode::Replace);
    // Copied before ClearEntry resets the boxes: countConfirmed is given the count as typed, not
    // as read, and the date goes back so that a run of counts keeps it.
    const QString typed = dTsuu->text();
    const QString date[3] = {ebox[0]->text(), ebox[1]->text(), ebox[2]->text()};
    ClearEntry();
    for (int i = 0; i < 3; ++i) ebox[i]->setText(date[i]);
    eHinCode->setFocus();
    // Without a receiver the screen stays open with the focus on the product box, ready for the
    // next count.
    if (countConfirmed) {
        countConfirmed(counted[0], counted[1], typed);
        hide();
    }
    return true;
}

void SingleTana_frm::MultiInput() {
    // The focus is set before the lookup because the lookup may move it on, to the count or back
    // to the product. If the size is not found, it stays here.
    eSizCode->setFocus();
    LookupSize();
}

// Index 0 clears the office's counts once the user agrees; the other button posts them. Posting
// passes the figure boxes, the question, the date and the fiscal period in turn, and each refusal
// after the question says that nothing was posted.
void SingleTana_frm::Command_Click(int index) {
    if (index == 0) {
        if (Utility::ConfirmRisky(QStringLiteral("初期化します。"), QStringLiteral("はい"), QStringLiteral("いいえ")))
            Stocktaking::ClearCounts(session_.db(), session_.gEigCode);
        return;
    }
    if (!FigureBox::takeAll(this)) return;
    if (!Utility::Confirm(QStringLiteral("転記します。"), QStringLiteral("はい"), QStringLiteral("いいえ"))) return;
    const std::optional<std::array<int, 3>> typed = typedDate(ebox);
    // Parts that make no calendar date, such as 2023, 2, 30, give an invalid QDate, so they take
    // the same path as a missing part.
    const QDate countDate = typed ? QDate((*typed)[0], (*typed)[1], (*typed)[2]) : QDate();
    if (!countDate.isValid()) {
        // The year, else the month, else the day (one the month has not).
        const auto number = [](const QLineEdit *box, int low, int high) {
            const std::optional<long> n = FigureBox::readWhole(box);
            return n && !box->text().trimmed().isEmpty() && *n >= low && *n <= high;
        };
        // Picks the box to send the user to. For 2023, 2, 30 the year and month are in range, so
        // part is 2, the day; for 2023, 13, 5 it is 1, the month.
        const int part = !number(ebox[0], 1, 9999) ? 0 : !number(ebox[1], 1, 12) ? 1 : 2;
        static const char *const parts[] = {"年", "月", "日"};
        Utility::RefuseBox(ebox[part], QStringLiteral("棚卸日の「%1」を確認してください。\n転記していません。")
                                           .arg(QString::fromUtf8(parts[part])));
        return;
    }
    // A day outside the year's period would be posted into the month of
    // the same number of this year, corrected by lines of another year.
    const QDate periodStart = QDate::fromString(session_.gFiscalStartDate, QStringLiteral("yyyy/MM/dd"));
    const QDate periodEnd = QDate::fromString(session_.gFiscalEndDate, QStringLiteral("yyyy/MM/dd"));
    // The first and the last day of the period are both accepted.
    if (countDate < periodStart || countDate > periodEnd) {
        Utility::Alert(QStringLiteral("棚卸日は今期（%1～%2）の日付を入力してください。\n転記していません。")
                           .arg(session_.gFiscalStartDate, session_.gFiscalEndDate));
        ebox[0]->setFocus();
        ebox[0]->selectAll();
        return;
    }
    bool started = false;
    // The callback below runs processEvents, which lets waiting keys and clicks through during the
    // posting. Were the screen not disabled, another F8 could start a second posting inside this
    // one.
    setEnabled(false);
    try {
        Stocktaking::Post(session_, session_.gEigCode, countDate,
                          countDate.month(), [&started](const QString &text) {
            // The first text opens the message and later ones replace its wording; processEvents
            // then lets it be drawn while the posting goes on.
            if (started) Utility::UpdateMessage(text);
            else Utility::ShowMessage(text);
            started = true;
            QApplication::processEvents();
        });
    } catch (const db::DbError &e) {
        // The progress message goes and the screen is enabled before the alert, so that the user
        // returns to a working screen with the date still in its boxes.
        Utility::HideMessage();
        setEnabled(true);
        Utility::Alert(QStringLiteral("エラー：%1%2\n転記していません。").arg(e.number()).arg(e.description()));
        return;
    }
    Utility::HideMessage();
    setEnabled(true);
}

// Returning true keeps a key from the widget; returning false lets the widget have it, which is
// how digits reach the boxes. Tab is taken as Enter and Backtab as Up, so both follow this
// screen's order and its lookups rather than Qt's tab order. Leaving the day box only triggers
// normaliseDate; the event itself still goes on.
bool SingleTana_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut && watched == ebox[2]) normaliseDate();
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Tab) key = Qt::Key_Return;
    if (key == Qt::Key_Backtab) key = Qt::Key_Up;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const auto to = [](QWidget *w) {
        w->setFocus();
        if (auto *box = qobject_cast<QLineEdit *>(w)) box->selectAll();
        return true;
    };
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key == Qt::Key_F7 || key == Qt::Key_F8) {
        Command_Click(key == Qt::Key_F7 ? 0 : 1);
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != ebox[i]) continue;
        // Left and Right change boxes at once instead of moving the cursor within the text.
        if (enter || key == Qt::Key_Down || key == Qt::Key_Right) return to(i < 2 ? ebox[i + 1] : eHinCode);
        // Nothing comes before the year box, so there the key is taken and the focus stays.
        if (key == Qt::Key_Up || key == Qt::Key_Left) return i == 0 ? true : to(ebox[i - 1]);
        return false;
    }
    if (watched == eHinCode) {
        // Enter moves no focus by itself. The lookup does, to the size or the count, so an unknown
        // code leaves the user in this box.
        if (enter || key == Qt::Key_Down) LookupProduct();
        else if (key == Qt::Key_Up) to(ebox[2]);
        else if (key == Qt::Key_F6) {
            if (const auto code = HinFnd_frm::chooseProduct(this, session_)) {
                eHinCode->setText(*code);
                LookupProduct();
            }
        } else return false;
        return true;
    }
    if (watched == eSizCode) {
        if (enter || key == Qt::Key_Down) LookupSize();
        else if (key == Qt::Key_Up) to(eHinCode);
        else if (key == Qt::Key_F6) {
            // The chooser is given the product code in the box. Unlike a chosen product, a chosen
            // size is only written in, and Enter then looks it up.
            if (const auto code = Help_frm::choose(this, session_, QStringLiteral("Siz"), hinCode())) eSizCode->setText(*code);
        } else return false;
        return true;
    }
    // Up goes straight to the product box, past the size box.
    if (watched == dTsuu && (enter || key == Qt::Key_Up)) return to(enter ? static_cast<QWidget *>(Kakunin) : eHinCode);
    if (watched == Kakunin && enter) {
        Kakunin->click();  // Enter (and Tab, which this screen takes as Enter) presses it
        return true;
    }
    if (watched == Kakunin && key == Qt::Key_Up) return to(dTsuu);
    return false;
}

namespace {
// Initialising this constant is what adds the screen to the registry; the lambda builds a screen
// only when one is opened.
const bool singleTanaRegistered =
    ScreenRegistry::add(QStringLiteral("SingleTana_frm"), [](const ScreenOpening &o) { return new SingleTana_frm(o.session); });
}

}  // namespace zv::stock
