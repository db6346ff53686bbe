#include "prices/STankaBgr_frm.h"

#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/Global.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "platform/db/DbError.h"
#include "prices/StandardCost.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv {

using namespace prices;

namespace {

const bool registered = ScreenRegistry::add(QStringLiteral("STankaBgr_frm"), [] { return new STankaBgr_frm; });

constexpr int GroupBox = 6;

}  // namespace

STankaBgr_frm::STankaBgr_frm() {
    setObjectName(QStringLiteral("STankaBgr_frm"));
    setWindowTitle(QStringLiteral("仕入単価の設定"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Title = styledLabel(this, QStringLiteral("仕入単価の設定"), TwipsRect(240, 120, 6600, 480), LabelStyle::Title);
    const QString units[] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    for (int row = 0; row < 2; ++row) {
        const int top = 780 + row * 420;
        styledLabel(this, row == 0 ? QStringLiteral("開始日付") : QStringLiteral("終了日付"), TwipsRect(240, top, 1200, 330));
        for (int i = 0; i < 3; ++i) {
            auto *box = new QLineEdit(this);
            box->setObjectName(QStringLiteral("ebox%1").arg(row * 3 + i));
            box->setAlignment(Qt::AlignRight);
            box->setGeometry(TwipsRect(1500 + i * 1140, top, i == 0 ? 720 : 540, 330));
            (new QLabel(units[i], this))->setGeometry(TwipsRect(1500 + i * 1140 + (i == 0 ? 760 : 580), top, 300, 330));
            ebox << box;
        }
        auto *w = new QLabel(this);
        w->setGeometry(TwipsRect(4980, top, 900, 330));
        weekday << w;
    }
    styledLabel(this, QStringLiteral("部門Gr"), TwipsRect(240, 1680, 1200, 330));
    auto *group = new QLineEdit(this);
    group->setObjectName(QStringLiteral("ebox6"));
    group->setAlignment(Qt::AlignRight);
    group->setGeometry(TwipsRect(1500, 1680, 720, 330));
    ebox << group;
    (new QLabel(QStringLiteral("０：全て －１：セット商品"), this))->setGeometry(TwipsRect(2340, 1680, 3600, 330));
    Advice = new QLabel(QStringLiteral("セット商品の場合は、あらかじめ\n子供の商品の単価が確定されていなければ\nなりません。\n"
                                       "その場合、日付は今日から今日でＯＫです。"),
                        this);
    Advice->setGeometry(TwipsRect(240, 2160, 6600, 1200));
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    message->setStyleSheet(QStringLiteral("color: yellow; background: blue;"));
    message->setGeometry(TwipsRect(240, 3480, 6600, 330));
    Bar = new QLabel(this);
    Bar->setObjectName(QStringLiteral("Bar"));
    Bar->setGeometry(TwipsRect(240, 3900, 6600, 330));
    for (const QString &caption : {QStringLiteral("実行"), QStringLiteral("取り消し")}) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("Command%1").arg(Command.size()));
        b->setGeometry(TwipsRect(3240 + int(Command.size()) * 1800, 4380, 1680, 420));
        b->installEventFilter(this);
        Command << b;
    }
    connect(Command[0], &QPushButton::clicked, this, [this] { RunUpdate(); });
    connect(Command[1], &QPushButton::clicked, this, [this] { close(); });
    for (QLineEdit *box : std::as_const(ebox)) box->installEventFilter(this);
    resize(Twips(7080), Twips(5040));

    const QDate today = QDate::currentDate();
    Utility::ShowDateBoxes(today, ebox[0], ebox[1], ebox[2], weekday[0]);
    Utility::ShowDateBoxes(today, ebox[3], ebox[4], ebox[5], weekday[1]);
    ebox[0]->selectAll();
}

void STankaBgr_frm::setBusy(bool busy) {
    for (QLineEdit *box : std::as_const(ebox)) box->setEnabled(!busy);
    for (QPushButton *b : std::as_const(Command)) b->setEnabled(!busy);
}

void STankaBgr_frm::RunUpdate() {
    if (!Utility::IsDateBoxes(ebox[0], ebox[1], ebox[2]) || !Utility::IsDateBoxes(ebox[3], ebox[4], ebox[5])) {
        Utility::Alert(QStringLiteral("日付を確認してください。"));
        Utility::FocusSelectAll(ebox[0]);
        return;
    }
    const QDate from = Utility::DateFromBoxes(ebox[0], ebox[1], ebox[2]);
    const QDate to = Utility::DateFromBoxes(ebox[3], ebox[4], ebox[5]);
    message->setText(QStringLiteral("準備中です。"));
    message->repaint();
    const long group = long(Utility::NumVal(ebox[GroupBox]->text()));
    const Progress progress = [this](int done, int total) {
        Bar->setText(QStringLiteral("%1 / %2").arg(done).arg(total));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    int written = 0;
    setBusy(true);
    try {
        written = group == -1 ? priceAllSets(*MasterDB, progress)
                              : pricePurchasesOfGroup(*MasterDB, from, to, gEigCode, group, progress);
    } catch (const db::DbError &e) {
        setBusy(false);
        Utility::Alert(QStringLiteral("仕入単価を設定できませんでした。\n") + e.description());
        return;
    }
    setBusy(false);
    if (written < 0) {
        message->setText(group == -1 ? QStringLiteral("セット商品がありません。")
                                     : QStringLiteral("期間内の仕入がありません。"));
        return;
    }
    Utility::Alert(QStringLiteral("完了しました。"));
    close();
}

bool STankaBgr_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return PriceWindow::eventFilter(watched, event);
    const auto *ke = static_cast<QKeyEvent *>(event);
    const int key = dbAccess::TranslateTabKey(ke->key(), ke->modifiers());
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    const int box = int(ebox.indexOf(qobject_cast<QLineEdit *>(watched)));
    if (box < 0) return PriceWindow::eventFilter(watched, event);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (box == GroupBox) Command[0]->setFocus();
        else Utility::FocusSelectAll(ebox[box + 1]);
        return true;
    }
    if (key == Qt::Key_Up) {
        if (box > 0) Utility::FocusSelectAll(ebox[box - 1]);
        return true;
    }
    return false;
}

}  // namespace zv
