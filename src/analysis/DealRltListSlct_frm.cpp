/*
 * Offers the history lists as buttons and opens the window that shows the chosen one. The button's
 * index is passed on as the window's pState: 0 and 1 share the product window, 2 and 3 the partner
 * window. showHistory creates or reuses that window, and the chooser closes itself afterwards.
 */
#include "analysis/DealRltListSlct_frm.h"

#include "analysis/DealRltListDeal_frm.h"
#include "analysis/DealRltListHin_frm.h"
#include "foundation/ButtonChooser.h"
#include "foundation/SysFunc.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace zv {

namespace {

const bool dealRltListSlctRegistered =
    ScreenRegistry::add(QStringLiteral("DealRltListSlct_frm"),
                        [](const ScreenOpening &o) { return new DealRltListSlct_frm(o); });

// The one window of its kind: made, scaled and tracked by the menu the
// first time, for the chooser's opening; afterwards the open one. Either
// way it takes the list.
template <class Window>
void showHistory(const ScreenOpening &opening, int state) {
    // One pointer per Window type. WA_DeleteOnClose destroys a closed window and QPointer then
    // turns null, so the next choice makes a new one. While it is open, it keeps the opening it
    // was made with.
    static QPointer<Window> open;
    const bool fresh = open.isNull();
    if (fresh) {
        open = new Window(opening);
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    // pState comes first because init reads it; the constructor has already run init once with the
    // default state.
    open->pState = state;
    open->init();
    // Only a new window is scaled and added to the menu's work forms; a reused one has been
    // through both.
    if (fresh) {
        Currency scale = opening.session.gScreenScale;
        SysFunc::ScaleForm(open, scale);
        if (opening.menu) opening.menu->workForms().add(open, open->objectName(), QString());
    }
    // show alone would leave a minimised window minimised.
    if (open->isMinimized()) open->showNormal();
    open->show();
    open->raise();
    open->activateWindow();
}

}  // namespace

DealRltListSlct_frm::DealRltListSlct_frm(const ScreenOpening &opening) : opening_(opening) {
    setObjectName(QStringLiteral("DealRltListSlct_frm"));
    setWindowTitle(QStringLiteral("選択"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QString captions[] = {QStringLiteral("商品別仕入歴"), QStringLiteral("商品別販売歴"),
                                QStringLiteral("仕入先別仕入歴"), QStringLiteral("顧客別販売歴"), QStringLiteral("戻る")};
    for (int i = 0; i < 5; ++i) {
        auto *button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("Command%1").arg(i));
        button->setGeometry(TwipsRect(360, 240 + i * 480, 2800, 420));
        connect(button, &QPushButton::clicked, this, [this, i] { Command_Click(i); });
        Command << button;
    }
    auto *hint = new QLabel(QStringLiteral("↑、↓、ESC、リターンキー"), this);
    hint->setStyleSheet(QStringLiteral("color: white; background: rgb(192,64,0);"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setGeometry(TwipsRect(360, 2700, 2800, 300));
    resize(Twips(3520), Twips(3240));
    // Command must be filled by now, as the chooser works on these buttons.
    new ButtonChooser(this, Command, [this] { close(); });
}

// Index 4 opens nothing and just closes. For example, 2 opens the partner window with pState 2,
// the purchases from a supplier, and 3 opens the sales to a customer.
void DealRltListSlct_frm::Command_Click(int index) {
    if (index < 2) showHistory<DealRltListHin_frm>(opening_, index);
    else if (index < 4) showHistory<DealRltListDeal_frm>(opening_, index);
    close();
}

}  // namespace zv
