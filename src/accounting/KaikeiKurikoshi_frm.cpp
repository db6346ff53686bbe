/*
 * Lets the operator enter the opening balance of a customer or delivery place for a month and
 * saves it. Each choice narrows the next: leaving the class fills the customers, and leaving the
 * customer fills the places. Return or Down on the month brings up the stored balance, after the
 * binder has agreed to drop an amount already typed. Register passes the entries to
 * SaveOpeningBalance and either points at the entry refused or clears the screen.
 */
#include "accounting/KaikeiKurikoshi_frm.h"

#include "accounting/AccountingMonths.h"
#include "foundation/BinderLayout.h"
#include "foundation/ChoiceLists.h"
#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/UnsavedWork.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "masters/partners/MasterScreenStyle.h"
#include "shell/DispatchRegistry.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace zv::accounting {

namespace {

const bool kaikeiKurikoshiRegistered =
    ScreenRegistry::add(QStringLiteral("KaikeiKurikoshi_frm"), [](const ScreenOpening &o) { return new KaikeiKurikoshi_frm(o); });

// Items 0 to 2 are also the indexes into cbox; month and amount are items 3 and 4 but stand in
// ebox[0] and ebox[1].
enum KurikoshiItem { ClassItem = 0, CustomerItem, PlaceItem, MonthItem, AmountItem };

}  // namespace

KaikeiKurikoshi_frm::KaikeiKurikoshi_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent), session_(opening.session) {
    setObjectName(QStringLiteral("KaikeiKurikoshi_frm"));
    masterStyle::window(this, QStringLiteral("会計繰越"));
    resize(Twips(7500), Twips(3800));
    auto *title = new QLabel(QStringLiteral("会計繰越"), this);
    title->setGeometry(TwipsRect(120, 60, 3000, 400));
    masterStyle::title(title);
    const auto row = [this](const QString &caption, QWidget *box, int y, int w) {
        auto *l = new QLabel(caption, this);
        l->setGeometry(TwipsRect(120, y, 1300, BoxHeight));
        masterStyle::caption(l);
        box->setGeometry(TwipsRect(1500, y, w, BoxHeight));
    };
    for (int i = 0; i < 3; ++i) cbox << new QComboBox(this);
    for (int i = 0; i < 2; ++i) ebox << new TextBox(this);
    row(QStringLiteral("得意先分類"), cbox[0], 600, 2500);
    row(QStringLiteral("得意先"), cbox[1], 980, 4000);
    row(QStringLiteral("納入先"), cbox[2], 1360, 3000);
    row(QStringLiteral("前月繰越額"), ebox[0], 1740, 500);
    (new QLabel(QStringLiteral("月度"), this))->setGeometry(TwipsRect(2040, 1740, 600, BoxHeight));
    ebox[1]->setGeometry(TwipsRect(2700, 1740, 1800, BoxHeight));
    BinderLines lines(this, {}, false);
    lines.panel->setGeometry(TwipsRect(120, 2200, 7200, 1400));
    RecField = lines.RecField;
    message = lines.message;

    Binder = new mBureaucrat(*this, this);
    Binder->setLines(message, nullptr, RecField);
    Binder->formLoad({
        {cbox[0], QStringLiteral("0"), QStringLiteral("得意先分類")},
        {cbox[1], QStringLiteral("1"), QStringLiteral("得意先")},
        {cbox[2], QStringLiteral("2"), QStringLiteral("納入先")},
        {ebox[0], QStringLiteral("03_N#0"), QStringLiteral("月度")},
        {ebox[1], QStringLiteral("04_N###,###,##0"), QStringLiteral("前月繰越額")},
    });
    // The class, customer, place and month name the row; the balance
    // typed for it is the work asked for before it is dropped.
    Binder->askBeforeDropping({ClassItem, CustomerItem, PlaceItem, MonthItem});
    // Only the classes are filled on opening; the customer and place lists wait for itemLeaving,
    // since they depend on the choice before them.
    options::FillTbnCombo(session_.db(), cbox[0]);
    ebox[0]->installEventFilter(this);
    SysFunc::FollowResizing(this);
}

long KaikeiKurikoshi_frm::chosen(int combo) const { return Utility::SelectedItemData(cbox[combo]); }

// The month is written at each focus gain, over whatever the box held. The event then goes on to
// the base class, so the box still receives its focus.
bool KaikeiKurikoshi_frm::eventFilter(QObject *watched, QEvent *event) {
    // The month box offers the fiscal year's first month.
    if (watched == ebox[0] && event->type() == QEvent::FocusIn) ebox[0]->setText(QString::number(session_.gFiscalStartMonth));
    return QWidget::eventFilter(watched, event);
}

bool KaikeiKurikoshi_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F6 && item <= PlaceItem) {
        // Indexed by the item, so the order must follow ClassItem, CustomerItem and PlaceItem.
        static const char *const tables[] = {"Tbn", "Tor", "Nou"};
        QString parent;
        if (item == CustomerItem)
            parent = cbox[0]->currentIndex() >= 0 ? QString::number(chosen(0)) : QStringLiteral("ALL");
        if (item == PlaceItem) {
            // Code 0 counts as no customer chosen; the key is used up and no help opens.
            if (chosen(1) == 0) return true;  // places are looked up for a chosen customer only
            parent = QString::number(chosen(1));
        }
        // The pick is set in the list by its code, not its position. F6 counts as handled whether
        // or not something was picked.
        if (const auto code = Help_frm::choose(this, session_, QString::fromLatin1(tables[item]), parent))
            ChoiceLists::choose(cbox[item], code->trimmed().toLongLong());
        return true;
    }
    // The stored balance takes the place of one typed only when the
    // operator agrees; else the typed one stays for the save.
    if (item == MonthItem && (key == Qt::Key_Return || key == Qt::Key_Down) &&
        Binder->mayDrop(Dropping::ByClearing, {AmountItem}))
        ShowBalance();
    // This is reached after ShowBalance too, so the Return or Down that fetched the balance is
    // still left for the binder to act on.
    return false;
}

// Refills the list that depends on the item just left, and never refuses the leaving; missing or
// wrong entries come to light in Register.
bool KaikeiKurikoshi_frm::itemLeaving(int item) {
    // A box left as it stands keeps the choice in the box after it.
    if (item == ClassItem) options::FillTorCombo(session_.db(), int(chosen(0)), cbox[1], options::Reading::UnlessHeld);
    if (item == CustomerItem) options::FillNouCombo(session_.db(), cbox[2], chosen(1), options::Reading::UnlessHeld);
    return true;
}

// With no balance stored for the key and month the amount box is emptied, not filled with a zero.
void KaikeiKurikoshi_frm::ShowBalance() {
    const std::optional<Currency> stored =
        StoredOpeningBalance(session_.db(), chosen(1), chosen(2), int(ebox[0]->number().toLong()), session_.gEigCode);
    ebox[1]->setText(stored ? Utility::RightFormat(*stored, QStringLiteral("###,###,##0")) : QString());
    // Comes after the text is set, so that the binder takes the amount as one shown from the books
    // and not as typed work to ask about.
    Binder->workShown({AmountItem});
}

bool KaikeiKurikoshi_frm::Register(const QString &) {
    OpeningBalanceBox box = OpeningBalanceBox::None;
    // The amount goes over as the text typed, so judging it is left to the save, which names the
    // entry at fault in box.
    const QString error =
        SaveOpeningBalance(session_, chosen(1), chosen(2), int(ebox[0]->number().toLong()), ebox[1]->text(), &box);
    if (!error.isEmpty()) {
        // The items: class, customer, delivery place, month, amount.
        const int item = box == OpeningBalanceBox::Customer ? 1 : box == OpeningBalanceBox::Month ? 3 : box == OpeningBalanceBox::Amount ? 4 : -1;
        // A refusal tied to an entry goes to that entry, for example Month to item 3, which is
        // ebox[0]. One tied to none of the three gives -1 and is shown as a plain alert.
        if (item < 0) Utility::Alert(error);
        else Binder->refuse(item, error);
        return false;
    }
    // Reached only after a successful save; a refusal returns earlier and leaves the entries on
    // screen to be mended.
    Binder->clearDisplay();
    return true;
}

}  // namespace zv::accounting
