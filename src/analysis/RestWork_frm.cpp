#include "analysis/RestWork_frm.h"

#include "analysis/OutstandingOrders.h"
#include "foundation/Fonts.h"
#include "foundation/Global.h"
#include "foundation/GridClipboard.h"
#include "foundation/Help_frm.h"
#include "foundation/ListGrid.h"
#include "foundation/SysFunc.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace zv {

using namespace analysis;

namespace {

const bool registered =
    ScreenRegistry::add(QStringLiteral("RestWork_frm"), [] { return new RestWork_frm(CurrentKind); });

}  // namespace

RestWork_frm::RestWork_frm(const QString &kind) : customers_(kind != QLatin1String("Dhr")) {
    setObjectName(QStringLiteral("RestWork_frm"));
    setWindowTitle(QStringLiteral("仕掛かり"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    Title = new QLabel(customers_ ? QStringLiteral("得意先別未納品一覧") : QStringLiteral("仕入先別未入荷一覧"), this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(Fonts::PGothic(14.25));
    Title->setStyleSheet(QStringLiteral("color: white; background: teal; border: 1px solid black;"));
    Title->setAlignment(Qt::AlignCenter);
    Title->setGeometry(TwipsRect(240, 360, 4000, 420));
    const QString captions[] = {customers_ ? QStringLiteral("得意先分類") : QStringLiteral("仕入先分類"),
                                customers_ ? QStringLiteral("得意先") : QStringLiteral("仕入先")};
    for (int i = 0; i < 2; ++i) {
        auto *caption = new QLabel(captions[i], this);
        caption->setStyleSheet(QStringLiteral("color: white; background: green; border: 1px solid black;"));
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(TwipsRect(240 + i * 3600, 960, 1100, 330));
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("cbox%1").arg(i));
        box->setGeometry(TwipsRect(1400 + i * 3600, 960, 2100, 330));
        box->installEventFilter(this);
        cbox << box;
    }
    if (customers_) options::FillTbnCombo(cbox[0]);
    else options::FillSbnCombo(cbox[0]);
    cbox[0]->setCurrentIndex(-1);
    Action = new QPushButton(QStringLiteral("最新の情報に更新"), this);
    Action->setObjectName(QStringLiteral("Action"));
    Action->setGeometry(TwipsRect(7500, 930, 2200, 400));
    Action->installEventFilter(this);
    connect(Action, &QPushButton::clicked, this, [this] { Action_Click(); });
    List = makeListGrid(this,
                        {QStringLiteral("番号"), QStringLiteral("日付"), QStringLiteral("伝票No."), QStringLiteral("商品名"),
                         QStringLiteral("サイズ"), QStringLiteral("個数"), QStringLiteral("単位"), QStringLiteral("単価"),
                         QStringLiteral("金額")},
                        {400, 800, 650, 2200, 1400, 700, 520, 1200, 1000});
    List->setGeometry(TwipsRect(240, 1500, 9400, 5000));
    List->installEventFilter(this);
    fTanni = new QComboBox(this);
    fTanni->hide();
    options::FillTniCombo(fTanni);
    auto *bar = new QMenuBar(this);
    QMenu *edit = bar->addMenu(QStringLiteral("編集"));
    edit->addAction(QStringLiteral("コピー"), QKeySequence(Qt::CTRL | Qt::Key_C), this, [this] {
        Utility::GridToClipboard(List);
        if (List->rowCount() > 0) List->setCurrentCell(0, 0);
    });
    edit->addAction(QStringLiteral("全てを選択"), QKeySequence(Qt::CTRL | Qt::Key_A), this,
                    [this] { Utility::GridSelectAll(List); });
    resize(Twips(9900), Twips(6900));
}

void RestWork_frm::fillPartners() {
    const int group = cbox[0]->currentIndex() < 0 ? 0 : int(Utility::SelectedItemData(cbox[0]));
    if (customers_) options::FillTorCombo(group, cbox[1]);
    else options::FillSirCombo(group, cbox[1]);
    cbox[1]->model()->sort(0);
    cbox[1]->setCurrentIndex(-1);
}

void RestWork_frm::Action_Click() {
    const long partner = cbox[1]->currentIndex() < 0 ? 0 : Utility::SelectedItemData(cbox[1]);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QVector<QStringList> rows;
    int number = 0;
    for (const OutstandingLine &l : outstandingLines(*MasterDB, customers_, partner))
        rows << outstandingRowTexts(l, ++number, Utility::ComboTextOfItemData(fTanni, qlonglong(l.tniCode)));
    fillListGrid(List, rows, {0, 2, 5, 7, 8});
    QApplication::restoreOverrideCursor();
    List->setFocus();
}

void RestWork_frm::lookup(int box) {
    const QString table = box == 0 ? (customers_ ? QStringLiteral("Tbn") : QStringLiteral("Sbn"))
                                   : (customers_ ? QStringLiteral("Tor") : QStringLiteral("Sir"));
    const QString group = box == 1 && cbox[0]->currentIndex() >= 0
                              ? QString::number(Utility::SelectedItemData(cbox[0]))
                              : QStringLiteral("ALL");
    if (const auto chosen = Help_frm::choose(table, box == 0 ? QString() : group)) {
        Utility::SelectByItemData(cbox[box], chosen->toLongLong());
        if (box == 0) fillPartners();
    }
    cbox[box]->setFocus();
}

bool RestWork_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut && watched == cbox.value(0)) fillPartners();
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    const bool forward = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down;
    if (watched == cbox[0] || watched == cbox[1]) {
        const int box = watched == cbox[0] ? 0 : 1;
        if (key == Qt::Key_F6) lookup(box);
        else if (forward && box == 0) cbox[1]->setFocus();
        else if (forward) Action->setFocus();
        else if (key == Qt::Key_Up && box == 1) cbox[0]->setFocus();
        else return false;
        return true;
    }
    if (watched == List) {
        if (key == Qt::Key_Left || key == Qt::Key_Right) return true;
        if (key == Qt::Key_Up) {
            Action->setFocus();
            return true;
        }
    }
    return false;
}

}  // namespace zv
