/*
 * Chooses the products for a standard cost run and hands them to STanka2_frm. Each button but the
 * last starts a chain of lookups from stepsOf, and each code chosen narrows the ProductSelection
 * further. The window closes whether the run is opened, a lookup is cancelled or the last button
 * is pressed.
 */
#include "prices/STanka1_frm.h"

#include "foundation/Help_frm.h"
#include "foundation/SysFunc.h"
#include "masters/products/ProductCode.h"
#include "prices/STanka2_frm.h"
#include "prices/StandardCost.h"
#include "shell/DispatchRegistry.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVariant>
#include <QVector>

namespace zv {

using namespace prices;

namespace {

const bool sTanka1Registered =
    ScreenRegistry::add(QStringLiteral("STanka1_frm"), [](const ScreenOpening &o) { return new STanka1_frm(o); });

// One step of a selection: the lookup's table, the key its code narrows
// the products by, and which earlier codes are its parents.
struct Step {
    const char *table;
    ProductKey key;
    int parents;  // how many of the codes chosen before it are its parent codes
};

// The lookups of each button, in order.
const QVector<Step> &stepsOf(int index) {
    // The rows stand in the order of the buttons, 0 to 6, and must follow the captions in the
    // constructor. Button 7 has no row and the index is not checked, so the caller has to turn it
    // away first.
    static const QVector<Step> steps[] = {
        {{"Hin", ProductKey::Product, 0}},
        {{"Bgr", ProductKey::Group, 0}},
        {{"Bgr", ProductKey::Group, 0}, {"Bum", ProductKey::Department, 1}},
        {{"Dai", ProductKey::MajorClass, 0}},
        {{"Dai", ProductKey::MajorClass, 0}, {"Chu", ProductKey::MiddleClass, 1}},
        {{"Dai", ProductKey::MajorClass, 0}, {"Chu", ProductKey::MiddleClass, 1}, {"Sho", ProductKey::MinorClass, 2}},
        {{"Mak", ProductKey::Maker, 0}},
    };
    return steps[index];
}

}  // namespace

STanka1_frm::STanka1_frm(const ScreenOpening &opening) : PriceWindow(opening.session) {
    setObjectName(QStringLiteral("STanka1_frm"));
    setWindowTitle(QStringLiteral("標準仕入単価反映"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QString captions[] = {QStringLiteral("商品コードより"), QStringLiteral("部門グループを対象"),
                                QStringLiteral("部門を対象"),     QStringLiteral("大分類を対象"),
                                QStringLiteral("中分類を対象"),   QStringLiteral("小分類を対象"),
                                QStringLiteral("メーカーを対象"), QStringLiteral("何もしないで戻る")};
    for (int i = 0; i < 8; ++i) {
        auto *b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("Command%1").arg(i));
        // Buttons are 540 twips apart: the last starts at 240 + 7 * 540 = 4020 and ends at 4500,
        // inside a window 4800 high.
        b->setGeometry(TwipsRect(240, 240 + i * 540, 3600, 480));
        // Key presses go to the focused button, so each button is watched for Esc.
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { Command_Click(i); });
        Command << b;
    }
    resize(Twips(4080), Twips(240 + 8 * 540 + 240));
}

void STanka1_frm::Command_Click(int index) {
    if (index >= 7) {
        close();
        return;
    }
    QStringList codes;
    ProductSelection selection;
    for (const Step &s : stepsOf(index)) {
        // Codes chosen earlier limit the later lookups. For button 5, Dai opens without a parent,
        // Chu under the Dai code, and Sho under both the Dai and Chu codes.
        const auto chosen =
            Help_frm::choose(this, session_, QString::fromLatin1(s.table), s.parents > 0 ? codes.value(0) : QString(),
                             s.parents > 1 ? codes.value(1) : QString());
        // Cancelling at any step drops the codes chosen so far and opens no run.
        if (!chosen) {
            close();
            return;
        }
        codes << *chosen;
        // A product is selected by its code in stored form, the other keys by number.
        selection = selection.with(s.key, s.key == ProductKey::Product ? QVariant(products::storedCode(*chosen))
                                                                       : QVariant(chosen->toLongLong()));
    }
    // The run window gets no parent and its own selection, so it stays open when this one closes.
    // It is scaled before it is shown.
    auto *run = new STanka2_frm(session_, selection);
    SysFunc::ScaleForm(run, session_.gScreenScale);
    run->show();
    close();
}

bool STanka1_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return PriceWindow::eventFilter(watched, event);
}

}  // namespace zv
