#include "foundation/BinderServices.h"

#include "foundation/Global.h"
#include "foundation/Values.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace zv::binderServices {

void alert(const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zorvek"), text, QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

bool confirm(const QString &question, const QString &first, const QString &second) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("選択"), question);
    QPushButton *yes = box.addButton(first, QMessageBox::AcceptRole);
    box.addButton(second, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

void scaleForm(QWidget *form) { centerForm(form); }

void centerForm(QWidget *form) {
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        form->move(r.center() - QPoint(form->width() / 2, form->height() / 2));
    }
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) b->setFocusPolicy(Qt::NoFocus);
}

int translateTabKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Backtab) return Qt::Key_Up;
    if (key != Qt::Key_Tab) return key;
    return modifiers == Qt::ShiftModifier ? Qt::Key_Up : Qt::Key_Return;
}

QString pathFileItem(const QString &name) {
    const QDir here = QDir::current();
    for (const QString &entry : here.entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
        QFile f(here.filePath(entry));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QString line = QString::fromLocal8Bit(f.readLine()).trimmed();
        if (line.startsWith('"')) return line.mid(1).section('"', 0, 0);
        return line.section(',', 0, 0);
    }
    return {};
}

namespace {
// The entry of a folder with that name in any letter case; the name as
// given when there is none.
QString entryNoCase(const QString &folder, const QString &name) {
    const QDir dir(folder);
    for (const QString &e : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return dir.filePath(name);
}
}  // namespace

QString yearSlipFile(long year) {
    QString base = pathFileItem(QStringLiteral("PATHSLIP"));
    base.replace('\\', '/');
    const QString yearFolder = entryNoCase(base, QString::number(year));
    return entryNoCase(yearFolder, QStringLiteral("SLIP.MDB"));
}

bool openScreen(const QString &formName, const QString &kind) { return false; }

}  // namespace zv::binderServices
