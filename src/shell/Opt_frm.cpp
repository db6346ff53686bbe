/*
 * Shows one text box with the backup folder from the user options and writes it back to the same
 * row. The constructor builds the box, hands it to the binder and then fills it from the session's
 * database; Register writes the row and closes the window.
 */
#include "shell/Opt_frm.h"

#include "foundation/TextBox.h"
#include "foundation/mBureaucrat.h"
#include "shell/DispatchRegistry.h"
#include "shell/UserOptions.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zv {

namespace {
const bool optRegistered =
    ScreenRegistry::add(QStringLiteral("Opt_frm"), [](const ScreenOpening &o) { return new Opt_frm(o); });
}  // namespace

Opt_frm::Opt_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent),
      lines(this, {QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("保存(F10)")}, false),
      session_(opening.session) {
    setWindowTitle(QStringLiteral("オプション"));
    ebox << makeBox(this, 30);
    auto *grid = new QGridLayout;
    FieldColumns(grid).add(0, QStringLiteral("バックアップパス"), ebox[0]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("オプション"), this));
    layout->addLayout(grid);
    layout->addWidget(lines.panel);

    binder_ = new mBureaucrat(*this, this);
    binder_->setLines(lines.message, nullptr, lines.RecField);
    // A folder is taken whole: one cut short is another folder.
    binder_->formLoad({{ebox[0], "00_S255", "バックアップパス"}});
    binder_->wireButtons(lines.Command[0], nullptr, lines.Command[1], nullptr);
    ebox[0]->setText(UserOptions::Read(session_.db(), UserOptions::BackupFolderRow));
}

// The close is queued, so it runs from the event loop after this call has returned true, not in
// the middle of the save.
bool Opt_frm::Register(const QString &) {
    // Trimming also turns the stored single blank back into empty text, so saving an untouched
    // empty option writes " " again.
    const QString folder = ebox[0]->text().trimmed();
    UserOptions::Write(session_.db(), UserOptions::BackupFolderRow, folder.isEmpty() ? QStringLiteral(" ") : folder);
    // Saved: the window has done its work.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return true;
}

bool Opt_frm::formKeyDown(int, int &key, Qt::KeyboardModifiers) {
    return key == Qt::Key_F2;  // there is nothing to delete
}

}  // namespace zv
