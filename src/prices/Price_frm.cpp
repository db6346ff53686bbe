/*
 * Edits the prices fixed for one customer or supplier per product and size; the price kind decides
 * which tables and captions are used. Leaving a field runs itemLeaving, which checks the code and
 * brings up what depends on it: partner, then product, then size, and with the size its figures.
 * figuresFor_ records the partner, product and size the figures on screen belong to, and saving
 * depends on it matching the boxes. The binder handles movement between fields and the question
 * before typed work is dropped; this class supplies the checks and the data.
 */
#include "prices/Price_frm.h"

#include "foundation/BinderLayout.h"
#include "foundation/ChoiceLists.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/MasterChoices.h"
#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/UnsavedWork.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "masters/products/HinFnd_frm.h"
#include "masters/products/ProductCode.h"
#include "masters/products/ProductRefusals.h"
#include "prices/PriceSheet.h"
#include "shell/DispatchRegistry.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv {

using namespace prices;

namespace {

const bool priceRegistered =
    ScreenRegistry::add(QStringLiteral("Price_frm"), [](const ScreenOpening &o) { return new Price_frm(o); });

// The numbers follow the order of the fields given to binder.formLoad, and the text boxes start at
// 2: HinItem is ebox[0] and RebateItem, 6, is ebox[4]. A new field has to be added in both places.
enum PriceScreenItem { ClassItem, PartnerItem, HinItem, SizItem, RateItem, PriceItem, RebateItem };

// Down moves on from a field in the same way as Return.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Down; }

}  // namespace

Price_frm::Price_frm(const ScreenOpening &opening)
    : PriceWindow(opening.session), kind_(PriceKind::of(opening.kind)),
      prices_(new RowListModel<PartnerPrice>(partnerPriceColumns(), this)) {
    setObjectName(QStringLiteral("Price_frm"));
    setWindowTitle(QStringLiteral("単価"));
    const bool customer = kind_.customer;
    Title = styledLabel(this, customer ? QStringLiteral("得意先別単価の設定") : QStringLiteral("仕入先別単価の設定"),
                        TwipsRect(240, 120, 6000, 480), LabelStyle::Title);
    Title->setObjectName(QStringLiteral("Title"));

    const QString partnerCaptions[] = {customer ? QStringLiteral("得意先分類") : QStringLiteral("仕入先分類"),
                                       customer ? QStringLiteral("得意先") : QStringLiteral("仕入先")};
    for (int i = 0; i < 2; ++i) {
        Label << styledLabel(this, partnerCaptions[i], TwipsRect(240, 780 + i * 420, 1500, 330));
        auto *combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("cbox%1").arg(i));
        combo->setGeometry(TwipsRect(1800, 780 + i * 420, 3600, 330));
        cbox << combo;
    }
    const QString captions[] = {QStringLiteral("商品コード"), QStringLiteral("サイズコード"), QStringLiteral("掛率"),
                                QStringLiteral("単価"), QStringLiteral("リベート")};
    const int widths[] = {1800, 1800, 900, 1800, 1800};
    for (int i = 0; i < 5; ++i) {
        styledLabel(this, captions[i], TwipsRect(240, 1740 + i * 420, 1500, 330));
        auto *box = new TextBox(this);
        box->setObjectName(QStringLiteral("ebox%1").arg(i));
        box->setGeometry(TwipsRect(1800, 1740 + i * 420, widths[i], 330));
        ebox << box;
    }
    HinRyaku = new QLabel(this);
    HinRyaku->setObjectName(QStringLiteral("HinRyaku"));
    HinRyaku->setGeometry(TwipsRect(3720, 1740, 4000, 330));
    SizRyaku = new QLabel(this);
    SizRyaku->setObjectName(QStringLiteral("SizRyaku"));
    SizRyaku->setGeometry(TwipsRect(3720, 2160, 4000, 330));

    // The list: ten rows with a delete mark, and the scroll bar.
    const int top = 3960;
    list = new LabelList(this, top,
                         {{QStringLiteral("商品コード"), 480, 1500},
                          {QStringLiteral("商品略称"), 2040, 1860},
                          {QStringLiteral("サイズコード"), 3960, 1260},
                          {QStringLiteral("サイズ略称"), 5280, 1860},
                          {QStringLiteral("税区分"), 7200, 660},
                          {QStringLiteral("掛率"), 7920, 780, true},
                          {QStringLiteral("単価"), 8760, 1260, true},
                          {QStringLiteral("リベート"), 10080, 1260, true}});
    // The price is highlighted in rows whose iFlag is 1, the same rows that the printed sheet
    // selects.
    list->highlightColumn = dTanka;
    list->highlighted = [this](int index) { return prices_->row(index).iFlag == 1; };
    list->onDoubleClick = [this](int index) { deleteRow(index); };
    list->setModel(prices_);
    for (int r = 0; r < list->visibleRows(); ++r)
        (new QLabel(QStringLiteral("▲"), this))->setGeometry(TwipsRect(240, top + 360 + r * 300, 240, 300));
    const int listRows = list->visibleRows();

    BinderLines lines(this, {QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("画面クリア(F1)"),
                             QStringLiteral("保存(F10)"), QStringLiteral("一覧(F6)")});
    lines.panel->setGeometry(TwipsRect(240, top + 480 + listRows * 300, 11400, 1500));
    message = lines.message;
    mode = lines.mode;
    Command = lines.Command;
    Command[3]->setFocusPolicy(Qt::NoFocus);  // the lookups open with F6 in a field
    RecField = lines.RecField;
    PrtTka = new QPushButton(QStringLiteral("印刷"), this);
    PrtTka->setObjectName(QStringLiteral("PrtTka"));
    PrtTka->setFocusPolicy(Qt::NoFocus);
    PrtTka->setGeometry(TwipsRect(9600, 780, 1500, 420));
    // Hiding the button does not stop F9, so printList tests the setting again.
    PrtTka->setVisible(session_.gPriceListPrint != 0);
    connect(PrtTka, &QPushButton::clicked, this, [this] { printList(); });
    resize(Twips(11880), Twips(top + 2100 + listRows * 300));

    binder.setLines(message, mode, RecField);
    RecField->installEventFilter(this);  // after the binder's: this screen's keys come first
    binder.formLoad({{cbox[0], QStringLiteral("00"), partnerCaptions[0]},
                     {cbox[1], QStringLiteral("01"), partnerCaptions[1], BinderField::Required},
                     {ebox[0], QStringLiteral("02_S13"), captions[0], BinderField::Required},
                     {ebox[1], QStringLiteral("03_S13"), captions[1], BinderField::Required},
                     {ebox[2], QStringLiteral("04_N") + QString::fromLatin1(RateMask), captions[2]},
                     {ebox[3], QStringLiteral("05_N") + QString::fromLatin1(PriceMask), captions[3]},
                     {ebox[4], QStringLiteral("06_N") + QString::fromLatin1(PriceMask), captions[4]}});
    binder.wireButtons(Command[0], Command[1], nullptr, nullptr);
    Command[2]->setFocusPolicy(Qt::NoFocus);
    // Save is connected to save() here and not handed to the binder with the other buttons,
    // because save() must note figuresFor_ before the binder's action starts.
    connect(Command[2], &QPushButton::clicked, this, [this] { save(); });
    binder.askBeforeDropping({ClassItem, PartnerItem, HinItem, SizItem});
    // The classes are filled once. The partner combo is filled later by refillPartners, when the
    // class is left or a partner is looked up or typed.
    options::FillCombo(cbox[0], MasterChoices::byCode(session_.db(), kind_.classTable));
    clearDisplay();
}

long Price_frm::partnerCode() const { return Utility::SelectedItemData(cbox[1]); }

// Suppliers have one kind of list; customers have two, chosen by withStores. filledClass_
// remembers the class the list was filled for, so that itemLeaving can tell whether it still fits.
void Price_frm::refillPartners(long classCode, bool withStores) {
    if (!kind_.customer) options::FillSirCombo(session_.db(), int(classCode), cbox[1]);
    else if (withStores) options::FillTorTenmeiCombo(session_.db(), int(classCode), cbox[1]);
    else options::FillTorCombo(session_.db(), int(classCode), cbox[1]);
    filledClass_ = classCode;
}

// A partner code typed in the partner combo, of any class: its class is
// chosen and the list refilled with that class's partners, so the binder
// finds the partner in it. An unknown code leaves the lists as they are.
void Price_frm::codeNotListed(int item, long code) {
    if (item != PartnerItem) return;
    if (Utility::NameByCode(session_.db(), kind_.partnerTable, code).toString() == QLatin1String("NoMatch")) return;
    const long classCode = kind_.customer ? Utility::TorTbnCode(session_.db(), code) : Utility::SirSbnCode(session_.db(), code);
    Utility::SelectByItemData(cbox[0], qlonglong(classCode));
    refillPartners(classCode, true);
}

// True means the key is used up here, false leaves it to the binder. The key is passed by
// reference: after a lookup it is changed to Return, so that the choice is treated as if it had
// been typed and confirmed.
bool Price_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    if (item == ClassItem || item == PartnerItem) {
        if (key == Qt::Key_F6) {
            const auto chosen =
                item == ClassItem
                    ? Help_frm::choose(this, session_, kind_.classTable)
                    : Help_frm::choose(this, session_, kind_.partnerTable,
                                       cbox[0]->currentIndex() < 0 ? QStringLiteral("ALL")
                                                                   : QString::number(Utility::SelectedItemData(cbox[0])));
            if (!chosen) return true;
            // A partner that the combo does not hold could not be selected in it, so the list is
            // refilled before the choice is made.
            if (item == PartnerItem && Utility::ComboTextOfItemData(cbox[1], chosen->toLongLong()).isEmpty())
                refillPartners(0, false);
            ChoiceLists::choose(item == ClassItem ? cbox[0] : cbox[1], chosen->toLongLong());
            key = Qt::Key_Return;
        }
        // The two combos return before the switch further down, so F10 needs its own test here.
        if (key == Qt::Key_F10) {
            save();
            return true;
        }
        // Return and Down are held back while no partner is chosen, as the fields after it depend
        // on one.
        return item == PartnerItem && isEnter(key) && cbox[1]->currentIndex() < 0;
    }
    switch (key) {
    case Qt::Key_F1:
        binder.Action(mBureaucrat::Command::Clear);
        return true;
    case Qt::Key_F9:
        printList();
        return true;
    case Qt::Key_F10: save(); return true;
    default: break;
    }
    if (key == Qt::Key_F6 && item == HinItem) {
        ebox[0]->clear();
        const auto chosen = HinFnd_frm::chooseProduct(this, session_);
        if (!chosen) return true;
        ebox[0]->setText(*chosen);
        key = Qt::Key_Return;
        return false;
    }
    if (key == Qt::Key_F6 && item == SizItem) {
        // The lookup works with the stored form of the codes and the boxes with the shown form,
        // hence a conversion each way. The key is not turned into Return: the size is only
        // proposed, and its figures come when the box is left.
        if (const auto chosen = Help_frm::choose(this, session_, QStringLiteral("Siz"), products::storedCode(ebox[0]->text())))
            ebox[1]->setText(products::shownCode(*chosen));
        return true;
    }
    // F6 for the product and size and the keys F1, F9 and F10 have been dealt with above. What
    // remains of F2 to F8 is swallowed.
    if (key >= Qt::Key_F2 && key <= Qt::Key_F8) return true;
    // The cursor stays in the product box on Up, and on Return while the box is empty.
    if (item == HinItem && (key == Qt::Key_Up || (key == Qt::Key_Return && ebox[0]->text().trimmed().isEmpty())))
        return true;
    return false;
}

// False keeps the cursor in the field. It is returned when a code is refused, when the operator
// keeps typed figures, or when the rate would be too large.
bool Price_frm::itemLeaving(int item) {
    switch (item) {
    case ClassItem:
        // The partners are refilled only for another class or an empty list; passing through the
        // class field otherwise would lose the partner already chosen.
        if (Utility::SelectedItemData(cbox[0]) != filledClass_ || cbox[1]->count() == 0)
            refillPartners(Utility::SelectedItemData(cbox[0]), false);
        return true;
    case PartnerItem: return leavePartner();
    case HinItem: return leaveProduct();
    case SizItem: return leaveSize();
    case RateItem:
        // For customers, rate and price complete each other: a price of zero is worked out from
        // the rate here, and a rate of zero from the price in the next case. A figure already
        // entered is not overwritten.
        if (kind_.customer && ebox[3]->number().isZero()) {
            ebox[3]->setText(Utility::RightFormat(priceOfRate(ebox[2]->number(), lastTeika_), QStringLiteral("###,###,###")));
            // price_ pairs a text with its exact value. The box now holds a calculated price, so
            // the old pair is dropped and the save goes by the text.
            price_ = {};
        }
        return true;
    case PriceItem:
        // The list price has to be above zero for a rate to exist, and the result is dereferenced
        // without a further test, so this condition must stay in front of it.
        if (kind_.customer && ebox[2]->number().isZero() && lastTeika_ > Currency()) {
            const Currency rate = *rateOfPrice(ebox[3]->number(), lastTeika_);
            if (!Utility::FitsMask(rate, QString::fromLatin1(RateMask))) {
                Utility::Alert(QStringLiteral("掛率が999.99を超えます。単価を確認してください。"));
                return false;
            }
            ebox[2]->setText(rateText(rate));
            rate_ = {};
        }
        return true;
    default: return true;
    }
}

long Price_frm::classOf(long partner) const {
    return kind_.customer ? Utility::TorTbnCode(session_.db(), partner) : Utility::SirSbnCode(session_.db(), partner);
}

// The codes are taken in their stored form, as in productTaken_, so the comparison does not depend
// on how the boxes show them.
Price_frm::FiguresKey Price_frm::keyOnScreen() const {
    return {partnerCode(), products::storedCode(ebox[0]->text()), products::storedCode(ebox[1]->text())};
}

// Another partner: the figures shown were another's, and go (after the
// question when typed); kept, the partner they were shown for is chosen
// again.
bool Price_frm::leavePartner() {
    if (figuresFor_ && figuresFor_->partner != partnerCode()) {
        if (!binder.mayDrop(Dropping::ByClearing)) {
            const long partner = figuresFor_->partner;
            // The order matters: first the class, then the list of that class, then the partner,
            // who can be selected only once the list holds him. No figures are touched, so they
            // match the partner again.
            Utility::SelectByItemData(cbox[0], qlonglong(classOf(partner)));
            refillPartners(Utility::SelectedItemData(cbox[0]), true);
            Utility::SelectByItemData(cbox[1], qlonglong(partner));
            return false;
        }
        clearFigures();
    }
    // A partner can be chosen with no class set. The class is then filled in and noted as the one
    // listed, without a refill, so that going back through the class field does not take the
    // partner away.
    if (cbox[0]->currentIndex() < 0 && partnerCode() != 0) {
        Utility::SelectByItemData(cbox[0], qlonglong(classOf(partnerCode())));
        filledClass_ = Utility::SelectedItemData(cbox[0]);
    }
    LoadPartnerPrices();
    return true;
}

// The product code: an unknown one is refused. Another product than the
// one taken last proposes its first size, whose figures show once that
// size is taken; figures typed go only when the operator agrees (kept,
// the product taken last stands in the box again).
bool Price_frm::leaveProduct() {
    // An empty box may be left without a check or a message; nothing is loaded for it.
    if (ebox[0]->text().trimmed().isEmpty()) return true;
    if (!productKnown()) return false;
    const QString hin = products::storedCode(ebox[0]->text());
    // Passing through the box with the same product keeps the size and figures and asks nothing.
    if (hin == productTaken_) {
        HinRyaku->setText(productRyaku(session_.db(), hin));
        return true;
    }
    if (!binder.mayDrop(Dropping::ByClearing)) {
        ebox[0]->setText(products::shownCode(productTaken_));
        ebox[0]->selectAll();
        return false;
    }
    clearFigures();
    SizRyaku->clear();
    HinRyaku->setText(productRyaku(session_.db(), hin));
    if (const auto first = firstSizeOf(session_.db(), hin)) ebox[1]->setText(products::shownCode(*first));
    // Set after the operator has agreed to the change. Until then it names the earlier product,
    // which is what goes back into the box when the answer is no.
    productTaken_ = hin;
    return true;
}

bool Price_frm::productKnown() {
    if (Utility::HinName(session_.db(), products::storedCode(ebox[0]->text())) != QLatin1String("NoMatch")) return true;
    // The message is built before forgetShownFor, which may put another code into the box; built
    // afterwards, it could name the wrong product.
    const QString refusal = products::unknownProductRefusal(binder.captionOf(HinItem), ebox[0]->text());
    forgetShownFor(HinItem);
    binder.refuse(HinItem, refusal);
    ebox[0]->selectAll();
    return false;
}

// A code refused in the product box (`item` HinItem) or the size box:
// what was shown for the code before it goes, the product's name and size
// with the product. Figures typed for that code are not dropped by a
// refusal: the box then gets that code back.
void Price_frm::forgetShownFor(int item) {
    if (binder.holdsTypedWork() && figuresFor_) {
        if (item == HinItem) ebox[0]->setText(products::shownCode(figuresFor_->hin));
        // The size goes back together with the product, so that the boxes again match the key of
        // the figures that were kept.
        ebox[1]->setText(products::shownCode(figuresFor_->siz));
        return;
    }
    if (item == HinItem) {
        HinRyaku->clear();
        ebox[1]->clear();
        productTaken_.clear();
    }
    SizRyaku->clear();
    clearFigures();
}

// The size code: an unknown one is refused; another size than the one
// whose figures are shown brings its own (the partner's stored price, else
// the proposal), after the question when figures were typed; kept, the
// size they were typed for stands in the box again.
bool Price_frm::leaveSize() {
    if (ebox[1]->text().trimmed().isEmpty()) return true;
    // The product is checked again because save() can lead here straight from the product box,
    // without leaveProduct having run.
    if (!productKnown()) return false;
    const FiguresKey key = keyOnScreen();
    // Figures already shown for this very key are left alone. Loading them again would overwrite
    // what has been typed since.
    if (figuresFor_ == key) return true;
    const SizeProposal p = proposeSize(session_.db(), ebox[0]->text(), ebox[1]->text());
    if (!p.found) {
        const QString refusal = products::unknownSizeRefusal(ebox[0]->text(), binder.captionOf(SizItem), ebox[1]->text());
        forgetShownFor(SizItem);
        binder.refuse(SizItem, refusal);
        ebox[1]->selectAll();
        return false;
    }
    if (!binder.mayDrop(Dropping::ByClearing)) {
        if (figuresFor_) ebox[1]->setText(products::shownCode(figuresFor_->siz));
        ebox[1]->selectAll();
        return false;
    }
    clearFigures();
    SizRyaku->setText(p.sizRyaku);
    // The proposal keeps the size's price to its last decimal while the
    // box shows it unchanged.
    if (kind_.customer) {
        // A customer starts from the list price at rate 100: a list price of 1250 shows 100 and
        // 1250. If the partner has a stored 1000 at rate 80, those replace both below. lastTeika_
        // stays 1250 for working out a rate or price later.
        rate_ = {rateText(Currency(100)), Currency(100)};
        ebox[2]->setText(rate_.shown);
        price_ = {priceText(p.teika), p.teika};
        lastTeika_ = p.teika;
    } else {
        // For a supplier the proposal is the size's stanka, and no rate is filled in.
        price_ = {priceText(p.stanka), p.stanka};
    }
    ebox[3]->setText(price_.shown);
    if (const auto stored = storedPrice(session_.db(), kind_, key.partner, ebox[0]->text(), ebox[1]->text())) {
        price_ = {priceText(stored->tanka), stored->tanka};
        rebate_ = {priceText(stored->rivate), stored->rivate};
        ebox[3]->setText(price_.shown);
        ebox[4]->setText(rebate_.shown);
        if (kind_.customer) {
            rate_ = {rateText(stored->kake), stored->kake};
            ebox[2]->setText(rate_.shown);
        }
    }
    // Set after clearFigures, which resets it, and once all figures are in place. From here on the
    // figures count as belonging to this key.
    figuresFor_ = key;
    binder.workShown();  // what the size brought is shown, not typed
    return true;
}

// F10, the save button and Return on the confirmation box: the row is
// saved with the figures shown for its partner, product and size. Figures
// that the codes on screen bring only now are shown, not saved: the
// operator saves them with another F10.
void Price_frm::save() {
    // The note must be taken before the action, because the checks may load other figures and
    // change figuresFor_.
    figuresAtSave_ = figuresFor_;
    binder.Action(mBureaucrat::Command::Register);
}

bool Price_frm::checkEntries() {
    // Example: figures for size A are shown, B is typed over it and F10 pressed. The note holds A,
    // leaveSize loads B, the two differ, and the cursor goes to the figures. A second F10 notes B,
    // finds it equal and passes.
    if (figuresFor_ != keyOnScreen() && !leaveSize()) return false;
    if (figuresFor_ == figuresAtSave_) return true;
    binder.focusItem(kind_.customer ? RateItem : PriceItem);
    return false;
}

bool Price_frm::Register(const QString &) {
    // With an empty product or size, checkEntries can pass with no figures on either side. This
    // test then stops the save, as it does when the codes no longer match the figures.
    if (!figuresFor_ || *figuresFor_ != keyOnScreen()) return false;
    // Each figure is taken through its shown and exact pair, so an unchanged box saves the full
    // value and not the rounded text.
    const PriceEntry entry{partnerCode(), ebox[0]->text(), ebox[1]->text(), rate_.valueOf(ebox[2]->text()),
                           price_.valueOf(ebox[3]->text()), rebate_.valueOf(ebox[4]->text())};
    const SaveResult r = savePrice(session_.db(), kind_, entry, session_.gPriceMemoryMode == 2);
    if (r.outcome == SaveOutcome::Refused) {
        if (!r.message.isEmpty()) Utility::Alert(r.message);
        return false;
    }
    // The partner stays chosen and the list is read again with the new row, so the next product
    // can be typed at once.
    clearEntries();
    LoadPartnerPrices();
    Utility::FocusSelectAll(ebox[0]);
    return true;
}

void Price_frm::clearFigures() {
    // Boxes 2 to 4 are rate, price and rebate; the two codes are left standing. The pairs and the
    // key go with the boxes, or a later save could take up values that are no longer shown.
    for (int i = 2; i < ebox.size(); ++i) ebox[i]->clear();
    rate_ = price_ = rebate_ = {};
    figuresFor_.reset();
    binder.workShown();
}

void Price_frm::clearEntries() {
    ebox[0]->clear();
    ebox[1]->clear();
    productTaken_.clear();
    HinRyaku->clear();
    SizRyaku->clear();
    clearFigures();
}

void Price_frm::clearDisplay() {
    clearEntries();
    prices_->clear();
}

void Price_frm::LoadPartnerPrices() {
    prices_->setRows(partnerPrices(session_.db(), kind_, partnerCode()));
}

void Price_frm::deleteRow(int index) {
    // A copy is taken, so the codes do not depend on the list while the question is open and the
    // row is deleted.
    const PartnerPrice p = prices_->row(index);
    if (!Utility::ConfirmRisky(p.hinRyaku + QStringLiteral("を削除します。"), QStringLiteral("削除"), QStringLiteral("取消")))
        return;
    deletePrice(session_.db(), kind_, partnerCode(), p.hinCode, p.sizCode);
    // The entry boxes are emptied too, since they may show the price just deleted.
    clearEntries();
    LoadPartnerPrices();
    Utility::FocusSelectAll(ebox[0]);
}

void Price_frm::printList() {
    if (!session_.gPriceListPrint) return;
    PrintPriceSheet(this, session_, kind_, partnerCode());
}

bool Price_frm::eventFilter(QObject *watched, QEvent *event) {
    // Only keys in the confirmation box are handled here; the fields are served by formKeyDown.
    // Return goes through save(), so it keeps the same rule as F10 about figures not yet seen.
    if (event->type() == QEvent::KeyPress && watched == RecField) {
        // The confirmation box: Enter saves (the partner stays chosen), Up
        // goes back to the rebate.
        const int key = dbAccess::TranslateTabKey(static_cast<QKeyEvent *>(event)->key(),
                                                  static_cast<QKeyEvent *>(event)->modifiers());
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            save();
            return true;
        }
        if (key == Qt::Key_Up) {
            binder.focusItem(RebateItem);
            return true;
        }
    }
    return PriceWindow::eventFilter(watched, event);
}

}  // namespace zv
