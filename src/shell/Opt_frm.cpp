#include "shell/Opt_frm.h"

#include "foundation/Global.h"
#include "foundation/TextBox.h"
#include "foundation/mBureaucrat.h"
#include "platform/db/Database.h"
#include "shell/DispatchRegistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zv {

namespace {
constexpr int FolderOption = 5;
const bool optRegistered = ScreenRegistry::add(QStringLiteral("Opt_frm"), [] { return new Opt_frm; });
}  // namespace

Opt_frm::Opt_frm(QWidget *parent)
    : QWidget(parent), lines(this, {QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("保存(F10)")}, false) {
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
    binder_->formLoad({{ebox[0], "00_S30", "バックアップパス"}});
    binder_->wireButtons(lines.Command[0], nullptr, lines.Command[1], nullptr);
    ebox[0]->setText(MasterDB->scalar(QStringLiteral("SELECT contents FROM UserOP WHERE Code = ?"), {FolderOption})
                         .toString());
}

bool Opt_frm::Register(const QString &) {
    const QString folder = ebox[0]->text().trimmed();
    MasterDB->execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (?, ?) "
                                     "ON CONFLICT (Code) DO UPDATE SET contents = excluded.contents"),
                      {FolderOption, folder.isEmpty() ? QStringLiteral(" ") : folder});
    // Saved: the window has done its work.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return true;
}

bool Opt_frm::formKeyDown(int, int &key, Qt::KeyboardModifiers) {
    return key == Qt::Key_F2;  // there is nothing to delete
}

}  // namespace zv
