// The work at hand: the event being handled says which window the program
// works for and which services it works with; nothing asks the window
// system which window is active.
#include "foundation/Dialogs.h"
#include "foundation/WorkAtHand.h"
#include "foundation/dbAccess.h"
#include "print/PrintTestSupport.h"
#include "support/BuildPaths.h"
#include "support/FakeDialogs.h"
#include "support/TestServices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace zv::test {
namespace {

// A box that runs `onKey` for every key it is given.
class KeyBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onKey;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        if (onKey) onKey();
        QLineEdit::keyPressEvent(event);
    }
};

// The window at work while a key is handled in `box`.
QWidget *windowAtWorkOnAKeyIn(KeyBox &box) {
    QWidget *seen = nullptr;
    box.onKey = [&seen] { seen = Utility::WindowAtWork(); };
    QTest::keyClick(&box, Qt::Key_A);
    box.onKey = nullptr;
    return seen;
}

TEST(WorkAtHand, AKeyIsTheWorkOfItsWindowAndOfNoOtherOnceHandled) {
    QWidget screen;
    auto *box = new KeyBox(&screen);
    screen.show();
    // A popup (a list box's list) and a notice are no windows of their own:
    // their keys are the work of the window they belong to.
    QWidget popup(box, Qt::Popup);
    auto *popupBox = new KeyBox(&popup);
    popup.show();
    QWidget notice(box, Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    auto *noticeBox = new KeyBox(&notice);
    notice.show();
    // A dialog over the screen is a window of its own.
    QWidget dialog(&screen, Qt::Dialog);
    auto *dialogBox = new KeyBox(&dialog);
    dialog.show();

    const struct {
        const char *where;
        KeyBox *box;
        QWidget *window;
    } cases[] = {{"screen", box, &screen}, {"popup", popupBox, &screen}, {"notice", noticeBox, &screen},
                 {"dialog", dialogBox, &dialog}};
    for (const auto &c : cases) EXPECT_EQ(windowAtWorkOnAKeyIn(*c.box), c.window) << c.where;
    EXPECT_EQ(Utility::WindowAtWork(), nullptr) << "the work ended with the key";
}

TEST(WorkAtHand, InnerWorkGivesWayToTheWorkAroundItWhenItEndsOrItsWindowIsGoneOrHidden) {
    QWidget menu, screen;
    menu.show();
    screen.show();
    const Utility::AtWork menusWork(&menu);
    {
        const Utility::AtWork screensWork(&screen);
        EXPECT_EQ(Utility::WindowAtWork(), &screen);
        EXPECT_EQ(Utility::WindowAtWork(&screen), &menu) << "a window is never its own owner";
        screen.hide();
        EXPECT_EQ(Utility::WindowAtWork(), &menu) << "a hidden window is worked for no more";
        screen.show();
    }
    EXPECT_EQ(Utility::WindowAtWork(), &menu);
    {
        auto *closing = new QWidget;
        closing->show();
        const Utility::AtWork closingsWork(closing);
        delete closing;
        EXPECT_EQ(Utility::WindowAtWork(), &menu);
    }
}

// Each service is the innermost work's that names one; the program's own
// where none does. Works of a test may end out of turn.
TEST(WorkAtHand, EachServiceIsTheInnermostWorksThatNamesOne) {
    auto outerDialogs = std::make_shared<FakeDialogs>(FakeDialogs::HandedIn{});
    auto innerDialogs = std::make_shared<FakeDialogs>(FakeDialogs::HandedIn{});
    auto printers = std::make_shared<FakePrinters>();
    EXPECT_EQ(Utility::ServicesAtWork().dialogs, nullptr);
    auto outer = std::make_unique<Utility::AtWork>(Services{.dialogs = outerDialogs, .settingsFolder = QStringLiteral("/outer")});
    auto middle = std::make_unique<Utility::AtWork>(Services{.printers = printers});
    auto inner = std::make_unique<Utility::AtWork>(Services{.dialogs = innerDialogs});
    const auto servicesNow = [] {
        const Services s = Utility::ServicesAtWork();
        return std::tuple{s.dialogs.get(), s.printers.get(), s.settingsFolder};
    };
    EXPECT_EQ(servicesNow(), std::tuple(innerDialogs.get(), printers.get(), QStringLiteral("/outer")));
    EXPECT_EQ(dbAccess::SettingsFolder(), QStringLiteral("/outer"));
    Utility::Alert(QStringLiteral("中"));
    middle.reset();  // out of turn
    EXPECT_EQ(servicesNow(), std::tuple(innerDialogs.get(), nullptr, QStringLiteral("/outer")));
    inner.reset();
    Utility::Alert(QStringLiteral("外"));
    EXPECT_EQ(servicesNow(), std::tuple(outerDialogs.get(), nullptr, QStringLiteral("/outer")));
    outer.reset();
    EXPECT_EQ(servicesNow(), std::tuple(nullptr, nullptr, QString()));
    EXPECT_NE(dbAccess::SettingsFolder(), QStringLiteral("/outer")) << "the user's configuration folder again";
    EXPECT_EQ(innerDialogs->alerts, QStringList{QStringLiteral("中")});
    EXPECT_EQ(outerDialogs->alerts, QStringList{QStringLiteral("外")});
}

// A window marked as working with a session's services (a screen opened
// from the menu) works with them, and so does a window over it; what a
// service of theirs leaves empty is the work's around it.
TEST(WorkAtHand, AWindowWorksWithTheServicesItWasGivenAndSoDoWindowsOverIt) {
    FakeDialogs tests;  // the test's own work
    FakeDialogs screens{FakeDialogs::HandedIn{}};
    const TestServices folder({.settingsFolder = QStringLiteral("/test")});
    QWidget screen, elsewhere;
    auto *screenBox = new KeyBox(&screen);
    auto *elsewhereBox = new KeyBox(&elsewhere);
    QWidget dialog(&screen, Qt::Dialog);
    auto *dialogBox = new KeyBox(&dialog);
    Utility::WorksWith(&screen, screens.services());
    for (QWidget *w : {&screen, &elsewhere, &dialog}) w->show();

    QString folderSeen;
    const auto alertOnKey = [&folderSeen](KeyBox *box, const QString &text) {
        box->onKey = [&folderSeen, text] {
            Utility::Alert(text);
            folderSeen = dbAccess::SettingsFolder();
        };
        QTest::keyClick(box, Qt::Key_A);
    };
    alertOnKey(screenBox, QStringLiteral("画面"));
    EXPECT_EQ(folderSeen, QStringLiteral("/test"));
    alertOnKey(dialogBox, QStringLiteral("画面の上"));
    alertOnKey(elsewhereBox, QStringLiteral("ほか"));
    EXPECT_EQ(screens.alerts, (QStringList{QStringLiteral("画面"), QStringLiteral("画面の上")}));
    EXPECT_EQ(tests.alerts, QStringList{QStringLiteral("ほか")});
}

// The messages, questions, previews and choosers take the window of the
// work at hand or their caller's; no file of the program asks the
// application for its active window.
TEST(WorkAtHand, NoSourceAsksForTheActiveWindow) {
    const QRegularExpression call(QStringLiteral("\\bactiveWindow\\s*\\("));
    QStringList found;
    QDirIterator files(sourceFolder() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (call.match(lines[i]).hasMatch())
                found << QStringLiteral("%1:%2: %3").arg(QDir(sourceFolder()).relativeFilePath(path)).arg(i + 1).arg(lines[i].trimmed());
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zv::test
