#pragma once
// What a screen shows, read off the controls by the names the screen gives
// them ("ebox0", "cbox1", "mode"...), and the operator's clicks and key
// strokes on them: a test reads and drives a screen without reaching into
// its members.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace zv::test {

// The control `name` of `screen` (a failure of the test when it has none).
template <class Control = QWidget>
Control *control(const QWidget &screen, const QString &name) {
    auto *found = screen.findChild<Control *>(name);
    if (!found) ADD_FAILURE() << "no control " << name.toStdString() << " on " << screen.objectName().toStdString();
    return found;
}

// The text a box, list box or label shows.
inline QString shownText(const QWidget *w) {
    if (auto *box = qobject_cast<const QLineEdit *>(w)) return box->text();
    if (auto *combo = qobject_cast<const QComboBox *>(w)) return combo->currentText();
    if (auto *label = qobject_cast<const QLabel *>(w)) return label->text();
    return {};
}

// A click into a control, as the operator puts the keys there with the
// mouse; the list a clicked list box opens is closed again with Esc.
inline void clickInto(QWidget *control) {
    QTest::mouseClick(control, Qt::LeftButton);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    if (QWidget *list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Escape);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace zv::test
