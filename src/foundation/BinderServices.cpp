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
// Era years: 平成 up to 2019-04-30, 令和 from 2019-05-01.
int calendarYear(const QDate &d) {
    if (gCalendarMode != 1) return d.year();
    return d < QDate(2019, 5, 1) ? d.year() - 1988 : d.year() - 2018;
}
}  // namespace

void showDateBoxes(const QDate &date, QLineEdit *year, QLineEdit *month, QLineEdit *day, QLabel *weekday) {
    year->setText(Utility::RightFormat(Currency(calendarYear(date)), QStringLiteral("####")));
    month->setText(Utility::RightFormat(Currency(date.month()), QStringLiteral("##")));
    day->setText(Utility::RightFormat(Currency(date.day()), QStringLiteral("##")));
    if (weekday) {
        static const char *names[] = {"月曜", "火曜", "水曜", "木曜", "金曜", "土曜", "日曜"};
        weekday->setText(QString::fromUtf8(names[date.dayOfWeek() - 1]));
    }
}

QDate dateFromBoxes(const QLineEdit *year, const QLineEdit *month, const QLineEdit *day) {
    const QDate today = QDate::currentDate();
    int y = Utility::HasValue(year->text()) ? int(Utility::NumVal(year->text())) : calendarYear(today);
    if (gCalendarMode == 1) y += 2018;
    int m = Utility::HasValue(month->text()) ? int(Utility::NumVal(month->text())) : 1;
    int d = Utility::HasValue(day->text()) ? int(Utility::NumVal(day->text())) : 1;
    y = qBound(1, y, 9999);
    m = qBound(1, m, 12);
    d = qBound(1, d, QDate(y, m, 1).daysInMonth());
    return QDate(y, m, d);
}

bool openScreen(const QString &formName, const QString &kind) { return false; }

}  // namespace zv::binderServices
