/*
 * Builds the menu window: labels for the title, the year and the office, laid over a screen that
 * fills the window and works from the menu table. The constructor only lays things out; the screen
 * starts when the window is first shown, so the table must be filled between the two. Closing is
 * decided by the menu session's exit actions.
 */
#include "shell/main_menu.h"

#include "foundation/Fonts.h"
#include "foundation/Session.h"
#include "foundation/SysFunc.h"
#include "foundation/Values.h"
#include "shell/ExitActions.h"
#include "shell/MenuScreen.h"
#include "shell/MenuSession.h"

#include <QCloseEvent>
#include <QLabel>

namespace zv {

main_menu::main_menu(zv::Session &session, QWidget *parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("メニュー"));
    resize(Twips(9600), Twips(7200));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 64, 64));
    setPalette(pal);

    // Title(1) is the shadow drawn just behind Title(0).
    for (int i = 1; i >= 0; --i) {
        // Child widgets made later lie on top, so counting down puts the shadow underneath. It
        // starts at 390, 270 twips against 360, 240 for the title.
        Title[i] = new QLabel(this);
        Title[i]->setObjectName(QStringLiteral("Title%1").arg(i));
        Title[i]->setFont(Fonts::PGothic(18));
        Title[i]->setGeometry(TwipsRect(360 + (i ? 30 : 0), 240 + (i ? 30 : 0), 8880, 600));
        Utility::SetTextColour(Title[i], i ? Qt::black : Qt::white);
    }
    auto makeLabel = [this](const char *name, const QString &text, const QRect &geometry) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(Fonts::PGothic(11));
        Utility::SetTextColour(label, Qt::white);
        label->setGeometry(geometry);
        return label;
    };
    nendoLabel = makeLabel("nendoLabel", QStringLiteral("対象年度"), TwipsRect(360, 960, 1200, 330));
    nendo = makeLabel("nendo", QString(), TwipsRect(1620, 960, 900, 330));
    eigLabel = makeLabel("eigLabel", QStringLiteral("営業所"), TwipsRect(3000, 960, 900, 330));
    EigListBox = makeLabel("EigListBox", QString(), TwipsRect(3960, 960, 3000, 330));

    // The screen covers the window beneath the labels above, so a press
    // anywhere else on the window reaches its background.
    screen_ = new MenuScreen(table_, session.settings(), this);
    screen_->setGeometry(rect());
    // The screen is made after the labels and would cover them if it were not lowered.
    screen_->lower();
    setFocusProxy(screen_);
    session_ = std::make_unique<MenuSession>(*this, *screen_, session);
}

// Defined here because the unique_ptr needs the full MenuSession type to delete it, and the header
// only declares that type.
main_menu::~main_menu() = default;

void main_menu::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window can be shown again after being hidden; the flag keeps that from starting the menu
    // over.
    if (started_) return;
    started_ = true;  // the table is filled: category 0, its first title
    screen_->start();
    screen_->setFocus();
}

// An ignored close event leaves the window open, which is how a refusal by menuClosing takes
// effect.
void main_menu::closeEvent(QCloseEvent *event) {
    if (session_->exits().menuClosing()) event->accept();
    else event->ignore();
}

void main_menu::SetCompanyName(const QString &name) {
    for (QLabel *title : Title) title->setText(name + QStringLiteral(" 業務メニュー"));
}

void main_menu::SetNendo(long year) { nendo->setText(Utility::TrimStr(QVariant(qlonglong(year)))); }

void main_menu::SetOffice(const QString &name, bool shown) {
    EigListBox->setText(name);
    eigLabel->setVisible(shown);
    EigListBox->setVisible(shown);
}

}  // namespace zv
