#include "analysis/DaylyItems_frm.h"

#include "analysis/ItemTotalsView.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/Global.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "print/PB.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace zv {

using namespace analysis;

namespace {

const bool registered =
    ScreenRegistry::add(QStringLiteral("DaylyItems_frm"), [] { return new DaylyItems_frm(CurrentKind); });

QLabel *heading(QWidget *parent, const QString &text, const QRect &r) {
    auto *l = new QLabel(text, parent);
    l->setFont(Fonts::PGothic(9));
    l->setStyleSheet(QStringLiteral("color: white; background: green;"));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(r);
    return l;
}

QLineEdit *box(QWidget *parent, const char *name, int left, int top, int width, int chars) {
    auto *b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(chars);
    b->setAlignment(Qt::AlignRight);
    b->setGeometry(TwipsRect(left, top, width, 330));
    return b;
}

}  // namespace

DaylyItems_frm::DaylyItems_frm(const QString &kind) : sales_(kind == QLatin1String("Uri")) {
    setObjectName(QStringLiteral("DaylyItems_frm"));
    setWindowTitle(QStringLiteral("商品別集計"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    Title = new QLabel(sales_ ? QStringLiteral("商品別売上集計") : QStringLiteral("商品別仕入集計"), this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(Fonts::PGothic(15.75));
    Title->setStyleSheet(QStringLiteral("color: white; background: teal;"));
    Title->setAlignment(Qt::AlignCenter);
    Title->setGeometry(TwipsRect(240, 120, 5000, 480));

    sNen = box(this, "sNen", 240, 720, 720, 4);
    sTuki = box(this, "sTuki", 1260, 720, 480, 2);
    sHi = box(this, "sHi", 2040, 720, 480, 2);
    eNen = box(this, "eNen", 3120, 720, 720, 4);
    eTuki = box(this, "eTuki", 4140, 720, 480, 2);
    eHi = box(this, "eHi", 4920, 720, 480, 2);
    const char *units[] = {"年", "月", "日～", "年", "月", "日"};
    const int unitLefts[] = {980, 1760, 2540, 3860, 4640, 5420};
    for (int i = 0; i < 6; ++i) (new QLabel(QString::fromUtf8(units[i]), this))->setGeometry(TwipsRect(unitLefts[i], 720, 560, 330));
    heading(this, sales_ ? QStringLiteral("得意先") : QStringLiteral("仕入先"), TwipsRect(6120, 720, 900, 330));
    eTorCode = box(this, "eTorCode", 7080, 720, 1000, 7);
    (new QLabel(QStringLiteral("０：全て"), this))->setGeometry(TwipsRect(8140, 720, 900, 330));
    sTorNamae = new QLabel(this);
    sTorNamae->setObjectName(QStringLiteral("sTorNamae"));
    sTorNamae->setGeometry(TwipsRect(9100, 720, 3600, 330));

    const QStringList values = valueHeadings(sales_);
    const QStringList heads = QStringList{QStringLiteral("商品コード"), QStringLiteral("サイズコード"),
                                          QStringLiteral("商品名"), QStringLiteral("サイズ名")} +
                              values;
    const int widths[Columns] = {1300, 1100, 2300, 1300, 800, 1100, 1200, 1200, 1100, 900, 1100, 900, 1000};
    int left = 240;
    int lefts[Columns];
    for (int c = 0; c < Columns; ++c) {
        lefts[c] = left;
        heading(this, heads[c], TwipsRect(left, 1200, widths[c], 330));
        left += widths[c] + 30;
    }
    for (int r = 0; r < PageRows; ++r)
        for (int c = 0; c < Columns; ++c) {
            auto *l = new QLabel(this);
            l->setGeometry(TwipsRect(lefts[c], 1560 + r * 300, widths[c], 300));
            l->setAlignment((c >= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            rows_[r][c] = l;
        }
    const int totalsTop = 1560 + PageRows * 300 + 60;
    (new QLabel(QStringLiteral("合計"), this))->setGeometry(TwipsRect(lefts[3], totalsTop, widths[3], 300));
    for (int c = 4; c < Columns; ++c) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("totals%1").arg(c - 4));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(TwipsRect(lefts[c], totalsTop, widths[c], 300));
        totals << l;
    }
    Bar = new QScrollBar(Qt::Vertical, this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setGeometry(TwipsRect(left, 1560, 300, PageRows * 300));
    Bar->setRange(0, 0);
    Bar->setPageStep(PageRows);
    Bar->installEventFilter(this);
    connect(Bar, &QScrollBar::valueChanged, this, [this](int p) { ShowPage(p); });

    const int buttonsTop = totalsTop + 480;
    ListUp = new QPushButton(QStringLiteral("最新の情報に更新"), this);
    ListUp->setObjectName(QStringLiteral("ListUp"));
    ListUp->setGeometry(TwipsRect(240, buttonsTop, 2400, 420));
    prtDays = new QPushButton(sales_ ? QStringLiteral("売上印刷") : QStringLiteral("仕入印刷"), this);
    prtDays->setObjectName(QStringLiteral("prtDays"));
    prtDays->setGeometry(TwipsRect(2760, buttonsTop, 1800, 420));
    DoExcel = new QPushButton(QStringLiteral("エクセル"), this);
    DoExcel->setObjectName(QStringLiteral("DoExcel"));
    DoExcel->setGeometry(TwipsRect(4680, buttonsTop, 1800, 420));
    (new QLabel(QStringLiteral("印刷用紙　：　ドットプリンター　　レーザー =　Ｂ４横　を選択して下さい。"), this))
        ->setGeometry(TwipsRect(6600, buttonsTop, 7000, 420));
    for (QWidget *w : std::initializer_list<QWidget *>{ListUp, prtDays, DoExcel}) w->installEventFilter(this);
    for (QLineEdit *b : boxes()) b->installEventFilter(this);
    connect(ListUp, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(prtDays, &QPushButton::clicked, this, [this] { Print(); });
    connect(DoExcel, &QPushButton::clicked, this, [this] { Export(); });
    resize(Twips(left + 600), Twips(buttonsTop + 720));

    const QDate today = QDate::currentDate();
    for (QLineEdit *b : {sNen, eNen}) b->setText(QString::number(today.year()));
    for (QLineEdit *b : {sTuki, eTuki}) b->setText(QString::number(today.month()));
    for (QLineEdit *b : {sHi, eHi}) b->setText(QString::number(today.day()));
    ClearRows();
    setTabOrder(sTuki, sHi);
    sTuki->selectAll();
    sTuki->setFocus();
}

QVector<QLineEdit *> DaylyItems_frm::boxes() const { return {sNen, sTuki, sHi, eNen, eTuki, eHi, eTorCode}; }

void DaylyItems_frm::Refresh() {
    const ItemInputs inputs{sNen->text(), sTuki->text(), sHi->text(), eNen->text(), eTuki->text(), eHi->text(),
                            eTorCode->text()};
    if (const auto problem = checkItemInputs(inputs, sales_)) {
        Utility::Alert(problem->message);
        Utility::FocusSelectAll(boxes()[int(problem->box)]);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        result_ = buildItemTotals(*MasterDB, itemRequest(inputs, sales_, gEigCode));
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        Utility::Alert(QStringLiteral("集計できませんでした。\n") + QString::fromStdString(e.what()));
        return;
    }
    const QStringList sums = totalsTexts(result_.totals);
    for (int i = 0; i < totals.size(); ++i) totals[i]->setText(result_.hasResult() ? sums[i] : QString());
    if (result_.hasResult()) Bar->setMaximum(pageScrollMaximum(int(result_.rows.size())));
    const QSignalBlocker block(Bar);
    Bar->setValue(0);
    ShowPage(0);
    QApplication::restoreOverrideCursor();
}

void DaylyItems_frm::ShowPage(int position) {
    if (!result_.hasResult()) {
        ClearRows();
        return;
    }
    const QDate end = itemRequest({sNen->text(), sTuki->text(), sHi->text(), eNen->text(), eTuki->text(), eHi->text(),
                                   eTorCode->text()},
                                  sales_, gEigCode)
                          .to;
    for (int r = 0; r < PageRows; ++r) {
        const int index = position + r;
        const QStringList texts = index < result_.rows.size() ? itemRowTexts(result_.rows[index], sales_, end) : QStringList();
        for (int c = 0; c < Columns; ++c) rows_[r][c]->setText(texts.value(c));
    }
}

void DaylyItems_frm::ClearRows() {
    for (auto &row : rows_)
        for (QLabel *l : row) l->clear();
    for (QLabel *l : std::as_const(totals)) l->clear();
}

void DaylyItems_frm::Print() {
    if (!result_.hasResult()) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    Prt_frm choice(this);
    choice.exec();
    if (!choice.Flag) return;
    ItemTotalsPrint owner(result_, sales_,
                          {sNen->text(), sTuki->text(), sHi->text(), eNen->text(), eTuki->text(), eHi->text(),
                           eTorCode->text()});
    try {
        owner.prepare();
        PB::PrintDocument();
    } catch (const std::exception &e) {
        PB::ReportError(e);
    }
    PrintJob.Data.reset();
    PrintJob.Owner = nullptr;
}

void DaylyItems_frm::Export() {
    if (!result_.hasResult()) {
        Utility::Alert(QStringLiteral("対象がありません。"));
        return;
    }
    const ItemInputs inputs{sNen->text(), sTuki->text(), sHi->text(), eNen->text(), eTuki->text(), eHi->text(),
                            eTorCode->text()};
    writeItemBook(result_, sales_, itemRequest(inputs, sales_, gEigCode).to);
    DoExcel->setFocus();
}

void DaylyItems_frm::partnerEntered() {
    const long code = long(Utility::NumVal(eTorCode->text()));
    if (code == 0) {
        sTorNamae->setText(QStringLiteral("すべて"));
    } else {
        const QString name =
            Utility::NameByCode(sales_ ? QStringLiteral("Tor") : QStringLiteral("Sir"), code).toString();
        sTorNamae->setText(name == QLatin1String("NoMatch") ? QString() : name);
    }
    eTorCode->setText(Utility::RightFormat(Currency(code), QStringLiteral("######0")));
    ListUp->setFocus();
}

void DaylyItems_frm::partnerLookup() {
    const QString table = sales_ ? QStringLiteral("Tor") : QStringLiteral("Sir");
    if (const auto chosen = Help_frm::choose(table, QStringLiteral("ALL"))) {
        const long code = chosen->toLong();
        eTorCode->setText(Utility::RightFormat(Currency(code), QStringLiteral("######0")));
        sTorNamae->setText(Utility::NameByCode(table, code).toString());
    }
    ListUp->setFocus();
}

bool DaylyItems_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == Bar) {
        // Every key on the scroll bar takes the focus back to the month.
        Utility::FocusSelectAll(sTuki);
        return true;
    }
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == ListUp) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) ShowPage(Bar->value());
        if (key == Qt::Key_Up || key == Qt::Key_Left) eHi->setFocus();
        return key != Qt::Key_Space;
    }
    const QVector<QLineEdit *> all = boxes();
    const int i = int(all.indexOf(qobject_cast<QLineEdit *>(watched)));
    if (i < 0) return false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == eTorCode) {
        if (enter) partnerEntered();
        else if (key == Qt::Key_Down) ListUp->setFocus();
        else if (key == Qt::Key_F6) partnerLookup();
        else if (key == Qt::Key_Up) Utility::FocusSelectAll(eHi);
        else return false;
        return true;
    }
    if (enter || key == Qt::Key_Down) {
        Utility::FocusSelectAll(all[i + 1]);
        return true;
    }
    if (key == Qt::Key_Up) {
        if (i > 0) Utility::FocusSelectAll(all[i - 1]);
        return true;
    }
    return false;
}

}  // namespace zv
