#include "shell/MenuScreen.h"

#include "shell/MenuServices.h"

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
        const bool click = pressed_ && rect().contains(event->position().toPoint());
        pressed_ = false;
        event->accept();
        if (click && onClick) onClick();
    }

private:
    bool pressed_ = false;
};

namespace {

constexpr Qt::KeyboardModifiers HiddenKeys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool hiddenKeysHeld(Qt::KeyboardModifiers held) { return (held & HiddenKeys) == HiddenKeys; }

void setColours(QLabel *label, const QColor &background, const QColor &text) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    label->setPalette(p);
    label->repaint();
}

}  // namespace

MenuScreen::MenuScreen(QWidget *parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);

    auto plainLabel = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        l->setFocusPolicy(Qt::NoFocus);
        return l;
    };
    title_ = plainLabel(QString());
    QFont titleFont = title_->font();
    titleFont.setPointSize(titleFont.pointSize() + 8);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    nendoLabel_ = plainLabel(QStringLiteral("対象年度"));
    nendo_ = plainLabel(QString());
    eigLabel_ = plainLabel(QStringLiteral("営業所"));
    eigListBox_ = plainLabel(QString());

    QFont buttonFont = font();
    buttonFont.setPointSize(buttonFont.pointSize() + 4);

    auto *left = new QGridLayout;
    for (int g = 0; g < MenuTable::ShownGroups; ++g) {
        auto *picture = new MenuLabel(this);
        picture->setFixedSize(32, 32);
        picture->setFrameShape(QFrame::Panel);
        picture->setFrameShadow(QFrame::Raised);
        picture->onPress = [this](QMouseEvent *e) {
            if (hiddenKeysHeld(e->modifiers())) emit historyRequested();
        };
        auto *category = new MenuLabel(this);
        category->setText(MenuTable::categoryCaption(g));
        category->setFont(buttonFont);
        category->setAlignment(Qt::AlignCenter);
        category->setMinimumSize(160, 40);
        category->onClick = [this, g] { categoryClicked(g); };
        left->addWidget(picture, g, 0);
        left->addWidget(category, g, 1);
        pictures_ << picture;
        categories_ << category;
        PaintCategory(g, false);
    }
    left->setRowStretch(MenuTable::ShownGroups, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    for (int s = 0; s < SlotCount; ++s) {
        auto *slot = new MenuLabel(this);
        slot->setFont(buttonFont);
        slot->setIndent(12);
        slot->setMinimumSize(280, 32);
        slot->onClick = [this, s] { slotClicked(s); };
        right->addWidget(slot);
        slots_ << slot;
        PaintSlot(s, false);
        slot->hide();
    }
    right->addStretch(1);

    info_ = new MenuLabel(this);
    info_->setAutoFillBackground(false);
    info_->setText(QStringLiteral("Zorvek 販売管理"));
    info_->onClick = [this] { showProductInfo(); };
    auto *version = plainLabel(QStringLiteral("090910"));

    auto *head = new QHBoxLayout;
    head->addWidget(title_, 1);
    head->addWidget(nendoLabel_);
    head->addWidget(nendo_);
    head->addSpacing(16);
    head->addWidget(eigLabel_);
    head->addWidget(eigListBox_);

    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addSpacing(24);
    body->addLayout(right, 1);

    auto *foot = new QHBoxLayout;
    foot->addWidget(info_);
    foot->addStretch(1);
    foot->addWidget(version);

    auto *all = new QVBoxLayout(this);
    all->addLayout(head);
    all->addLayout(body, 1);
    all->addLayout(foot);
}

void MenuScreen::setMenuTable(const MenuTable &table) {
    table_ = table;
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

void MenuScreen::setCompanyName(const QString &kaisya) {
    title_->setText(kaisya + QStringLiteral(" 業務メニュー"));
}

void MenuScreen::setNendo(long year) { nendo_->setText(QString::number(year)); }

void MenuScreen::setOfficeName(const QString &name) { eigListBox_->setText(name); }

void MenuScreen::setOfficeVisible(bool visible) {
    eigLabel_->setVisible(visible);
    eigListBox_->setVisible(visible);
}

QString MenuScreen::slotCaption(int slot) const { return slots_.value(slot) ? slots_[slot]->text() : QString(); }

bool MenuScreen::slotShown(int slot) const { return slots_.value(slot) && !slots_[slot]->isHidden(); }

QString MenuScreen::nendoText() const { return nendo_->text(); }
QString MenuScreen::officeText() const { return eigListBox_->text(); }
bool MenuScreen::officeShown() const { return !eigListBox_->isHidden(); }
QString MenuScreen::titleText() const { return title_->text(); }
QLabel *MenuScreen::categoryLabel(int group) const { return categories_.value(group); }
QLabel *MenuScreen::categoryPicture(int group) const { return pictures_.value(group); }
QLabel *MenuScreen::slotLabel(int slot) const { return slots_.value(slot); }
QLabel *MenuScreen::infoLabel() const { return info_; }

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

void MenuScreen::slotUp() {
    if (groupSize_ == 0) return;  // nothing on show: the selection stays
    PaintSlot(currentSlot_, false);
    if (groupSize_ <= SlotCount) {
        currentSlot_ = currentSlot_ == 0 ? groupSize_ - 1 : currentSlot_ - 1;
    } else if (currentSlot_ > 0) {
        --currentSlot_;
    } else if (topRow_ == 0) {
        topRow_ = groupSize_ - SlotCount;
        currentSlot_ = SlotCount - 1;
        ShowMenuGroup(currentGroup_);
    } else {
        --topRow_;
        ShowMenuGroup(currentGroup_);
    }
    PaintSlot(currentSlot_, true);
}

void MenuScreen::slotDown() {
    if (groupSize_ == 0) return;
    PaintSlot(currentSlot_, false);
    if (groupSize_ <= SlotCount) {
        currentSlot_ = currentSlot_ >= groupSize_ - 1 ? 0 : currentSlot_ + 1;
    } else if (currentSlot_ == SlotCount - 1 && topRow_ == groupSize_ - SlotCount) {
        currentSlot_ = 0;
        topRow_ = 0;
        ShowMenuGroup(currentGroup_);
    } else if (currentSlot_ == SlotCount - 1) {
        ++topRow_;
        ShowMenuGroup(currentGroup_);
    } else {
        ++currentSlot_;
    }
    PaintSlot(currentSlot_, true);
}

void MenuScreen::categoryStep(int delta) {
    PaintCategory(currentGroup_, false);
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
        if (slotColumnActive_) runSelectedSlot();
        break;
    default:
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
    setFocus();
}

void MenuScreen::categoryClicked(int group) {
    QApplication::beep();
    PaintSlot(currentSlot_, false);
    PaintCategory(currentGroup_, false);
    currentGroup_ = group;
    currentSlot_ = 0;
    topRow_ = 0;
    PaintCategory(group, true);
    ShowMenuGroup(group);
    if (slotColumnActive_) PaintSlot(0, true);
}

void MenuScreen::slotClicked(int slot) {
    QApplication::beep();
    PaintSlot(currentSlot_, false);
    currentSlot_ = slot;
    PaintSlot(slot, true);
    emit titleChosen(slots_[slot]->text());
}

void MenuScreen::showProductInfo() {
    menu::dialogs().alert(QStringLiteral("Zorvek 販売管理 バージョン 090910\n"
                                         "年次更新、用紙設定に対応しています。"));
}

}  // namespace zv
