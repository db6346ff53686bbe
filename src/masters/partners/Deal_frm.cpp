/*
 * Runs the entry screen for customers and for suppliers from one list, DealItems, which gives each
 * item its control and its field for either kind. The constructor creates the controls of both
 * kinds, lays out the common block and the one of its own kind, and hides the rest. fieldOf and
 * itemOfKind then decide which items take part when Display fills the controls from rs_ and when
 * entries() collects them. Checks, saves and refusals to delete come from records_, and
 * itemOfField leads a refused field back to its control.
 */
#include "masters/partners/Deal_frm.h"

#include "foundation/ChoiceLists.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/MasterChoices.h"
#include "foundation/MasterPlaces.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/WorkAtHand.h"
#include "foundation/ZipAddress.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "masters/partners/MasterScreenStyle.h"
#include "shell/DispatchRegistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zv {

namespace {

// Common items appear on both screens; the other two blocks take the same place below them, one
// for each kind.
enum class Block { Common, Customer, Supplier };

// One item of the screen: its control ('E' a text box, 'C' a combo), its
// caption, the field it shows for each kind, its descriptor, the column of
// its block, and the mask of a number kept in a text box.
struct DealItem {
    char control;
    // Place in ebox or cbox, which are counted apart. It differs from the item number, which is
    // the row's position in the list: item 12 is cbox[1].
    int index;
    const char *caption;
    // An empty name here or in sirField means that the kind has no such field; itemOfKind rests on
    // this.
    const char *torField;
    const char *sirField;
    const char *descriptor;
    // Settles only where the item is laid out. Whether it is shown, read and saved follows from
    // the field names.
    Block block;
    int column;
    unsigned flags = 0;
};

constexpr unsigned Reading = BinderField::Reading;

// clang-format off
const DealItem DealItems[Deal_frm::Items] = {
    {'E', 0,  "コード",           "Code",       "Code",       "00_N#######",     Block::Common, 0},
    {'C', 0,  "分類コード",       "TbnCode",    "SbnCode",    "1",               Block::Common, 0},
    {'E', 1,  "ふりがな",         "Kana",       "Kana",       "02_S10",          Block::Common, 0, Reading},
    {'E', 2,  "名称",             "Namae",      "Namae",      "03_S20",          Block::Common, 0},
    {'E', 3,  "略称",             "Ryaku",      "Ryaku",      "04_S10",          Block::Common, 0},
    {'E', 4,  "店名",             "Tenmei",     "Tenmei",     "05_S20",          Block::Common, 0},
    {'E', 5,  "郵便番号",         "Yubin",      "Yubin",      "06_S8",           Block::Common, 0},
    {'E', 6,  "住所１",           "Addr1",      "Addr1",      "07_S30",          Block::Common, 0},
    {'E', 7,  "住所２",           "Addr2",      "Addr2",      "08_S30",          Block::Common, 0},
    {'E', 8,  "電話番号",         "Tel",        "Tel",        "09_S12",          Block::Common, 1},
    {'E', 9,  "ＦＡＸ番号",       "Fax",        "Fax",        "10_S12",          Block::Common, 1},
    {'E', 10, "担当者名",         "Ttantou",    "sTantou",    "11_S10",          Block::Common, 1},
    {'C', 1,  "地位コード",       "ChiCode",    "ChiCode",    "12",              Block::Common, 1},
    {'C', 2,  "敬称",             "KeishoCode", "KeishoCode", "13*",             Block::Common, 1},
    {'C', 3,  "地区コード",       "CkuCode",    "CkuCode",    "14",              Block::Common, 1},
    {'C', 4,  "税額通知",         "Zeituuchi",  "Zeituuchi",  "15*",             Block::Common, 1},
    {'C', 5,  "端数処理ﾀｲﾌﾟ",     "HsuType",    "HsuType",    "16*",             Block::Common, 1},
    {'C', 6,  "端数処理",         "Hsu",        "Hsu",        "17*",             Block::Common, 1},
    {'C', 7,  "支払コード",       "Shicode",    "",           "18*",             Block::Customer, 0},
    {'C', 8,  "担当者",           "TanCode",    "",           "19",              Block::Customer, 0},
    {'E', 11, "ランク",           "RCode",      "",           "20_N##",          Block::Customer, 0},
    {'E', 12, "請求締日",         "Sime",       "",           "21_S10",          Block::Customer, 1},
    {'C', 9,  "回収月",           "KTuki",      "",           "22*",             Block::Customer, 1},
    {'E', 13, "回収日",           "KHi",        "",           "23_N##",          Block::Customer, 1},
    {'E', 14, "月額最大売掛金",   "UMax",       "",           "24_N###,###,##0", Block::Customer, 2},
    {'E', 15, "振込先銀行コード", "BankCode",   "",           "25_N#",           Block::Customer, 2},
    {'E', 16, "請求先コード",     "seikyu",     "",           "26_N######",      Block::Customer, 2},
    {'C', 16, "支払コード",       "",           "Shicode",    "27*",             Block::Supplier, 0},
    {'C', 10, "担当者",           "",           "TanCode",    "28",              Block::Supplier, 0},
    {'C', 11, "締日反映",         "",           "SimeFlag",   "29*",             Block::Supplier, 0},
    {'E', 17, "請求締日",         "",           "Sime",       "30_S10",          Block::Supplier, 0},
    {'E', 18, "振込先銀行",       "",           "Bank",       "31_S20",          Block::Supplier, 1},
    {'E', 19, "支店",             "",           "Mise",       "32_S20",          Block::Supplier, 1},
    {'C', 12, "貯金種類",         "",           "Shurui",     "33*",             Block::Supplier, 1},
    {'E', 20, "口座番号",         "",           "Koza",       "34_S10",          Block::Supplier, 1},
    {'E', 21, "カナ名称",         "",           "BKana",      "35_S20",          Block::Supplier, 0, Reading},
    {'C', 13, "振込区分",         "",           "FCode",      "36*",             Block::Supplier, 2},
    {'C', 14, "扱い",             "",           "aCode",      "37*",             Block::Supplier, 2},
    {'C', 15, "手数料",           "",           "Tesuryo",    "38*",             Block::Supplier, 2},
    {'E', 22, "手形ｻｲﾄ",          "",           "Saito",      "39_N##",          Block::Supplier, 2},
    {'E', 23, "支払先ｺｰﾄﾞ",       "",           "Shiharai",   "40_N#####",       Block::Supplier, 2},
};
// clang-format on

constexpr int CodeItem = 0, ClassItem = 1, NameItem = 3, PostalItem = 6, Addr1Item = 7;
// These are positions in DealItems, so adding or moving a row there means counting them again.
// BillingItem, for instance, is row 26, while its box is ebox[16].
constexpr int ChiItem = 12, CkuItem = 14, CustomerTanItem = 19, CustomerSimeItem = 21, CollectDayItem = 23;
constexpr int BankItem = 25, BillingItem = 26, SupplierTanItem = 28, SupplierSimeItem = 30, PayeeItem = 40, StoreItem = 5;

const QStringList DealButtonCaptions{QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("画面クリア(F1)"),
                                 QStringLiteral("削除(F2)"), QStringLiteral("一覧(F6)"), QStringLiteral("保存(F10)")};

// Settings can replace three of the captions. The constructor uses this for the binder's fields
// and for the labels alike, so that a message names a box as the screen does.
QString captionText(const Settings &settings, int item) {
    if (item == CollectDayItem && settings.gInvoiceByCollectionDay) return QStringLiteral("得意先締日");
    if (item == NameItem && settings.gCustomerNameLabels) return QStringLiteral("得意先名１");
    if (item == StoreItem && settings.gCustomerNameLabels) return QStringLiteral("得意先名２");
    return QString::fromUtf8(DealItems[item].caption);
}

// The menu and the lookup window open the screen by its name, for the
// kind they open it with.
const bool dealRegistered =
    ScreenRegistry::add(QStringLiteral("Deal_frm"), [](const ScreenOpening &o) { return new Deal_frm(o); });

}  // namespace

// Any kind other than "Tor" opens the supplier screen. dealKind_ is also the name of the table,
// and it must be set before records_, which is built from it.
Deal_frm::Deal_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent),
      lines(this, DealButtonCaptions, false),
      session_(opening.session),
      dealKind_(opening.kind == QLatin1String("Tor") ? opening.kind : QStringLiteral("Sir")),
      records_(session_.db(), dealKind_, session_.gCompanySime),
      captions_(Items, nullptr) {
    const bool customer = records_.isCustomer();
    masterStyle::window(this, QStringLiteral("取引先"));
    // The sizes follow from the highest indexes in DealItems, 23 for 'E' and 16 for 'C'. A new
    // control there needs a larger size here, or the loop below writes past the end.
    ebox.resize(24);
    cbox.resize(17);
    // Controls are made for both kinds, so no place in ebox or cbox stays null and code may reach
    // a box without asking for the kind first.
    for (const DealItem &d : DealItems) {
        if (d.control == 'E') {
            ebox[d.index] = makeBox(this, qMax(2, masterStyle::boxWidth(QString::fromUtf8(d.descriptor))));
        } else {
            cbox[d.index] = new QComboBox(this);
            cbox[d.index]->setMinimumContentsLength(8);
        }
    }
    sBank = new QLabel(this);
    sTor = new QLabel(this);
    sSir = new QLabel(this);

    title = new QLabel(customer ? QStringLiteral("得意先マスター登録") : QStringLiteral("仕入先マスター登録"), this);
    masterStyle::title(title);
    mode = new QLabel(QStringLiteral("参照"), this);
    masterStyle::mode(mode);
    auto *heading = new QHBoxLayout;
    heading->addWidget(title);
    heading->addWidget(mode);
    heading->addStretch();

    // The common block, then the block of the screen's kind in its place.
    auto *common = new QGridLayout;
    auto *own = new QGridLayout;
    FieldColumns commonColumns(common), ownColumns(own);
    const Block ownBlock = customer ? Block::Customer : Block::Supplier;
    QVector<BinderField> fields;
    for (int i = 0; i < Items; ++i) {
        const DealItem &d = DealItems[i];
        QWidget *c = control(i);
        // Each item is appended before the test of its block, because the binder's item numbers
        // must equal the positions in DealItems. Were the other kind's items skipped here,
        // constants such as PayeeItem would point at the wrong control.
        fields.append({c, QString::fromUtf8(d.descriptor), captionText(session_, i), d.flags});
        // Items of the other kind get no place in the layout, and their entry in captions_ stays
        // null.
        if (d.block != Block::Common && d.block != ownBlock) continue;
        QVector<QWidget *> parts{c};
        if (i == BankItem) parts << sBank;
        if (i == BillingItem) parts << sTor;
        if (i == PayeeItem) parts << sSir;
        captions_[i] = (d.block == Block::Common ? commonColumns : ownColumns).addRow(d.column, captionText(session_, i), parts);
        masterStyle::caption(captions_[i]);
    }

    Command = {lines.Command[0], lines.Command[1], lines.Command[4], lines.Command[2], lines.Command[3]};
    masterStyle::hint(lines.message);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(common);
    layout->addLayout(own);
    layout->addWidget(lines.panel);

    binder_ = new mBureaucrat(*this, this);
    binder_->setLines(lines.message, mode, lines.RecField);
    binder_->formLoad(fields, {session_, dealKind_});
    binder_->wireButtons(Command[0], Command[1], Command[2], Command[3]);
    binder_->askBeforeDropping();
    // On the customer screen this hides items 27 to 40, on the supplier screen items 18 to 26.
    for (int i = 0; i < Items; ++i)
        if (!itemOfKind(i)) binder_->setVisibleFalse(control(i));
    // The closing day is a text item of the binder that holds a figure.
    for (const int sime : {CustomerSimeItem, SupplierSimeItem})
        FigureBox::declare(ebox[DealItems[sime].index], QString::fromUtf8(DealItems[sime].caption));

    options::FillCombo(cbox[0], MasterChoices::byCode(session_.db(), customer ? QStringLiteral("Tbn") : QStringLiteral("Sbn")));
    options::FillCombo(cbox[1], MasterChoices::byCode(session_.db(), QStringLiteral("Chi")));
    options::FillCombo(cbox[3], MasterChoices::byCode(session_.db(), QStringLiteral("Cku")));
    comboSetting::FillHonorificCombo(cbox[2]);
    comboSetting::FillZeiCalcCombo(cbox[4]);
    comboSetting::FillRoundingUnitCombo(cbox[5]);
    options::FillRoundingModeCombo(cbox[6]);
    // Only the combos of the screen's own kind are filled. Those of the other kind may stay empty,
    // since Display and entries() pass over them.
    if (customer) {
        comboSetting::FillPayKindCombo(cbox[7]);
        options::FillCombo(cbox[8], MasterChoices::byCode(session_.db(), QStringLiteral("Tan")));
        comboSetting::FillCollectMonthCombo(cbox[9]);
    } else {
        options::FillCombo(cbox[10], MasterChoices::byCode(session_.db(), QStringLiteral("Tan")));
        comboSetting::FillReflectCombo(cbox[11]);
        comboSetting::FillKozaTypeCombo(cbox[12]);
        options::FillPayeeBankCombo(cbox[13]);
        options::FillRemitKindCombo(cbox[14]);
        comboSetting::FillFeeBearerCombo(cbox[15]);
        comboSetting::FillPayKindCombo(cbox[16]);
    }
    rs_ = session_.db().openTable(dealKind_, {}, {}, QStringLiteral("Code"));
}

// Turns an item number into its widget, whichever of the two lists holds it.
QWidget *Deal_frm::control(int item) const {
    const DealItem &d = DealItems[item];
    return d.control == 'E' ? static_cast<QWidget *>(ebox[d.index]) : static_cast<QWidget *>(cbox[d.index]);
}

bool Deal_frm::itemOfKind(int item) const { return !fieldOf(item).isEmpty(); }

// The same item can have a different field for each kind: item 10 is the fax number for both, but
// item 11 is "Ttantou" for customers and "sTantou" for suppliers.
QString Deal_frm::fieldOf(int item) const {
    return QString::fromUtf8(isCustomer() ? DealItems[item].torField : DealItems[item].sirField);
}

// Searches the fields of the screen's kind, so "Sime" leads to item 21 for a customer and to item
// 30 for a supplier. A name not found leads to the code box, which gives a refusal a place in any
// case.
int Deal_frm::itemOfField(const QString &field) const {
    for (int i = 0; i < Items; ++i)
        if (fieldOf(i) == field) return i;
    return CodeItem;
}

// Text boxes give their text as typed, combos the number behind the selected line and not its
// caption. The keys are the field names of the screen's kind alone.
Entries Deal_frm::entries() const {
    Entries e;
    for (int i = 0; i < Items; ++i) {
        if (!itemOfKind(i)) continue;
        const DealItem &d = DealItems[i];
        if (d.control == 'E') e.insert(fieldOf(i), ebox[d.index]->text());
        else e.insert(fieldOf(i), qlonglong(Utility::SelectedItemData(cbox[d.index])));
    }
    return e;
}

void Deal_frm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // A window can be shown more than once, for instance after being minimised or hidden; the
    // classes are checked the first time only.
    if (classesChecked_) return;
    classesChecked_ = true;
    // Once the screen stands (and the binder has put the focus in コード),
    // as the work of the window that opened it: the keys go back there,
    // where the missing class is registered.
    QTimer::singleShot(0, this, [this, opener = QPointer<QWidget>(Utility::WindowAtWork(this))] {
        // Lasts until CheckTbnSbn returns. The opener may have closed before the timer fires, in
        // which case the QPointer is null; if the screen itself is gone, the timer does not run
        // this at all, as the screen is its context object.
        const Utility::AtWork openersWork(opener);
        CheckTbnSbn();
    });
}

void Deal_frm::CheckTbnSbn() {
    // A customer or supplier needs a class, so with none registered the screen would have nothing
    // to choose in 分類コード.
    if (records_.classesExist()) return;
    // The code is taken as Enter in コード takes it (the next free one
    // proposed), so that the screen waits in 分類コード with a record that
    // can be saved once a class is registered.
    binder_->takeCodeAndStep();
    binder_->refuse(ClassItem, MasterPlaces::registerFirst(records_.missingClassMessage(),
                                                          isCustomer() ? QStringLiteral("Tbn") : QStringLiteral("Sbn")));
}

// Reads the row rs_ stands on and writes it to the controls of the screen's kind, each by the sort
// of control and value it holds.
void Deal_frm::Display() {
    for (int i = 0; i < Items; ++i) {
        if (!itemOfKind(i)) continue;
        const DealItem &d = DealItems[i];
        const QString field = fieldOf(i);
        if (d.control == 'C') {
            // Selects by the stored number and not by position, so the order of the list is free
            // to change.
            Utility::SelectByItemData(cbox[d.index], rs_.value(field));
        } else if (ebox[d.index]->isNumberBox()) {
            ebox[d.index]->setNumber(rs_.currency(field));
        } else if (field == QLatin1String("Sime")) {
            // The closing day sits in a text box, so the test for number boxes misses it and it
            // needs a branch ahead of the plain text one. The mask "##" sets a single figure such
            // as 5 to the right and leaves the box empty for 0.
            ebox[d.index]->setText(Utility::RightFormat(Currency(qlonglong(rs_.integer(field))), QStringLiteral("##")));
        } else {
            ebox[d.index]->setText(rs_.text(field));
        }
    }
    // The names beside the codes come after the loop because refreshNameLabel reads the codes from
    // the boxes, which must hold the new row by then.
    if (isCustomer()) {
        refreshNameLabel(BankItem);
        refreshNameLabel(BillingItem);
    } else {
        refreshNameLabel(PayeeItem);
    }
}

// These labels are not among the fields given to the binder, so they have to be emptied here or
// the names of the last row would remain.
void Deal_frm::clearDisplay() {
    sBank->clear();
    sTor->clear();
    sSir->clear();
}

// Takes the code from the box and not from rs_, so it serves a stored row in Display and a code
// just typed in itemLeaving alike.
void Deal_frm::refreshNameLabel(int item) {
    const qint64 code = ebox[DealItems[item].index]->number().toLong();
    if (item == BankItem) sBank->setText(records_.CompanyAccountText(code));
    if (item == BillingItem) sTor->setText(records_.TorRyaku(code));
    if (item == PayeeItem) sSir->setText(records_.SirRyaku(code));
}

// Tests the entries without writing anything. The problem found names a field, which itemOfField
// turns into the box where the message belongs.
bool Deal_frm::checkEntries() {
    if (const auto problem = records_.CheckEntry(entries())) {
        binder_->refuse(itemOfField(problem->field()), problem->message());
        if (problem->field() == QLatin1String("Sime")) ebox[DealItems[CustomerSimeItem].index]->selectAll();
        return false;
    }
    return true;
}

// Any mode but "NEW" counts as a change of a stored row. Only an EntryError is turned into a
// message at its box; other errors pass on to the caller.
bool Deal_frm::Register(const QString &aMode) {
    try {
        records_.Register(aMode == QLatin1String("NEW"), entries());
    } catch (const EntryError &e) {
        binder_->refuse(itemOfField(e.field()), e.message());
        return false;
    }
    return true;
}

QString Deal_frm::renumberedMessage(long code) const { return PartnerRecords::renumberedMessage(code); }

bool Deal_frm::deleteRec() {
    if (rs_.eof() || rs_.bof()) return false;
    const qint64 code = rs_.integer(QStringLiteral("Code"));
    // Asked before the question, so that the user does not confirm a deletion that is then turned
    // down.
    QString refusal = records_.deletionRefusal(code);
    if (refusal.isEmpty()) {
        if (!Utility::ConfirmRisky(records_.deleteQuestion(), QStringLiteral("はい"), QStringLiteral("いいえ"))) return false;
        // The deletion can still be refused after the question. Its reason then takes the place of
        // the first one and is shown below; with no reason given, the method returns false without
        // a message.
        const DeleteOutcome out = records_.deleteRec(code);
        if (out.deleted) return true;
        refusal = out.refusal;
    }
    if (!refusal.isEmpty()) Utility::Alert(refusal);
    return false;
}

// Puts back the closing day when records_ holds one as fixed for this customer. With 20 fixed and
// 25 typed, the box returns to 20 and the user is told; with 20 typed nothing happens.
void Deal_frm::keepFixedClosingDay() {
    const qint64 code = ebox[0]->number().toLong();
    // Without a code there is no customer to look up.
    if (code == 0) return;
    TextBox *box = ebox[DealItems[CustomerSimeItem].index];
    const int fixed = records_.fixedSime(code);
    // A fixed day of 0 means that none is set, so whatever was typed stands.
    if (fixed == 0 || FigureBox::readWhole(box) == fixed) return;
    box->setText(Utility::RightFormat(Currency(fixed), QStringLiteral("##")));
    Utility::Alert(QStringLiteral("締日は変更できません｡"));
}

// The result is always true, so leaving a box is never prevented here: a wrong closing day is
// corrected in place, and the names beside the codes are simply looked up again.
bool Deal_frm::itemLeaving(int item) {
    if (item == NameItem) Utility::CopyIntoEmptyBox(ebox[2], ebox[3]);
    if (item == CustomerSimeItem && isCustomer()) keepFixedClosingDay();
    if (item == BankItem || item == BillingItem || item == PayeeItem) refreshNameLabel(item);
    return true;
}

// A payee is chosen from all suppliers at once. For the code and the billing customer a class is
// chosen first and then a partner within it; leaving either window gives false and changes
// nothing.
bool Deal_frm::pickPartner(int item) {
    std::optional<QString> code;
    if (item == PayeeItem) {
        code = Help_frm::choose(this, session_, QStringLiteral("Sir"), QStringLiteral("ALL"));
    } else {
        const std::optional<QString> partnerClass = Help_frm::choose(this, session_, isCustomer() ? QStringLiteral("Tbn") : QStringLiteral("Sbn"));
        if (partnerClass) code = Help_frm::choose(this, session_, dealKind_, *partnerClass);
    }
    if (!code) return false;
    ebox[DealItems[item].index]->setText(*code);
    return true;
}

// Combos without a lookup table give false, which leaves F6 to the binder.
bool Deal_frm::pickIntoCombo(int item) {
    QString table;
    if (item == ClassItem) table = isCustomer() ? QStringLiteral("Tbn") : QStringLiteral("Sbn");
    else if (item == ChiItem) table = QStringLiteral("Chi");
    else if (item == CkuItem) table = QStringLiteral("Cku");
    else if (item == CustomerTanItem || item == SupplierTanItem) table = QStringLiteral("Tan");
    else return false;
    // The code comes back as text and is made a number first, since the combos are matched by
    // number. When the window is left without a choice the selection stays, yet the result is true
    // because the key has been used.
    if (const std::optional<QString> code = Help_frm::choose(this, session_, table, {}, {}, true))
        ChoiceLists::choose(cbox[DealItems[item].index], Utility::NumCur(*code).toVariant());
    return true;
}

// True means that the key is used up. False lets the binder go on with it, and as key is a
// reference, it goes on with whatever key was put there.
bool Deal_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F6) {
        if (DealItems[item].control == 'C') return pickIntoCombo(item);
        if (item != CodeItem && item != BillingItem && item != PayeeItem) return false;
        if (!pickPartner(item)) return true;  // nothing chosen: the box stays as it was
        // Turns F6 into Enter, so that a code picked from the list is taken in the same way as one
        // typed and confirmed.
        key = Qt::Key_Return;
        return false;
    }
    // Fills 住所１ from the postal code, but only while it is empty, so an address already entered is
    // kept. The method then returns false, and Enter still does its usual work in the box.
    if (key == Qt::Key_Return && item == PostalItem && session_.gZipToAddress) {
        TextBox *addr1 = ebox[DealItems[Addr1Item].index];
        if (!Utility::HasValue(addr1->text()))
            addr1->setText(Utility3::AddrOfZip(session_, Utility::DigitChars(ebox[DealItems[PostalItem].index]->text()), this));
    }
    return false;
}

}  // namespace zv
