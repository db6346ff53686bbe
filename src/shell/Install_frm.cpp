#include "shell/Install_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/Global.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/dbAccess.h"
#include "shell/InstallSetup.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zv {

namespace {
constexpr int FieldCount = 4;  // the three boxes and RecField
}

Install_frm::Install_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    gScreenScale = Currency(1);
    pFlg = 0;
    setWindowTitle(QStringLiteral("インストール"));
    resize(Twips(6600), Twips(3300));

    const InstallSetup::Entry current = InstallSetup::Current(dbAccess::ProgramFolder());
    const struct { const char *caption; QString value; int bytes; } boxes[] = {
        {"会社名", current.company, 20},
        {"期首 (年月日 8桁)", current.start, 8},
        {"期末 (年月日 8桁)", current.end, 8},
    };
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QString::fromUtf8(boxes[i].caption), this);
        label->setGeometry(TwipsRect(360, 360 + i * 540, 2040, 330));
        ebox[i] = new QLineEdit(boxes[i].value, this);
        ebox[i]->setObjectName(QStringLiteral("ebox%1").arg(i));
        ebox[i]->setMaxLength(boxes[i].bytes);
        ebox[i]->setGeometry(TwipsRect(2460, 330, i == 0 ? 3780 : 1500, 390).translated(0, Twips(i * 540)));
    }
    RecField = new QLineEdit(this);
    RecField->setObjectName(QStringLiteral("RecField"));
    RecField->setReadOnly(true);
    RecField->setPlaceholderText(QStringLiteral("リターンキーで登録します"));
    RecField->setGeometry(TwipsRect(2460, 2040, 2400, 390));
    auto *hint = new QLabel(QStringLiteral("Esc で中止します"), this);
    hint->setGeometry(TwipsRect(360, 2640, 5880, 330));
    for (int i = 0; i < FieldCount; ++i) {
        TabAsEnter::install(field(i));
        field(i)->installEventFilter(this);
    }
    ebox[0]->setFocus();
}

QLineEdit *Install_frm::field(int index) const { return index < 3 ? ebox[index] : RecField; }

void Install_frm::moveFocus(int from, int step) {
    const int to = from + step;
    if (to < 0 || to >= FieldCount) return;
    field(to)->setFocus();
    field(to)->selectAll();
}

bool Install_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return false;
    int index = -1;
    for (int i = 0; i < FieldCount; ++i)
        if (watched == field(i)) index = i;
    if (index < 0) return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (index == FieldCount - 1)
            Register();
        else
            moveFocus(index, 1);
        return true;
    case Qt::Key_Down: moveFocus(index, 1); return true;
    case Qt::Key_Up: moveFocus(index, -1); return true;
    default: return false;
    }
}

void Install_frm::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Install_frm::Register() {
    const InstallSetup::Entry entry{Utility::BoxTextByBytes(ebox[0]).trimmed(), ebox[1]->text().trimmed(),
                                    ebox[2]->text().trimmed()};
    const QString problem = InstallSetup::Check(entry);
    if (!problem.isEmpty()) {
        Utility::Alert(problem);
        Utility::FocusSelectAll(ebox[Utility::HasValue(entry.company) ? 1 : 0]);
        return;
    }
    try {
        InstallSetup::Complete(dbAccess::ProgramFolder(), entry);
    } catch (const db::DbError &e) {
        Utility::Alert(e.description());
        return;
    }
    pFlg = -1;
    accept();
}

}  // namespace zv
