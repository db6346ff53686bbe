/*
 * Checks how forms are scaled, resized with their controls and made ready for the keyboard. The
 * form tests each build a fresh Form of real Qt widgets, act on its window and read back geometry,
 * fonts and focus policies. Layout is given in twips and checked in pixels at 15 twips to the
 * pixel, so 600 twips is 40 pixels. ScaleForm works once per form and leaves a mark in the
 * caption, ResizeControls works from the old size handed to it, and the two followers begin only
 * after the window was active.
 */
#include "platform/Currency.h"
#include "foundation/ResizeFollower.h"
#include "foundation/SysFunc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// A small form laid out in twips like the system's forms.
struct Form {
    // Owns the controls, directly or through frame, so those made with new are deleted along with
    // window.
    QWidget window;
    QLineEdit *box;
    QLabel *label;
    QPushButton *button;
    QGroupBox *frame;
    QCheckBox *inFrame;
    QComboBox *combo;
    QFrame *line;
    QTableWidget *grid;
    QScrollBar *bar;
    // In pixels the window is 400 x 300 and box sits at 40,20 with 80 x 20; the expected values of
    // the tests below are worked out from these.
    Form() {
        window.setWindowTitle("商品");
        window.resize(Twips(6000), Twips(4500));
        box = new QLineEdit(&window);
        box->setGeometry(TwipsRect(600, 300, 1200, 300));
        box->setFont(QFont("IPAGothic", 10));
        label = new QLabel("名前", &window);
        label->setGeometry(TwipsRect(150, 300, 450, 300));
        label->setFont(QFont("IPAGothic", 10));
        button = new QPushButton("登録", &window);
        button->setGeometry(TwipsRect(3000, 3600, 1200, 450));
        button->setFont(QFont("IPAGothic", 10));
        frame = new QGroupBox("区分", &window);
        frame->setGeometry(TwipsRect(300, 900, 3000, 1500));
        // A child of frame, so its position counts from the corner of frame and not from that of
        // the window.
        inFrame = new QCheckBox("在庫", frame);
        inFrame->setGeometry(TwipsRect(150, 300, 1500, 300));
        inFrame->setFont(QFont("IPAGothic", 10));
        combo = new QComboBox(&window);
        combo->setGeometry(TwipsRect(3600, 300, 1500, 300));
        combo->setFont(QFont("IPAGothic", 10));
        line = new QFrame(&window);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(TwipsRect(0, 2700, 6000, 30));
        grid = new QTableWidget(3, 2, &window);
        grid->setGeometry(TwipsRect(3600, 900, 2100, 1500));
        bar = new QScrollBar(&window);
        bar->setGeometry(TwipsRect(5700, 900, 240, 1500));
    }
};

}  // namespace

TEST(ScaleForm, ScalesPositionsSizesAndFontsOnceAndCentres) {
    Currency scale = Currency::fromDouble(1.25);
    Form f;
    // Starts in the corner, so that the centred place checked below has to come from ScaleForm.
    f.window.move(0, 0);
    SysFunc::ScaleForm(&f.window, scale);
    EXPECT_EQ(f.box->geometry(), QRect(50, 25, 100, 25));  // 600,300 1200x300 twips -> 750,375 1500x375
    EXPECT_DOUBLE_EQ(f.box->font().pointSizeF(), 12.5);
    EXPECT_DOUBLE_EQ(f.label->font().pointSizeF(), 12.5);
    EXPECT_DOUBLE_EQ(f.button->font().pointSizeF(), 12.5);
    EXPECT_DOUBLE_EQ(f.combo->font().pointSizeF(), 12.5);
    EXPECT_DOUBLE_EQ(f.inFrame->font().pointSizeF(), 10);  // check boxes keep their font
    // 150 twips x 1.25 is 187.5 twips or 12.5 pixels, rounded to 13. The frame moves too, but that
    // shift must not be added here, as the position is relative to it.
    EXPECT_EQ(f.inFrame->geometry(), QRect(13, 25, 125, 25));  // inside its frame, scaled too
    EXPECT_EQ(f.frame->geometry(), QRect(25, 75, 250, 125));
    // 30 twips are 2 pixels; 2 x 1.25 is 2.5, rounded to 3.
    EXPECT_EQ(f.line->geometry(), QRect(0, 225, 500, 3));
    EXPECT_EQ(f.window.size(), QSize(500, 375));
    // The blank put before the caption marks the form as scaled, which is what makes the second
    // call below harmless.
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral(" 商品"));
    // In the middle of the screen, room kept above it for a title bar.
    const QPoint middle = f.window.screen()->availableGeometry().center();
    const QPoint placed = f.window.geometry().center();
    EXPECT_LE(std::abs(placed.x() - middle.x()), 4) << placed.x();
    EXPECT_LE(std::abs(placed.y() - middle.y()), 30) << placed.y();

    // A second call changes nothing, not even the place.
    f.window.move(7, 9);
    SysFunc::ScaleForm(&f.window, scale);
    // Scaled again, the box would start at 62.5 pixels across instead of 50.
    EXPECT_EQ(f.box->geometry(), QRect(50, 25, 100, 25));
    EXPECT_EQ(f.window.pos(), QPoint(7, 9));
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral(" 商品"));
}

TEST(ScaleForm, AZeroScaleCountsAsOneAndIsStored) {
    Currency scale = Currency(0);
    Form f;
    SysFunc::ScaleForm(&f.window, scale);
    // The scale is passed by reference and corrected in place, so the caller goes on with 1 and
    // not with 0.
    EXPECT_EQ(scale, Currency(1));
    EXPECT_EQ(f.box->geometry(), TwipsRect(600, 300, 1200, 300));
}

TEST(ScaleForm, AFormWhoseCaptionBeginsWithABlankIsNeverScaled) {
    Currency scale = Currency(2);
    Form f;
    f.window.setWindowTitle(" 検索");
    // Scaled by 2 the box would start at 80 pixels instead of 40; the leading blank alone prevents
    // it, though this form was never scaled before.
    SysFunc::ScaleForm(&f.window, scale);
    EXPECT_EQ(f.box->geometry(), TwipsRect(600, 300, 1200, 300));
    EXPECT_EQ(f.window.size(), QSize(Twips(6000), Twips(4500)));
}

// Scroll bars and grids leave the Tab order; every control that takes
// input stays in it, and a button made keyless stays keyless.
TEST(CenterForm, TakesBarsAndGridsOutOfTheTabOrderAndLeavesTheControlsOfInputInIt) {
    Form f;
    auto *keyOnly = new QPushButton(QStringLiteral("一覧(F6)"), &f.window);
    keyOnly->setFocusPolicy(Qt::NoFocus);
    Utility::CenterForm(&f.window);
    // ClickFocus still lets the mouse reach them; only the Tab key passes them by.
    for (QWidget *w : std::initializer_list<QWidget *>{f.grid, f.bar})
        EXPECT_EQ(w->focusPolicy(), Qt::ClickFocus) << w->metaObject()->className();
    // Tests the Tab bit alone, because the full policy differs between kinds of widgets.
    for (QWidget *w : std::initializer_list<QWidget *>{f.box, f.combo, f.button, f.inFrame})
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->metaObject()->className();
    EXPECT_EQ(keyOnly->focusPolicy(), Qt::NoFocus);
}

TEST(ResizeControls, ControlsFollowTheFormButtonsKeepTheirHeight) {
    Form f;
    // The size the controls are laid out for. ResizeControls compares it with the present size and
    // then stores the new one here.
    Currency w(f.window.width()), h(f.window.height());
    const QRect box = f.box->geometry(), button = f.button->geometry(), line = f.line->geometry();
    // Width goes from 400 to 600, so box moves from 40 to 60 and widens from 80 to 120. The height
    // ratio is 1 and leaves the vertical values as they are.
    f.window.resize(f.window.width() * 3 / 2, f.window.height());  // wider by half, same height
    SysFunc::ResizeControls(&f.window, w, h);
    EXPECT_EQ(f.box->geometry(), QRect(box.x() * 3 / 2, box.y(), box.width() * 3 / 2, box.height()));
    EXPECT_EQ(f.line->geometry(), QRect(line.x(), line.y(), line.width() * 3 / 2, line.height()));
    // The stored width is the base of the next call. Left at 400, it would make the second call
    // widen everything by half again.
    EXPECT_EQ(w, Currency(f.window.width()));

    f.window.resize(f.window.width(), f.window.height() * 2);  // twice as high
    SysFunc::ResizeControls(&f.window, w, h);
    // The button moves down from 240 to 480 but stays 30 high, while box below doubles its height.
    // Fonts do not follow a resize.
    EXPECT_EQ(f.button->height(), button.height());
    EXPECT_EQ(f.button->y(), button.y() * 2);
    EXPECT_EQ(f.box->height(), box.height() * 2);
    EXPECT_DOUBLE_EQ(f.box->font().pointSizeF(), 10);
}

TEST(ResizeControls, AMinimisedFormChangesNothing) {
    Form f;
    f.window.show();
    Currency w(100), h(100);
    const QRect box = f.box->geometry();
    f.window.setWindowState(Qt::WindowMinimized);
    // The sizes passed in differ from the window's on purpose: had the call done its work, both
    // the box and w would have changed.
    SysFunc::ResizeControls(&f.window, w, h);
    EXPECT_EQ(f.box->geometry(), box);
    EXPECT_EQ(w, Currency(100));
}

TEST(FollowResizing, ControlsFollowOnlyAfterTheFormWasActivated) {
    Form f;
    SysFunc::FollowResizing(&f.window);
    const QRect box = f.box->geometry();
    // Qt holds back the resize event of a hidden widget until it is shown, and the controls must
    // not move in the meantime.
    f.window.resize(f.window.width() * 2, f.window.height());
    EXPECT_EQ(f.box->geometry(), box);  // laid out, never shown: nothing follows

    // Back to the size of the layout before the window is activated, so that the doubling below is
    // measured from 400 pixels.
    f.window.resize(f.window.width() / 2, f.window.height());
    f.window.show();
    QApplication::setActiveWindow(&f.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    f.window.resize(f.window.width() * 2, f.window.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(f.box->geometry(), QRect(box.x() * 2, box.y(), box.width() * 2, box.height()));
}

TEST(TranslateTabKey, TabIsEnterShiftTabIsUp) {
    // Shift turns Tab into Up only when it is the sole modifier: with Ctrl added, Backtab gives
    // Return like a plain Tab. Keys other than the Tab keys come back unchanged.
    const struct { int key; Qt::KeyboardModifiers mods; int want; } cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, Qt::Key_Return},
        {Qt::Key_Backtab, Qt::ShiftModifier, Qt::Key_Up},
        {Qt::Key_Tab, Qt::ShiftModifier, Qt::Key_Up},
        {Qt::Key_Tab, Qt::ControlModifier, Qt::Key_Return},
        {Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Return},
        {Qt::Key_Return, Qt::NoModifier, Qt::Key_Return},
        {Qt::Key_A, Qt::NoModifier, Qt::Key_A},
    };
    for (const auto &c : cases) EXPECT_EQ(dbAccess::TranslateTabKey(c.key, c.mods), c.want) << c.key;
}

// A form with a follower: resizing before it was ever active moves
// nothing; once active, its controls follow each new size from there.
TEST(ResizeFollower, ControlsFollowOnceTheFormWasActive) {
    Form f;
    new ResizeFollower(&f.window);
    const QRect box = f.box->geometry();
    f.window.resize(f.window.width() * 2, f.window.height());
    EXPECT_EQ(f.box->geometry(), box);
    f.window.show();
    QApplication::setActiveWindow(&f.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window, 20000));
    // The form is activated at its doubled width, and that size is the new base: going from 800 to
    // 1200 moves box from 40 to 60. Reading the size back allows for a window system that granted
    // another one.
    const QSize active = f.window.size();
    f.window.resize(active.width() * 3 / 2, active.height());
    QCoreApplication::processEvents();
    // One pixel of play for rounding, since the active width need not divide evenly.
    EXPECT_NEAR(f.box->x(), box.x() * 3 / 2, 1);
    EXPECT_NEAR(f.box->width(), box.width() * 3 / 2, 1);
    EXPECT_EQ(f.box->y(), box.y());
}
