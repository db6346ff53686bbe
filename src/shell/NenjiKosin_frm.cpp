/*
 * Shows the annual update window and runs the update from its first button. The registered factory
 * turns server mode away before a window exists; otherwise the constructor builds the labels and
 * the two buttons. RunAnnualUpdate has the open work forms closed, locks the buttons and runs
 * AnnualUpdate, with each step shown in the caution label. A DbError brings the window back to its
 * first state, while success ends the program.
 */
#include "shell/NenjiKosin_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"
#include "platform/db/DbError.h"
#include "shell/AnnualUpdate.h"
#include "shell/DispatchRegistry.h"
#include "shell/ExitActions.h"
#include "shell/MenuSession.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zv {

namespace {

const QString Warning = QStringLiteral("年次更新での注意！！\n\n会計年度の終了後に\n年次更新が必要です。\n"
                                       "旧年度を確定してから実施してください。\n\n実行後は新年度で、実行されます。\n\n"
                                       "LAN上の他のコンピュータの\n電源を切ってください。");

// The annual update works on a year's files; a server's next year is
// made from them (docs/server-mode.md).
const QString ServerModeRefusal = QStringLiteral(
    "サーバー モードでは、ここで年次更新はできません。\n"
    "新しい年度は zorvek-makedb --copy で作ります：\n"
    "「バックアップ」の2つのファイルで年次更新を行い、\n"
    "できた新年度のファイルを zorvek-makedb --copy でサーバーに載せます。");

// On a server the window does not open: the operator is told first that
// the update does not run here, and nothing is changed.
const bool nenjiKosinRegistered =
    ScreenRegistry::add(QStringLiteral("NenjiKosin_frm"), [](const ScreenOpening &o) -> NenjiKosin_frm * {
        if (o.session.gSqlServerMode) {
            Utility::Alert(ServerModeRefusal);
            return nullptr;
        }
        return new NenjiKosin_frm(o);
    });

QLabel *label(QWidget *parent, const char *name, QRect place, double points, const QString &colours) {
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->setFont(Fonts::PGothic(points));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("QLabel { %1 border: 1px solid black; }").arg(colours));
    return l;
}

}  // namespace

// Qt::Window keeps this a window of its own even when a parent is given. The title is built from
// the session's year: 2024 reads as 2024 to 2025.
NenjiKosin_frm::NenjiKosin_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent, Qt::Window), session_(opening.session), menu_(opening.menu) {
    setWindowTitle(QStringLiteral("年次更新"));
    setFixedSize(Twips(6915), Twips(4860));
    Title = label(this, "Title", TwipsRect(255, 195, 6450, 390), 14.25, QStringLiteral("color: white; background: black;"));
    Title->setText(
        QStringLiteral("%1年度より %2年度への、年次更新を行います").arg(session_.gNendo).arg(session_.gNendo + 1));
    sServer = label(this, "sServer", TwipsRect(1050, 780, 4800, 375), 12,
                    QStringLiteral("color: black; background: rgb(224, 224, 224);"));
    // The two ways of keeping a year, named as the guide names them.
    sServer->setText(session_.gSqlServerMode ? QStringLiteral("サーバー モード") : QStringLiteral("ファイル モード"));
    Caution = label(this, "Caution", TwipsRect(1050, 1245, 4800, 2730), 12, QStringLiteral("color: yellow; background: black;"));
    Caution->setText(Warning);
    const char *const captions[2] = {"実行する", "中止する"};
    for (int i = 0; i < 2; ++i) {
        Command[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Command[i]->setObjectName(QStringLiteral("Command%1").arg(i));
        Command[i]->setGeometry(TwipsRect(i == 0 ? 1050 : 4050, 4170, 1800, 375));
        // The index is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(Command[i], &QPushButton::clicked, this, [this, i] { Command_Click(i); });
    }
    // The window opens on the safe choice: one Return leaves.
    Command[1]->setFocus();
}

void NenjiKosin_frm::keyPressEvent(QKeyEvent *event) {
    // Both buttons are disabled while the update runs, so testing the second one also keeps Esc
    // from closing the window in the middle of it.
    if (event->key() == Qt::Key_Escape && Command[1]->isEnabled()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NenjiKosin_frm::Command_Click(int index) {
    if (index == 0) RunAnnualUpdate();
    else close();
}

void NenjiKosin_frm::showCaution(const QString &text) {
    Caution->setText(text);
    Caution->repaint();
    // The update holds this thread, so pending window events are handled here between steps. User
    // input is left out, so no click or key is delivered while a step is under way.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void NenjiKosin_frm::RunAnnualUpdate() {
    // The factory refuses server mode too; this check covers a window that was constructed
    // directly.
    if (session_.gSqlServerMode) {
        Utility::Alert(ServerModeRefusal);
        return;
    }
    // A slip open elsewhere is saved or given up first: nothing may write
    // the closing year while it is carried over.
    if (menu_ && !menu_->exits().closeWorkForms(this)) return;
    const QString running = QStringLiteral("\n\n年次更新実行中です。\n電源を落とさないでください。");
    for (QPushButton *b : Command) b->setEnabled(false);
    showCaution(running);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AnnualUpdate update(session_);
    // Each step's text follows the fixed notice and replaces the step before it. The lambda refers
    // to a local string, which outlives the run call below.
    update.setProgress([&](const QString &step) { showCaution(running + QStringLiteral("\n\n") + step); });
    // The message is carried out of the handler so that the cursor is restored in one place,
    // before either alert appears.
    QString failure;
    try {
        update.run();
    } catch (const db::DbError &e) {
        failure = e.description();
    }
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        Utility::Alert(QStringLiteral("年次更新を中止しました。\n%1").arg(failure));
        showCaution(Warning);
        // The warning and both buttons come back, so the operator can try again or leave.
        for (QPushButton *b : Command) b->setEnabled(true);
        return;
    }
    Utility::Alert(QStringLiteral("年次更新は無事に終了しました。\n一旦Zorvekを終了します。"));
    // With a menu the whole program ends through its exit actions; without one only this window
    // closes.
    if (menu_) menu_->exits().endProgram();
    else close();
}

}  // namespace zv
