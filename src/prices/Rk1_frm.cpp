/*
 * Edits which customers hold a chosen rank with a chosen maker. The binder steps through the rank,
 * maker, class and customer boxes, asking formKeyDown about keys and itemLeaving about moving on.
 * Leaving the maker box with a known code opens the list and records its rank and maker, and
 * reloads and removals then work from that record and not from the boxes. Register saves from the
 * boxes themselves, then reloads the list and empties the class and customer boxes for the next
 * entry.
 */
#include "prices/Rk1_frm.h"

#include "foundation/BinderLayout.h"
#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/UnsavedWork.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "prices/CustomerRanks.h"
#include "shell/DispatchRegistry.h"
#include "shell/MenuDirections.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv {

using namespace prices;

namespace {

// Exists for its initialiser, which runs at program start and files a factory under the screen's
// name, so the screen can be opened by that name.
const bool rk1Registered =
    ScreenRegistry::add(QStringLiteral("Rk1_frm"), [](const ScreenOpening &o) { return new Rk1_frm(o); });

// These values are the positions of the boxes in the list given to binder.formLoad. The two orders
// must stay the same, or keys and refusals would act on the wrong box.
enum RankScreenItem { RankItem, MakerItem, RankClassItem, RankCustomerItem };

}  // namespace

// The boxes must be made before binder.formLoad, which takes their pointers by index.
Rk1_frm::Rk1_frm(const ScreenOpening &opening) : PriceWindow(opening.session) {
    setObjectName(QStringLiteral("Rk1_frm"));
    setWindowTitle(QStringLiteral("メーカー別ランク"));
    Title = styledLabel(this, QStringLiteral("メーカー別ランクマスター"), TwipsRect(240, 120, 5100, 480), LabelStyle::Title);
    Title->setObjectName(QStringLiteral("Title"));

    // Names each combo by the count so far and appends it, so the order of the calls fixes the
    // indexes: cbox[0] rank, cbox[1] class, cbox[2] customer.
    const auto combo = [this](const QString &caption, int top, int width) {
        styledLabel(this, caption, TwipsRect(240, top, 1200, 330));
        auto *c = new QComboBox(this);
        c->setObjectName(QStringLiteral("cbox%1").arg(cbox.size()));
        c->setGeometry(TwipsRect(1500, top, width, 330));
        cbox << c;
    };
    combo(QStringLiteral("ランク"), 780, 900);
    styledLabel(this, QStringLiteral("メーカー"), TwipsRect(240, 1200, 1200, 330));
    auto *maker = new TextBox(this);
    maker->setObjectName(QStringLiteral("ebox0"));
    maker->setGeometry(TwipsRect(1500, 1200, 900, 330));
    ebox << maker;
    fMaker = new QLabel(this);
    fMaker->setObjectName(QStringLiteral("fMaker"));
    fMaker->setGeometry(TwipsRect(2460, 1200, 2900, 330));

    list = new LabelList(this, 1740, {{QStringLiteral("得意先ｺｰﾄﾞ"), 240, 1500}, {QStringLiteral("得意先名"), 1800, 3300}});
    list->onDoubleClick = [this](int index) { takeOff(index); };
    list->setModel(customers_);
    // Everything below the list hangs on its height. With ten rows this is 1740 + 360 + 3000 + 120
    // = 5220, which puts the customer box at 5640 and the window's height at 8100 twips.
    const int below = 1740 + 360 + list->visibleRows() * 300 + 120;
    combo(QStringLiteral("得意先分類"), below, 3000);
    combo(QStringLiteral("得意先"), below + 420, 3000);

    BinderLines lines(this, {QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("画面ｸﾘｱ(F1)"), QStringLiteral("保存(F10)"),
                             QStringLiteral("一覧(F6)")});
    lines.panel->setGeometry(TwipsRect(240, below + 900, 7200, 1500));
    message = lines.message;
    mode = lines.mode;
    RecField = lines.RecField;
    Command = lines.Command;
    Command[3]->setFocusPolicy(Qt::NoFocus);  // the maker lookup is F6 in the maker box
    Message2 = new QLabel(QStringLiteral("得意先ｺｰﾄﾞをダブルクリックすると、対象から外れます。"), this);
    Message2->setObjectName(QStringLiteral("Message2"));
    Message2->setGeometry(TwipsRect(240, below + 2460, 5400, 300));
    resize(Twips(7680), Twips(below + 2880));

    binder.setLines(message, mode, RecField);
    RecField->installEventFilter(this);  // after the binder's: this screen's keys come first
    binder.formLoad({{cbox[0], QStringLiteral("0"), QStringLiteral("ランク")},
                     {ebox[0], QStringLiteral("01_N#####"), QStringLiteral("メーカー")},
                     {cbox[1], QStringLiteral("2"), QStringLiteral("得意先分類")},
                     {cbox[2], QStringLiteral("3"), QStringLiteral("得意先")}});
    binder.wireButtons(Command[0], Command[1], Command[2], nullptr);
    // The customer chosen is the work; rank, maker and class choose the list.
    binder.askBeforeDropping({RankItem, MakerItem, RankClassItem});
    // The letter is worked from the number: 2 gives A + 1 = B, and 5 gives E. The number is kept
    // as the item's data and is what the list and the save use.
    for (int rank = 2; rank <= 5; ++rank)
        comboSetting::AddItemData(cbox[0], QString(QChar(u'A' + rank - 1)), rank);
    // No rank is chosen at the start, which the tests for an index below 0 depend on.
    cbox[0]->setCurrentIndex(-1);
    options::FillTbnCombo(session_.db(), cbox[1]);
    clearDispMeisai();
}

long Rk1_frm::makerCode() const { return long(ebox[0]->number().toLong()); }

// Returning true holds the key back; false lets the binder act on it. The key is passed by
// reference, so it can also be exchanged for another.
bool Rk1_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    switch (item) {
    case MakerItem:
        if (key == Qt::Key_F6) {
            const auto chosen = Help_frm::choose(this, session_, QStringLiteral("Mak"));
            if (!chosen) return true;
            ebox[0]->setText(*chosen);
            // The box is now filled, so the test below lets this Return through as if the code had
            // been typed and confirmed.
            key = Qt::Key_Return;
        }
        // An empty maker box neither moves on nor saves; Up goes back to
        // the rank, and Esc and F1 act as on every box.
        if (!ebox[0]->text().trimmed().isEmpty()) return false;
        return key == Qt::Key_Return || key == Qt::Key_Down || key == Qt::Key_F2 || key == Qt::Key_F10;
    // Return does not leave the rank box until a rank is chosen.
    case RankItem: return key == Qt::Key_Return && cbox[0]->currentIndex() < 0;
    case RankClassItem:
        if (key == Qt::Key_Return) {
            const int chosenClass = int(Utility::SelectedItemData(cbox[1]));
            // Return on the class already listed skips the refill, so a customer chosen from it
            // stays chosen.
            if (chosenClass != listedClass_) {
                // Another class lists other customers in place of the one chosen.
                if (!binder.mayDrop(Dropping::ByClearing)) {
                    // The customer box still lists the former class, so the class box is put back
                    // to match it.
                    Utility::SelectByItemData(cbox[1], qlonglong(listedClass_));
                    return true;
                }
                options::FillTorCombo(session_.db(), chosenClass, cbox[2]);
                listedClass_ = chosenClass;
            }
            return cbox[1]->currentIndex() < 0;
        }
        if (key == Qt::Key_Up) {
            // Going back up empties the class, the customer and the list, so the question comes
            // first. listOpen_ stays set, and leaving the rank box with a rank chosen fills the
            // list again.
            if (!binder.mayDrop(Dropping::ByClearing)) return true;
            cbox[1]->setCurrentIndex(-1);
            cbox[2]->setCurrentIndex(-1);
            customers_->clear();
        }
        return false;
    case RankCustomerItem:
        if (key == Qt::Key_Return && cbox[2]->currentIndex() < 0) {
            binder.focusItem(RankClassItem);
            return true;
        }
        return false;
    default: return false;
    }
}

// False keeps the user in the box, here for a maker code that is not registered. An empty maker
// box is left without a lookup.
bool Rk1_frm::itemLeaving(int item) {
    // Another rank lists its own customers beside the maker's name.
    if (item == RankItem && listOpen_ && cbox[0]->currentIndex() >= 0) {
        // Only the rank changes; listMaker_ keeps the maker the list was opened for.
        listRank_ = int(Utility::SelectedItemData(cbox[0]));
        NewRecordSet();
    }
    if (item != MakerItem || ebox[0]->text().trimmed().isEmpty()) return true;
    const QVariant name = Utility::NameByCode(session_.db(), QStringLiteral("Mak"), makerCode());
    // The lookup reports an unknown code as the text NoMatch, not as an empty value.
    if (name.toString() == QLatin1String("NoMatch")) {
        fMaker->clear();
        binder.refuse(MakerItem, MenuDirections::registerFirst(
                                     QStringLiteral("メーカーコード %1 のメーカーは登録されていません。").arg(makerCode()),
                                     QStringLiteral("Maker_frm"), QStringLiteral("Mak")));
        return false;
    }
    fMaker->setText(name.toString());
    // The rank and maker are copied here so that a later reload or removal applies to the rows on
    // show, even if the boxes have been changed since.
    listRank_ = int(Utility::SelectedItemData(cbox[0]));
    listMaker_ = makerCode();
    listOpen_ = true;
    NewRecordSet();
    return true;
}

void Rk1_frm::NewRecordSet() {
    if (listOpen_) customers_->setRows(customersOfRank(session_.db(), listRank_, listMaker_));
    else customers_->clear();
}

// True is returned only after a save. Rank, maker and customer come from the boxes as they stand
// now.
bool Rk1_frm::Register(const QString &) {
    const long customer = Utility::SelectedItemData(cbox[2]);
    const RankSave r = saveRank(session_.db(), int(Utility::SelectedItemData(cbox[0])), makerCode(), customer);
    if (r == RankSave::NothingChosen) {
        // The first box of the three that names nothing.
        const int missing = cbox[0]->currentIndex() < 0 ? RankItem : customer == 0 ? RankCustomerItem : MakerItem;
        const QString caption = missing == RankItem    ? QStringLiteral("ランク")
                                : missing == MakerItem ? QStringLiteral("メーカー")
                                                       : QStringLiteral("得意先");
        binder.refuse(missing, QStringLiteral("「%1」を指定してください。").arg(caption));
        return false;
    }
    // Here the choice is dropped although the save is refused, whereas a missing entry leaves the
    // boxes as they are.
    if (r == RankSave::OtherRank) {
        Utility::Alert(QStringLiteral("既に別のランクで登録されてます。"));
        readyForNextCustomer();
        return false;
    }
    NewRecordSet();
    readyForNextCustomer();
    return true;
}

// Only the selections go. The customer box keeps its items and listedClass_ its value, so taking
// the same class again needs no refill.
void Rk1_frm::readyForNextCustomer() {
    cbox[1]->setCurrentIndex(-1);
    cbox[2]->setCurrentIndex(-1);
    binder.focusItem(RankClassItem);
}

// The index must be that of a listed row, as it is not checked here. The code and name are taken
// first, because the reload replaces the rows.
void Rk1_frm::takeOff(int index) {
    const long customer = customers_->row(index).torCode;
    const QString name = customers_->row(index).ryaku;
    if (!Utility::ConfirmRisky(name + QStringLiteral("を外します。"), QStringLiteral("はい"), QStringLiteral("いいえ"))) return;
    removeRank(session_.db(), listRank_, listMaker_, customer);
    NewRecordSet();
}

// Leaves the rank and maker boxes and listOpen_ alone, so on its own it does not close the list.
void Rk1_frm::clearDispMeisai() {
    customers_->clear();
    cbox[1]->setCurrentIndex(-1);
    cbox[2]->setCurrentIndex(-1);
}

void Rk1_frm::clearDisplay() {
    clearDispMeisai();
    // Without this, leaving the rank box would fill the list again for the former maker.
    listOpen_ = false;
    fMaker->clear();
}

// Handles the confirmation box only. Returning true ends the key's handling, so neither the
// binder's filter nor the box itself acts on it a second time.
bool Rk1_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && watched == RecField) {
        const auto *ke = static_cast<QKeyEvent *>(event);
        const int key = dbAccess::TranslateTabKey(ke->key(), ke->modifiers());
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A saved customer leaves the boxes ready for the next; a refused
            // one stays chosen.
            binder.Action(mBureaucrat::Command::Register);
            return true;
        }
        if (key == Qt::Key_Up) {
            binder.moveLastItem();
            return true;
        }
    }
    return PriceWindow::eventFilter(watched, event);
}

}  // namespace zv
