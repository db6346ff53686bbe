/*
 * Shows one category of the menu table through a fixed set of slot labels and turns keys and
 * clicks into signals; running a title is left to whoever receives them. The selected title is the
 * one at index topRow_ + currentSlot_ of currentGroup_: topRow_ is the title in the first label,
 * currentSlot_ the label counted from the top. The slot moves unpaint the old label, change these
 * values, refill the labels through ShowMenuGroup when the window has scrolled, and paint the new
 * label. The constructor leaves the slots hidden, so start() has to run before titles appear.
 */
#include "shell/MenuScreen.h"

#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/Session.h"
#include "foundation/SysFunc.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <functional>

namespace zv {

// A label of the menu: it never takes the focus and reports presses and
// clicks, so they do not reach the screen's background.
class MenuLabel : public QLabel {
public:
    explicit MenuLabel(QWidget *parent) : QLabel(parent) {
        setFocusPolicy(Qt::NoFocus);
        // Without this the Window colour that setColours puts in the palette would not be filled
        // in.
        setAutoFillBackground(true);
    }
    std::function<void(QMouseEvent *)> onPress;
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent *event) override {
        pressed_ = true;
        if (onPress) onPress(event);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        // As with a button, a click counts only when the press began on this label and the release
        // is still inside it; dragging off cancels it.
        const bool click = pressed_ && rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        // The handler runs last, with the press already cleared and the event accepted, so
        // whatever it starts finds the label at rest.
        if (click && onClick) onClick();
    }

private:
    bool pressed_ = false;
};

namespace {

constexpr Qt::KeyboardModifiers HiddenKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// All three keys must be down; comparing with the mask lets further modifiers be held without
// spoiling the match.
bool hiddenKeysHeld(Qt::KeyboardModifiers held) { return (held & HiddenKeys) == HiddenKeys; }

void setColours(QLabel *label, const QColor &background, const QColor &text) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    label->setPalette(p);
    // repaint() draws at once instead of queuing, so the new colours are visible before the caller
    // goes on, for instance before slotClicked emits titleChosen.
    label->repaint();
}

}  // namespace

MenuScreen::MenuScreen(const MenuTable &table, const Settings &settings, QWidget *parent)
    : QWidget(parent), table_(table), settings_(settings) {
    setFocusPolicy(Qt::StrongFocus);

    const QFont buttonFont = Fonts::PGothic(12);
    auto *left = new QGridLayout;
    left->setSpacing(6);
    for (int g = 0; g < MenuTable::ShownGroups; ++g) {
        auto *picture = new MenuLabel(this);
        picture->setObjectName(QStringLiteral("Picture%1").arg(g));
        picture->setFixedSize(Twips(480), Twips(480));
        picture->setFrameShape(QFrame::Panel);
        picture->setFrameShadow(QFrame::Raised);
        picture->onPress = [this](QMouseEvent *e) {
            if (hiddenKeysHeld(e->modifiers())) emit historyRequested();
        };
        auto *category = new MenuLabel(this);
        category->setObjectName(QStringLiteral("Category%1").arg(g));
        category->setText(MenuTable::categoryCaption(g));
        category->setFont(buttonFont);
        category->setAlignment(Qt::AlignCenter);
        category->setMinimumSize(Twips(2040), Twips(540));
        category->onClick = [this, g] { categoryClicked(g); };
        left->addWidget(picture, g, 0);
        left->addWidget(category, g, 1);
        pictures_ << picture;
        categories_ << category;
        // Must follow the append above: PaintCategory indexes categories_ without a range check.
        PaintCategory(g, false);
    }
    // An empty stretching row takes the spare height, which keeps the categories together at the
    // top.
    left->setRowStretch(MenuTable::ShownGroups, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    for (int s = 0; s < SlotCount; ++s) {
        auto *slot = new MenuLabel(this);
        slot->setObjectName(QStringLiteral("Slot%1").arg(s));
        slot->setFont(buttonFont);
        slot->setIndent(Twips(180));
        slot->setMinimumHeight(Twips(360));
        slot->onClick = [this, s] { slotClicked(s); };
        right->addWidget(slot);
        slots_ << slot;
        PaintSlot(s, false);
        slot->hide();
    }
    right->addStretch(1);

    info_ = new MenuLabel(this);
    info_->setObjectName(QStringLiteral("Info"));
    // Undoes the fill set by MenuLabel, so the text stands directly on the window's background.
    info_->setAutoFillBackground(false);
    info_->setFont(Fonts::PGothic(9));
    Utility::SetTextColour(info_, Qt::white);
    info_->setText(QStringLiteral("Zorvek 販売管理"));
    info_->onClick = [this] { showProductInfo(); };
    auto *version = new QLabel(QStringLiteral("090910"), this);
    version->setObjectName(QStringLiteral("Label2"));
    version->setFont(Fonts::PGothic(9));
    Utility::SetTextColour(version, Qt::white);

    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addSpacing(Twips(360));
    body->addLayout(right, 1);

    auto *foot = new QHBoxLayout;
    foot->addWidget(info_);
    foot->addStretch(1);
    foot->addWidget(version);

    // The top of the window holds the menu window's title, year and office.
    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(Twips(360), Twips(1440), Twips(360), Twips(120));
    all->addLayout(body, 1);
    all->addLayout(foot);
}

void MenuScreen::start() {
    // The old slot is unpainted before currentSlot_ is reset, otherwise its highlight would stay
    // behind.
    PaintSlot(currentSlot_, false);
    currentGroup_ = 0;
    currentSlot_ = 0;
    topRow_ = 0;
    for (int g = 1; g < MenuTable::ShownGroups; ++g) PaintCategory(g, false);
    PaintCategory(0, true);
    ShowMenuGroup(0);
    PaintSlot(0, true);
    slotColumnActive_ = true;
}

// isHidden() reports only an explicit hide(), so a slot in use counts as shown even while the
// window itself is not visible. value() yields null for an index out of range.
bool MenuScreen::slotShown(int slot) const { return slots_.value(slot) && !slots_[slot]->isHidden(); }

// Fills the slots from topRow_ on and refreshes groupSize_, which slotUp and slotDown rely on. The
// caller sets topRow_ first: 0 for a category that fits, at most groupSize_ - SlotCount for a
// longer one. With 20 titles and topRow_ 7 the 13 slots show titles 7 to 19, counted from 0.
void MenuScreen::ShowMenuGroup(int group) {
    groupSize_ = table_.count(group);
    const int shown = std::min(groupSize_, int(SlotCount));
    for (int i = 0; i < shown; ++i) {
        slots_[i]->setText(table_.title(group, topRow_ + i));
        slots_[i]->show();
    }
    for (int i = shown; i < SlotCount; ++i) slots_[i]->hide();
}

void MenuScreen::PaintCategory(int group, bool selected) {
    if (selected)
        setColours(categories_[group], QColor(255, 255, 0), QColor(0, 0, 255));
    else
        setColours(categories_[group], QColor(0, 0, 255), QColor(255, 255, 255));
}

void MenuScreen::PaintSlot(int slot, bool selected) {
    if (slot < 0 || slot >= slots_.size()) return;
    if (selected)
        setColours(slots_[slot], QColor(192, 255, 192), QColor(0, 0, 0));
    else
        setColours(slots_[slot], QColor(0, 128, 128), QColor(255, 255, 255));
}

// Moves up one title. A category that fits only moves the highlight and wraps; a longer one
// scrolls once the highlight is on the top slot.
void MenuScreen::slotUp() {
    if (groupSize_ == 0) return;  // nothing on show: the selection stays
    PaintSlot(currentSlot_, false);
    if (groupSize_ <= SlotCount) {
        currentSlot_ = currentSlot_ == 0 ? groupSize_ - 1 : currentSlot_ - 1;
    } else if (currentSlot_ > 0) {
        --currentSlot_;
    } else if (topRow_ == 0) {
        // Wraps from the first title to the last: with 20 titles topRow_ becomes 7 and the slot
        // 12, which is title 19.
        topRow_ = groupSize_ - SlotCount;
        currentSlot_ = SlotCount - 1;
        ShowMenuGroup(currentGroup_);
    } else {
        // The highlight stays on the top slot while the titles move down one under it.
        --topRow_;
        ShowMenuGroup(currentGroup_);
    }
    PaintSlot(currentSlot_, true);
}

void MenuScreen::slotDown() {
    if (groupSize_ == 0) return;
    PaintSlot(currentSlot_, false);
    if (groupSize_ <= SlotCount) {
        // With 5 titles, slot 4 is followed by slot 0; the hidden slots below are not visited.
        currentSlot_ = currentSlot_ >= groupSize_ - 1 ? 0 : currentSlot_ + 1;
    } else if (currentSlot_ == SlotCount - 1 && topRow_ == groupSize_ - SlotCount) {
        currentSlot_ = 0;
        topRow_ = 0;
        ShowMenuGroup(currentGroup_);
    } else if (currentSlot_ == SlotCount - 1) {
        // With 20 titles, topRow_ 3 and the highlight on slot 12 (title 15), the window moves to
        // topRow_ 4 and the same slot now shows title 16.
        ++topRow_;
        ShowMenuGroup(currentGroup_);
    } else {
        ++currentSlot_;
    }
    PaintSlot(currentSlot_, true);
}

void MenuScreen::categoryStep(int delta) {
    PaintCategory(currentGroup_, false);
    // Adding ShownGroups keeps the left side of % from going negative: with seven categories, up
    // from 0 gives (0 - 1 + 7) % 7 = 6. topRow_ needs no reset here, because Left already set it
    // to 0.
    currentGroup_ = (currentGroup_ + delta + MenuTable::ShownGroups) % MenuTable::ShownGroups;
    PaintCategory(currentGroup_, true);
    ShowMenuGroup(currentGroup_);
}

void MenuScreen::runSelectedSlot() {
    // A hidden slot runs nothing.
    if (!slotShown(currentSlot_)) return;
    emit titleChosen(slots_[currentSlot_]->text());
}

void MenuScreen::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Space:
        emit nextOfficeRequested();
        break;
    case Qt::Key_Escape:
        emit endRequested();
        break;
    case Qt::Key_Left:
        if (slotColumnActive_) {
            PaintSlot(currentSlot_, false);
            currentSlot_ = 0;
            // Back to the first title, so that categoryStep can show other categories from their
            // top.
            topRow_ = 0;
            ShowMenuGroup(currentGroup_);
            slotColumnActive_ = false;
        }
        break;
    case Qt::Key_Right:
        if (!slotColumnActive_) {
            slotColumnActive_ = true;
            currentSlot_ = 0;
            PaintSlot(0, true);
        }
        break;
    case Qt::Key_Up:
        if (slotColumnActive_) slotUp();
        else categoryStep(-1);
        break;
    case Qt::Key_Down:
        if (slotColumnActive_) slotDown();
        else categoryStep(+1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In the category column Enter runs nothing, yet the key is still accepted below.
        if (slotColumnActive_) runSelectedSlot();
        break;
    default:
        // The base class ignores keys it does not use, which passes them on to the parent;
        // returning here keeps accept() from stopping that.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void MenuScreen::mousePressEvent(QMouseEvent *event) {
    // Presses on the labels are theirs; this is the background.
    if (!childAt(event->position().toPoint()) && hiddenKeysHeld(event->modifiers()))
        emit settingsEditorRequested();
    event->accept();
}

void MenuScreen::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    scaleFontsOnce();
    // Taken on each showing, since the labels refuse the focus and the keys must arrive here.
    setFocus();
}

// The menu window scales this screen as one control; its labels take the
// screen scale in their fonts, and its margins with them, when the screen
// is first shown.
void MenuScreen::scaleFontsOnce() {
    if (fontsScaled_) return;
    fontsScaled_ = true;
    const Currency &setting = settings_.gScreenScale;
    // A zero setting counts as no scaling. With 1.5, a 12 point font becomes 18 points; the
    // margins are cut to whole pixels.
    const double scale = setting.isZero() ? 1.0 : setting.toDouble();
    if (scale == 1.0) return;
    const QMargins m = layout()->contentsMargins();
    layout()->setContentsMargins(int(m.left() * scale), int(m.top() * scale), int(m.right() * scale),
                                 int(m.bottom() * scale));
    for (QLabel *label : findChildren<QLabel *>()) {
        QFont f = label->font();
        f.setPointSizeF(f.pointSizeF() * scale);
        label->setFont(f);
    }
}

void MenuScreen::categoryClicked(int group) {
    QApplication::beep();
    // Unpainting uses the old slot and category, so it comes before the new values are set.
    PaintSlot(currentSlot_, false);
    PaintCategory(currentGroup_, false);
    currentGroup_ = group;
    currentSlot_ = 0;
    topRow_ = 0;
    PaintCategory(group, true);
    ShowMenuGroup(group);
    // The click does not switch columns, so slot 0 is highlighted only when the slot column
    // already has the keys.
    if (slotColumnActive_) PaintSlot(0, true);
}

void MenuScreen::slotClicked(int slot) {
    QApplication::beep();
    PaintSlot(currentSlot_, false);
    currentSlot_ = slot;
    PaintSlot(slot, true);
    // Emitted last, when the selection is already moved and painted. Since the text on the label
    // is sent, a scrolled category needs no index arithmetic.
    emit titleChosen(slots_[slot]->text());
}

void MenuScreen::showProductInfo() {
    Utility::Alert(QStringLiteral("Zorvek 販売管理 バージョン 090910\n"
                                         "年次更新、用紙設定に対応しています。"));
}

}  // namespace zv
