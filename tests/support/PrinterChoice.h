#pragma once
// The printer choice "印刷" as the operator works it: a printer picked from
// the list with the arrow keys, the paper chosen in the page setup that
// "ﾌﾟﾛﾊﾟﾃｨ" opens, "OK" and "ｷｬﾝｾﾙ"; and the paper and orientation it shows.

#include "support/ModalAnswer.h"
#include "support/ScreenControls.h"

#include <QComboBox>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

namespace zv::test {

// Picks the printer `name` in the list with Up and Down.
inline void pickPrinter(QWidget &choice, const QString &name) {
    auto *list = control<QComboBox>(choice, QStringLiteral("cbox"));
    const int wanted = list->findText(name);
    ASSERT_GE(wanted, 0) << name.toStdString() << " is listed";
    while (list->currentIndex() != wanted)
        QTest::keyClick(list, list->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
}

inline void pressOk(QWidget &choice) { control<QPushButton>(choice, QStringLiteral("cmsOK"))->click(); }
inline void pressCancel(QWidget &choice) { control<QPushButton>(choice, QStringLiteral("cmdCancel"))->click(); }

// The paper's name and the orientation ("縦", "横") the choice shows.
inline QStringList shownPaperAndOrientation(const QWidget &choice) {
    return {shownText(control(choice, QStringLiteral("sPaperSize"))),
            shownText(control(choice, QStringLiteral("sOrientation")))};
}

// "ﾌﾟﾛﾊﾟﾃｨ", and in the page setup the paper numbered `paper` (as the
// printers number them) across (`landscape`) or upright, and "OK".
inline void choosePaperInPageSetup(QWidget &choice, int paper, bool landscape) {
    const QString paperName = QPageSize::name(QPageSize::id(paper));
    ModalAnswer setup([&](QWidget *dialog) {
        auto *sizes = dialog->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
        ASSERT_NE(sizes, nullptr) << "the page setup lists the papers";
        const int index = sizes->findText(paperName);
        ASSERT_GE(index, 0) << paperName.toStdString() << " is offered";
        sizes->setCurrentIndex(index);
        auto *way = dialog->findChild<QRadioButton *>(landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        ASSERT_NE(way, nullptr);
        way->click();
        ModalAnswer::press(dialog, QStringLiteral("OK"));
    });
    control<QPushButton>(choice, QStringLiteral("cmdPropaty"))->click();
    EXPECT_EQ(setup.count(), 1) << "the page setup opened";
}

}  // namespace zv::test
