/*
 * Builds the window the master screens share, a heading, a list of masters and a row of buttons,
 * and passes what the user does to the derived screen. A click becomes commandClicked with the
 * button's index, a key pressed in the list becomes listKey, and Escape closes the window. The
 * derived screen reads the choice with selectedMaster and runs its database work inside reported.
 */
#include "exchange/MasterChoice.h"

#include "exchange/MasterCatalogue.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/SysFunc.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "platform/db/DbError.h"
#include "shell/MenuSession.h"
#include "shell/main_menu.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zv::exchange {

MasterChoice::MasterChoice(const MenuSession *menu, const QString &formName, const QString &caption,
                           const QString &heading, const QRect &headingTwips, const QRect &listTwips, const QVector<Button> &buttons) {
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    title = new QLabel(heading, this);
    title->setGeometry(headingTwips);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(Fonts::PGothic(14.25));
    title->setStyleSheet(QStringLiteral("color: white; background: #008080; border: 1px solid black;"));
    cbox = new QComboBox(this);
    cbox->setObjectName(QStringLiteral("cbox"));
    cbox->setGeometry(listTwips);
    cbox->setFont(Fonts::PGothic(9.75));
    // Stays disabled if there is no menu or it holds none of the titles.
    cbox->setEnabled(false);
    cbox->installEventFilter(this);
    ListBoxKeys::onEnter(cbox, [this] { listKey(Qt::Key_Return); });
    for (int i = 0; i < buttons.size(); ++i) {
        auto *b = new QPushButton(buttons[i].caption, this);
        b->setGeometry(buttons[i].twips);
        b->setFocusPolicy(Qt::NoFocus);
        // The index is copied, as the loop is over when the click comes.
        connect(b, &QPushButton::clicked, this, [this, i] {
            cbox->setFocus();
            commandClicked(i);
        });
        Command << b;
    }
    options::ClearCombo(cbox);
    const auto menuHolds = [menu](const QString &title) { return menu && menu->menu().ExistMenu(title); };
    for (int number : offeredMasters(menuHolds)) comboSetting::AddItemData(cbox, masterEntry(number)->title, number);
    if (cbox->count() > 0) {
        cbox->setCurrentIndex(0);
        cbox->setEnabled(true);
    }
    setFocusPolicy(Qt::StrongFocus);
    // With an empty list the window keeps the focus itself, so Escape still arrives, through
    // keyPressEvent.
    setFocusProxy(cbox->isEnabled() ? cbox : nullptr);
}

void MasterChoice::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Only a DbError is caught; other exceptions pass to the caller and skip the return of the focus
// to the list.
void MasterChoice::reported(const std::function<void()> &work) {
    try {
        work();
    } catch (const db::DbError &e) {
        Utility::Alert(QStringLiteral("エラー：%1\n%2").arg(e.number()).arg(e.description()));
    }
    cbox->setFocus();
}

// Gives the number stored with the item, not its row: in a list of masters 1 and 8 the second row
// gives 8.
int MasterChoice::selectedMaster() const { return int(Utility::SelectedItemData(cbox)); }

bool MasterChoice::eventFilter(QObject *watched, QEvent *event) {
    if (watched == cbox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (listKey(key)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv::exchange
