#include "shell/SQLControl_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/PathFiles.h"
#include "foundation/dbAccess.h"
#include "platform/db/DbError.h"
#include "shell/DispatchRegistry.h"
#include "shell/ServerCalls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv {

namespace {
const bool registered = ScreenRegistry::add(QStringLiteral("SQLControl_frm"), [] { return new SQLControl_frm; });
}  // namespace

SQLControl_frm::SQLControl_frm(QWidget *parent) : QWidget(parent) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ＳＱＬサーバー管理"), this));
    Command = new QPushButton(QStringLiteral("トランザクションログのダンプ"), this);
    Command->installEventFilter(this);
    layout->addWidget(Command);
    connect(Command, &QPushButton::clicked, this, &SQLControl_frm::dump);
}

bool SQLControl_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Command && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SQLControl_frm::dump() {
    const QString folder = dbAccess::ProgramFolder();
    if (PathFiles::findNoCase(folder, QStringLiteral("PATHRDO")).isEmpty()) {
        Utility::Alert(QStringLiteral("サーバーへの接続が設定されていません。(PATHRDO)"));
        return;
    }
    if (!ServerCalls::logDump()) {
        Utility::Alert(ServerCalls::NotAvailable());
        return;
    }
    try {
        const QStringList items = PathFiles::readItems(folder, QStringLiteral("PATHRDO"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ServerCalls::logDump()(items.value(0) + items.value(1), TimeoutSeconds);
        QApplication::restoreOverrideCursor();
    } catch (const db::DbError &e) {
        QApplication::restoreOverrideCursor();
        Utility::Alert(QStringLiteral("ログのダンプに失敗しました。\n%1").arg(e.description()));
        return;
    }
    Utility::Alert(QStringLiteral("終了しました"));
    close();
}

}  // namespace zv
