/*
 * Lists partner balances for a month and closing day, and prints or exports the list last run.
 * Command_Click checks the boxes, rebuilds the month's totals if asked, runs list_, then fills the
 * totals and has rows_ and page_ show the rows in the cell labels. hasResult_ records whether that
 * run found anything, and both outputs refuse to work without it. Key presses on the watched
 * controls come through eventFilter, which moves the focus or hands the key to FunctionKey. The
 * tick for the A4 sheet lives in the menu's session when there is one, so it outlasts the window.
 */
#include "ledgers/lists/Zandaka_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/Dates.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/LabelPage.h"
#include "foundation/ListRoad.h"
#include "foundation/Values.h"
#include "ledgers/lists/BalanceListModel.h"
#include "ledgers/lists/BalanceOutputs.h"
#include "ledgers/lists/ListPrinting.h"
#include "ledgers/lists/MonthCodeText.h"
#include "print/Excel.h"
#include "ledgers/lists/SheetOptions.h"
#include "print/PB.h"
#include "print/PrintDelivery.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuSession.h"
#include "shell/LedgerRebuilds.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

namespace zv::lists {

namespace {

// In calendar mode 1 the era is decided by the first day of the fiscal year, so one caption holds
// for the whole year. Year 2019 starting in April begins on 1 April 2019, before Reiwa, and is
// captioned 平成 throughout.
QString yearCaption(const Session &s) {
    if (s.gCalendarMode != 1) return QString::number(s.gNendo) + QStringLiteral("年度");
    // The bound keeps the date valid: a start month of 0 counts as 1, and 13 as 12.
    const QDate first(int(s.gNendo), qBound(1, s.gFiscalStartMonth, 12), 1);
    const QString era = first < Era::reiwaStart() ? QStringLiteral("平成") : QStringLiteral("令和");
    return era + QLatin1Char(' ') + QString::number(Era::eraYear(first)) + QStringLiteral("年度 ");
}

QString listName(const QString &kind) {
    if (kind == QLatin1String("UzaDtl")) return QStringLiteral("内訳売掛残高一覧");
    if (kind == QLatin1String("Kza")) return QStringLiteral("買掛残高一覧");
    return QStringLiteral("売掛残高一覧");
}

}  // namespace

Zandaka_frm::Zandaka_frm(const ScreenOpening &opening, Session *menu, QWidget *parent)
    : QWidget(parent), session_(opening.session), menu_(menu) {
    const QString &kind = opening.kind;
    setObjectName(QStringLiteral("Zandaka_frm"));
    setWindowTitle(QStringLiteral("残高一覧表"));
    // The range is asked only where the session allows it; otherwise the list keeps to the office.
    // The question comes while the window is being built because BalanceList takes the answer in
    // its constructor.
    bool officeOnly = true;
    if (session_.gZandakaOfficeScope)
        officeOnly = Utility::Confirm(QStringLiteral("表示の範囲"), QStringLiteral("営業所"), QStringLiteral("総合"));
    list_ = std::make_unique<BalanceList>(session_, kind, officeOnly);
    // Fixed when the window opens and handed to the template print, so a window left open past
    // midnight still passes the opening day.
    listDate_ = QDate::currentDate();

    SheetTitle = new QLabel(yearCaption(session_) + listName(kind), this);
    Information = new QLabel(this);
    Information->hide();
    auto *boxes = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        ebox[i] = new QLineEdit(this);
        ebox[i]->setMaximumWidth(60);
        ebox[i]->installEventFilter(this);
        FigureBox::declare(ebox[i], i == 0 ? QStringLiteral("月度") : QStringLiteral("締日"));
        boxes->addWidget(ebox[i]);
        boxes->addWidget(new QLabel(i == 0 ? QStringLiteral("月度") : QStringLiteral("日締"), this));
        // Only the month box gets a note beside it.
        if (i > 0) continue;
        // Month 13 lists the carry-over rows: the box says what they hold.
        auto *note = new QLabel(this);
        note->setObjectName(QStringLiteral("monthNote"));
        boxes->addWidget(note);
        // Text that does not read as a whole number counts as month 0 for the note. With the note
        // as context object, the connection ends when the note is destroyed.
        connect(ebox[0], &QLineEdit::textChanged, note,
                [note, box = ebox[0]] { note->setText(MonthCodeNote(int(FigureBox::readWhole(box).value_or(0)))); });
    }
    // A month or closing day out of range is refused as it is entered, as the list refuses it.
    const Settings settings = session_.settings();
    // An empty month is let through so the operator can leave the box; Command_Click checks both
    // boxes again before listing. The settings are captured by value, so this check keeps those of
    // the moment the window opened.
    Utility::RefuseWhenEntered(ebox[0], [settings](const QString &text) {
        int month = 0, day = 0;
        return text.trimmed().isEmpty() ? QString() : BalanceList::Check(settings, text, QString(), &month, &day);
    });
    // Month 1 is passed so that only the closing day can be at fault here.
    Utility::RefuseWhenEntered(ebox[1], [settings](const QString &text) {
        int month = 0, day = 0;
        return BalanceList::Check(settings, QStringLiteral("1"), text, &month, &day);
    });
    Check1 = new QCheckBox(QStringLiteral("再集計"), this);
    Command = new QPushButton(QStringLiteral("最新の情報に更新する。"), this);
    boxes->addWidget(Check1);
    boxes->addWidget(Command);
    boxes->addStretch(1);
    boxes->addWidget(Information);

    const bool suppliers = list_->suppliers();
    const QStringList headings{QStringLiteral("コード"),
                               suppliers ? QStringLiteral("仕入先名称") : QStringLiteral("得意先名称"),
                               suppliers ? QStringLiteral("前回未払額") : QStringLiteral("前回請求額"),
                               suppliers ? QStringLiteral("支払金額") : QStringLiteral("入 金 金 額"),
                               QStringLiteral("繰 越 金 額"),
                               suppliers ? QStringLiteral("仕入金額") : QStringLiteral("売 上 金 額"),
                               QStringLiteral("返品値引等"),
                               QStringLiteral("消費税額"),
                               suppliers ? QStringLiteral("税込買掛残高") : QStringLiteral("税込売掛残高")};
    auto *grid = new QGridLayout;
    for (int c = 0; c < 9; ++c) {
        Label1[c] = new QLabel(headings[c], this);
        grid->addWidget(Label1[c], 0, c);
    }
    // The same labels as Cells, grouped by row for page_, which fills them from the model.
    QVector<QVector<QLabel *>> lines;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < 9; ++c) {
            Cells[r][c] = new QLabel(this);
            if (c >= 2) Cells[r][c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(Cells[r][c], r + 1, c);
        }
        lines << QVector<QLabel *>(std::begin(Cells[r]), std::end(Cells[r]));
    }
    grid->addWidget(new QLabel(QStringLiteral("合計"), this), Rows + 1, 1);
    for (int i = 0; i < 7; ++i) {
        Total[i] = new QLabel(this);
        Total[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Offset by the code and name columns: Total[0] stands under column 2, the first amount.
        grid->addWidget(Total[i], Rows + 1, i + 2);
    }
    grid->setColumnStretch(1, 1);
    Bar = new QScrollBar(Qt::Vertical, this);
    Bar->installEventFilter(this);
    // The model works on list_ itself, so list_ has to exist first, and a later Run needs
    // showList() to bring the new rows to the screen.
    rows_ = new BalanceListModel(*list_, this);
    page_ = new LabelPage(lines, this);
    page_->setScrollBar(Bar);
    page_->setModel(rows_);
    auto *body = new QHBoxLayout;
    body->addLayout(grid, 1);
    body->addWidget(Bar);

    ScrClr = new QPushButton(QStringLiteral("画面ｸﾘｱ F1"), this);
    PrintBtn = new QPushButton(QStringLiteral("印刷 F9"), this);
    DoExcel = new QPushButton(QStringLiteral("ｴｸｾﾙ F10"), this);
    SheetOption = new QCheckBox(QStringLiteral("A4残高一覧表で印刷"), this);
    // The breakdown list has no A4 option; eventFilter asks isVisible() to leave the hidden box
    // out of the round.
    SheetOption->setVisible(!list_->breakdown());
    // Set before the toggled signal is connected, so showing the stored value does not write it
    // back.
    SheetOption->setChecked(sheetOption());
    connect(SheetOption, &QCheckBox::toggled, this, [this](bool on) {
        SheetOptions::set(sheetOptions(), list_->suppliers() ? QStringLiteral("Kza") : QStringLiteral("Uza"), on);
    });
    const std::pair<QWidget *, const char *> named[] = {
        {SheetTitle, "SheetTitle"}, {Information, "Information"}, {Check1, "Check1"}, {Command, "Command"},
        {Bar, "Bar"},               {ScrClr, "ScrClr"},           {PrintBtn, "PrintBtn"}, {DoExcel, "DoExcel"},
        {SheetOption, "SheetOption"},
    };
    for (const auto &[control, name] : named) control->setObjectName(QLatin1String(name));
    for (int i = 0; i < 2; ++i) ebox[i]->setObjectName(QStringLiteral("ebox%1").arg(i));
    for (int c = 0; c < 9; ++c) Label1[c]->setObjectName(QStringLiteral("Label1_%1").arg(c));
    for (int i = 0; i < 7; ++i) Total[i]->setObjectName(QStringLiteral("Total%1").arg(i));
    connect(Command, &QPushButton::clicked, this, [this] { Command_Click(); });
    connect(ScrClr, &QPushButton::clicked, this, [this] { FunctionKey(Qt::Key_F1); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintList(); });
    connect(DoExcel, &QPushButton::clicked, this, [this] { DoExcel_Click(); });
    // The boxes and Bar already have the filter; these controls need it as well for eventFilter to
    // see their keys.
    for (QWidget *w : {static_cast<QWidget *>(Command), static_cast<QWidget *>(PrintBtn), static_cast<QWidget *>(Check1),
                       static_cast<QWidget *>(SheetOption)})
        w->installEventFilter(this);
    // The list takes its keys through Bar, so Bar stands for the list wherever focus is moved to
    // it or a tab order is set.
    page_->setKeys(Bar);
    ListRoad::lay(Command, page_);
    QWidget::setTabOrder(Bar, Check1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(
        QStringLiteral("印刷用紙　：　ドットプリンター　　レーザー =　Ｂ４横　を選択して下さい。"), this));
    buttons->addStretch(1);
    for (QWidget *w : {static_cast<QWidget *>(SheetOption), static_cast<QWidget *>(ScrClr),
                       static_cast<QWidget *>(PrintBtn), static_cast<QWidget *>(DoExcel)})
        buttons->addWidget(w);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SheetTitle);
    layout->addLayout(boxes);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    // Comes last because it touches the boxes, the model and the totals, which must all exist by
    // now.
    ClearScreen();
}

// Empties only what is on screen. list_ and hasResult_ are left alone, which is why F9 and F10
// still work afterwards.
void Zandaka_frm::ClearScreen() {
    for (QLineEdit *box : ebox) box->clear();
    rows_->clear();
    for (QLabel *t : Total) t->clear();
}

// The order matters: check, rebuild, run, show. A fault in the boxes returns before anything is
// changed, so the former list stays on screen and printable.
void Zandaka_frm::Command_Click() {
    if (!FigureBox::takeAll(this)) return;
    int month = 0, day = 0;
    const QString fault = BalanceList::Check(session_.settings(), ebox[0]->text(), ebox[1]->text(), &month, &day);
    if (!fault.isEmpty()) {
        Utility::Alert(fault);
        // The box to correct is found from the message: a text starting with 月度 means the month,
        // anything else the day. Rewording the messages of BalanceList::Check would send the focus
        // to the wrong box.
        QLineEdit *box = fault.startsWith(QStringLiteral("月度")) ? ebox[0] : ebox[1];
        box->setFocus();
        box->selectAll();
        return;
    }
    // The rebuild runs before list_->Run so that the list is read from the totals just rebuilt.
    if (Check1->isChecked()) {
        LedgerRebuilds::Month request;
        request.customers = !list_->suppliers();
        request.month = month;
        request.closingDay = day;
        // The request holds a pointer to session_ and a callback using this window, so both must
        // live until run() returns.
        request.session = &session_;
        request.progress = [this](const QString &text) {
            Information->setText(text);
            Information->setVisible(!text.isEmpty());
            // The rebuild holds up the event loop, so the progress text would not be painted
            // without this.
            QApplication::processEvents();
        };
        // processEvents also delivers clicks and keys; with the window disabled, they cannot start
        // a second listing during the rebuild.
        setEnabled(false);
        LedgerRebuilds::run(request);
        setEnabled(true);
        Information->hide();
    }
    list_->Run(month, day);
    // A run that finds nothing also blocks the outputs, even if the list before it could be
    // printed.
    hasResult_ = list_->count() > 0;
    for (int i = 0; i < 7; ++i) Total[i]->setText(BalanceListModel::amountText(list_->totals()[size_t(i)]));
    // Refreshed before the message, so the operator sees the emptied list behind it and not the
    // former rows.
    rows_->showList();
    if (!hasResult_) Utility::Alert(QStringLiteral("対象がありません。"));
    // From the button, Enter lists again and Tab or Down goes into the list.
    Command->setFocus();
}

bool Zandaka_frm::sheetOption() const {
    return SheetOptions::isOn(sheetOptions(), list_->kind());
}

// Prints list_ as last run, not what the boxes now say; a month typed since then has no effect
// until the list is run again.
void Zandaka_frm::PrintList() {
    if (!hasResult_) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    // The printer is chosen for the paper of the layout to be printed: the template's own for the
    // A4 sheet, otherwise that of the built-in list. If no printer is chosen, nothing is printed.
    if (!ListPrinting::ChoosePrinter(this, BalanceOutputs::Title(list_->kind()),
                                     sheetOption() ? Excel::TemplatePaper(QStringLiteral("A4残高一覧表"))
                                                   : std::optional(BalanceOutputs::Paper())))
        return;
    ListPrinting::ReportingErrors([this] {
        if (sheetOption()) {
            BalanceOutputs::PrintTemplate(*list_, listDate_);
        } else {
            // The built-in layout is drawn into a job first, and the finished document is then
            // sent out; any nonzero gPrintPreview asks for the preview.
            PrintJobState job(PrintOptions::of(list_->session()));
            BalanceOutputs::BuildPrint(job, *list_);
            print::SendOut(PB::LastDocument(job), session_.gPrintPreview != 0, this);
        }
    });
}

void Zandaka_frm::DoExcel_Click() {
    if (!hasResult_) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    BalanceOutputs::Export(*list_);
    DoExcel->setFocus();
}

// Returns true when the key was one of its own, which tells eventFilter to swallow it. The clear
// button calls this with F1 so that button and key both clear and return to the month box.
bool Zandaka_frm::FunctionKey(int key) {
    switch (key) {
    case Qt::Key_F1:
        ClearScreen();
        ebox[0]->setFocus();
        return true;
    case Qt::Key_F9: PrintList(); return true;
    case Qt::Key_F10: DoExcel_Click(); return true;
    default: return false;
    }
}

// Enter goes from box to box: 月度, 日締, then the button that lists, which
// it presses. Tab and Down go on from the button into the list, Tab from
// there to 再集計, then to A4残高一覧表で印刷 where the list has it, and
// round; Space ticks an option.
bool Zandaka_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    int key = static_cast<QKeyEvent *>(event)->key();
    // Tab is handled as Enter and Shift+Tab as Up, so one set of rules covers both ways of moving.
    if (key == Qt::Key_Tab) key = Qt::Key_Return;
    if (key == Qt::Key_Backtab) key = Qt::Key_Up;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool forward = enter || key == Qt::Key_Down;
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    // Handled ahead of FunctionKey: here only F9 and the arrows, which lead back to the list, are
    // taken, and other keys pass on to the button.
    if (watched == PrintBtn) {
        if (key == Qt::Key_F9) PrintList();
        else if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) Bar->setFocus();
        else return false;
        return true;
    }
    if (FunctionKey(key)) return true;
    QWidget *next = nullptr;
    QWidget *previous = nullptr;
    if (watched == ebox[0]) {
        next = ebox[1];
    } else if (watched == ebox[1]) {
        next = Command;
        previous = ebox[0];
    } else if (watched == Command) {
        // The event itself is passed on unchanged, so a Tab that was mapped to Return above still
        // reaches the button as a Tab.
        if (enter) return false;  // pressed
        previous = ebox[1];
    } else if (watched == Check1) {
        next = SheetOption->isVisible() ? static_cast<QWidget *>(SheetOption) : ebox[0];
        previous = Bar;
    } else if (watched == SheetOption) {
        next = ebox[0];
        previous = Check1;
    }
    // A control with no neighbour in that direction gives null, and the key passes on to it: Up in
    // the month box, Down on the list button, and keys on Bar, which has no branch above.
    QWidget *to = forward ? next : key == Qt::Key_Up ? previous : nullptr;
    if (!to) return false;
    to->setFocus();
    // The old figure is selected so that typing replaces it.
    if (auto *box = qobject_cast<QLineEdit *>(to)) box->selectAll();
    return true;
}

namespace {
const bool zandakaRegistered =
    ScreenRegistry::add(QStringLiteral("Zandaka_frm"), [](const ScreenOpening &o) {
        // The window keeps this pointer to the menu's session, so that session must outlive it.
        // Without a menu it is null and the sheet option uses the window's own copy.
        return new Zandaka_frm(o, o.menu ? &o.menu->session() : nullptr);
    });
}

}  // namespace zv::lists
