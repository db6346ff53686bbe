/*
 * Runs the server's log dump from a single button and reports the result. The connection is read
 * from the path file at each click, so a corrected file takes effect without reopening the window.
 * A missing file or a failed call leaves the window open for another try; success closes it after
 * the message.
 */
#include "shell/SQLControl_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/PathFiles.h"
#include "foundation/dbAccess.h"
#include "platform/db/DbError.h"
#include "shell/DispatchRegistry.h"
#include "shell/ServerCalls.h"

#include <QApplication>
#include <QPushButton>

namespace zv {

namespace {
const bool sQLControlRegistered =
    ScreenRegistry::add(QStringLiteral("SQLControl_frm"), [](const ScreenOpening &) { return new SQLControl_frm; });
}  // namespace

SQLControl_frm::SQLControl_frm(QWidget *parent)
    : OneButtonWindow(QStringLiteral("ＳＱＬサーバー管理"), QStringLiteral("トランザクションログのダンプ"), parent) {
    connect(Command, &QPushButton::clicked, this, &SQLControl_frm::dump);
}

void SQLControl_frm::dump() {
    const QString folder = dbAccess::ProgramFolder();
    if (PathFiles::findNoCase(folder, QStringLiteral("PATHRDO")).isEmpty()) {
        Utility::Alert(QStringLiteral("サーバーへの接続が設定されていません。(PATHRDO)"));
        return;
    }
    QString answer;
    try {
        const QStringList items = PathFiles::readItems(folder, QStringLiteral("PATHRDO"));
        // The call holds up the window until the server answers, hence the wait cursor; both ways
        // out take it off before a message is shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        answer = ServerCalls::logDump(items.value(0) + items.value(1), TimeoutSeconds);
        QApplication::restoreOverrideCursor();
    } catch (const db::DbError &e) {
        QApplication::restoreOverrideCursor();
        Utility::Alert(QStringLiteral("ログのダンプに失敗しました。\n%1").arg(e.description()));
        return;
    }
    Utility::Alert(QStringLiteral("終了しました") + (answer.isEmpty() ? QString() : QLatin1Char('\n') + answer));
    close();
}

}  // namespace zv
