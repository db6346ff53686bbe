/*
 * Shows the receiving screen and drives one run from a button press to the closing message. A
 * start button goes through start_Click, which checks the error file, hands the work to
 * runReceiving with callbacks that write into the two labels, and passes the outcome to report
 * before the form closes. The three buttons share one event filter for the keyboard.
 */
#include "exchange/Receive_frm.h"

#include "exchange/ReceiveErr_frm.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/PathFiles.h"
#include "foundation/SysFunc.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zv {

using namespace exchange;

namespace {

// The initialiser is there for its side effect: it registers the factory under the screen's name
// during static initialisation, so the screen can be opened by name.
const bool receiveRegistered = ScreenRegistry::add(QStringLiteral("Receive_frm"), [](const ScreenOpening &o) { return new Receive_frm(o); });

// The run holds the event loop, so the label is painted at once. User input is left out, so a
// click or key waits in the queue and cannot act in the middle of the run.
void repaintNow(QLabel *label, const QString &text) {
    label->setText(text);
    label->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

Receive_frm::Receive_frm(const ScreenOpening &opening) : session_(opening.session) {
    setObjectName(QStringLiteral("Receive_frm"));
    setWindowTitle(QStringLiteral("データ受信"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The menu's product screen would show stale masters after the run adds some.
    if (opening.menu)
        if (QWidget *products = opening.menu->workForms().find(QStringLiteral("Hin_frm"), QStringLiteral("Hin"))) products->close();
    Title = new QLabel(QStringLiteral("データ受信"), this);
    Title->setGeometry(TwipsRect(600, 120, 4800, 375));
    Title->setAlignment(Qt::AlignCenter);
    Title->setFont(Fonts::PGothic(14.25));
    Title->setStyleSheet(QStringLiteral("color: white; background: #008080; border: 1px solid black;"));
    Message = new QLabel(QStringLiteral("実行してください"), this);
    Message->setGeometry(TwipsRect(600, 600, 4800, 300));
    Bar = new QLabel(this);
    Bar->setGeometry(TwipsRect(600, 960, 4800, 300));
    Bar->setAlignment(Qt::AlignCenter);
    const QString captions[] = {QStringLiteral("売上伝票受信"), QStringLiteral("仕入伝票受信")};
    for (int i = 0; i < 2; ++i) {
        Start[i] = new QPushButton(captions[i], this);
        // The second button starts at 600 + 1680 = 2280 twips and ends at 3840, which leaves 120
        // before Cancel at 3960.
        Start[i]->setGeometry(TwipsRect(600 + i * 1680, 1440, 1560, 420));
        connect(Start[i], &QPushButton::clicked, this, [this, i] { start_Click(i); });
    }
    Cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    Cancel->setGeometry(TwipsRect(3960, 1440, 1440, 420));
    connect(Cancel, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton *b : buttons()) b->installEventFilter(this);
    resize(Twips(6000), Twips(2160));
    Start[0]->setFocus();
}

void Receive_frm::start_Click(int index) {
    // A link at the error file stops the run before it takes a row.
    if (const QString why = errorFileRefusal(errorFile()); !why.isEmpty()) {
        Utility::Alert(why);
        return;
    }
    // Cancel is disabled too. Nothing enables the buttons again, because the form closes after the
    // report.
    for (QPushButton *b : buttons()) b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ReceiveProgress progress{[this](const QString &text) { repaintNow(Message, text); },
                                   [this](const QString &text) { repaintNow(Bar, text); }};
    const ReceiveOutcome outcome = runReceiving(session_, index == 0 ? ReceiveKind::Sales : ReceiveKind::Purchases,
                                                readReceiveSettings(session_), progress);
    // Restored before the report, so its dialogs don't appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    report(outcome);
    close();
}

QString Receive_frm::errorFile() { return PathFiles::resolveNoCase(QDir::currentPath(), ErrorFileName); }

// A run that was undone shows its reason and nothing else. Otherwise the refused rows go to the
// file first and then into the list, which still opens when the file could not be written.
void Receive_frm::report(const ReceiveOutcome &outcome) {
    if (!outcome.done) {
        Utility::Alert(outcome.failure);
        return;
    }
    QString notice;
    if (outcome.listed() > 0) {
        QString error;
        if (!appendErrorFile(errorFile(), outcome.rejected, QDateTime::currentDateTime(), &error, &notice))
            Utility::Alert(error);
        if (!notice.isEmpty()) notice = QStringLiteral("\n\n%1：\n%2").arg(ErrorFileName, notice);
        ReceiveErr_frm list(session_.gScreenScale, this);
        SysFunc::ScaleForm(&list, session_.gScreenScale);
        list.fill(outcome.rejected);
        list.exec();
    }
    // A finished run can carry a failure as well, about masters that wait; it then replaces the
    // usual closing words.
    Utility::Alert((outcome.failure.isEmpty() ? QStringLiteral("終了しました。") : outcome.failure) + notice);
}

bool Receive_frm::eventFilter(QObject *watched, QEvent *event) {
    const QVector<QPushButton *> all = buttons();
    // An object that is not one of the buttons gives -1 and falls through to the base class.
    const int index = all.indexOf(qobject_cast<QPushButton *>(watched));
    if (index >= 0 && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape: close(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: all[index]->click(); return true;
        // Adding 2 modulo 3 is one step left with wrap-around: from 0 to 2, from 2 to 1.
        case Qt::Key_Left: all[(index + 2) % 3]->setFocus(); return true;
        case Qt::Key_Right: all[(index + 1) % 3]->setFocus(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv
