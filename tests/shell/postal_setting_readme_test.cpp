// A new user turns the postal-code lookup on as the README says: the
// hidden settings editor from the menu's background, row 109 set to 1, the
// program started again; then Enter in the customer screen's postal code
// fills the empty first address line.
#include "foundation/TextBox.h"
#include "foundation/mBureaucrat.h"
#include "masters/partners/Deal_frm.h"
#include "shell/Dispatcher.h"
#include "shell/MenuScreen.h"
#include "shell/StartUpSettings.h"
#include "shell/SysFunc_frm.h"
#include "support/BuildPaths.h"
#include "support/KeyTyping.h"
#include "support/MenuSessionTest.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace zv::test {
namespace {

// The fixture adds two helpers to a menu session with typed keys: one finds an open window by its
// type, the other fetches a README paragraph. The test checks the README's wording first, then
// carries out the steps with mouse and key events. The flag gZipToAddress is compared before and
// after, with ReadSettings called again in between to load what the editor stored.
class PostalSettingReadme : public MenuSessionTest, protected KeyTyping {
protected:
    // The session's own forms are searched first; other top-level widgets count only while
    // visible, so a hidden leftover is not taken for an open window. Null when neither has one.
    template <typename Form>
    Form *openForm() const {
        for (QWidget *w : session.workForms().openForms())
            if (auto *f = qobject_cast<Form *>(w)) return f;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Form *>(w); f && f->isVisible()) return f;
        return nullptr;
    }
    // Paragraphs end at a blank line. The words are looked for before the line breaks become
    // spaces, so they must stand on one line of the README; phrases checked in the result may
    // wrap. Empty when the file cannot be opened or nothing matches.
    static QString readmeParagraphOf(const QString &words) {
        QFile f(test::sourceFolder() + QStringLiteral("/README.md"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        for (const QString &paragraph : QString::fromUtf8(f.readAll()).split(QStringLiteral("\n\n")))
            if (paragraph.contains(words)) return QString(paragraph).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return {};
    }
};

TEST_F(PostalSettingReadme, TheReadmesStepsTurnThePostalCodeLookupOn) {
    const QString told = readmeParagraphOf(QStringLiteral("row 109"));
    ASSERT_FALSE(told.isEmpty()) << "the README says how the postal-code lookup is turned on";
    for (const char *step : {"Shift, Ctrl and Alt", "menu's background", "`109`", "`1`", "確認", "start the program again",
                             "郵便番号"})
        EXPECT_TRUE(told.contains(QString::fromUtf8(step))) << step;
    running().MasterDB->execute(QStringLiteral("INSERT INTO Zip7 (Code, Addr) VALUES (3320001, '埼玉県川口市朝日')"));
    running().MasterDB->execute(QStringLiteral("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')"));
    // Shows the flag off beforehand, so that the later true can only come from the steps between.
    StartUpSettings::ReadSettings(running());
    ASSERT_FALSE(running().gZipToAddress) << "off on a new installation";

    menu.show();
    QApplication::setActiveWindow(&menu);
    MenuScreen &background = menu.Screen();
    // Two pixels in from the right edge at half height: a screen of 800 by 600 is pressed at (798,
    // 300).
    QTest::mousePress(&background, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
                      QPoint(background.width() - 2, background.height() / 2));
    auto *editor = openForm<SysFunc_frm>();
    ASSERT_NE(editor, nullptr);
    QApplication::setActiveWindow(editor);
    ASSERT_EQ(focus(), editor->ebox[0]);
    enter(QStringLiteral("109"));
    ASSERT_EQ(focus(), editor->ebox[1]);
    // Selects whatever the box already holds, so that the typed 1 replaces it instead of joining
    // it.
    QTest::keyClick(focus(), Qt::Key_A, Qt::ControlModifier);
    enter(QStringLiteral("1"));
    ASSERT_EQ(focus(), editor->lines.RecField);
    enter();  // 確認
    key(Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(dialogs.alerts, QStringList{});

    StartUpSettings::ReadSettings(running());  // the program started again
    EXPECT_TRUE(running().gZipToAddress);
    session.dispatcher().DispatchMenu(QStringLiteral("得意先"));
    auto *customers = openForm<Deal_frm>();
    ASSERT_NE(customers, nullptr);
    QApplication::setActiveWindow(customers);
    customers->binder()->focusItem(6);  // 郵便番号
    // Typed with a hyphen, while the Zip7 row holds the number 3320001.
    enter(QStringLiteral("332-0001"));
    EXPECT_EQ(customers->ebox[6]->text(), QStringLiteral("埼玉県川口市朝日"));
}

}  // namespace
}  // namespace zv::test
