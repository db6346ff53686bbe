/*
 * Runs the screen on which a product and one of its sizes are looked up, entered, saved and
 * deleted together. The constructor builds the controls, and bindFields hands them to the binder
 * with their item numbers; the binder then drives entry through formKeyDown and itemLeaving. A
 * code typed into the product or size box is looked up and its record spread over the boxes;
 * saving gathers the boxes into records again. shownHin_ and shownSiz_ name the stored records on
 * show, while lastHinCode_ and sizeOnScreen_ hold the codes taken last. Lookups compare against
 * these, and deletion depends on the first two, so whatever clears or fills the screen must keep
 * them in step.
 */
#include "masters/products/Hin_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/ChoiceLists.h"
#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/UnsavedWork.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/mBureaucrat.h"
#include "foundation/options.h"
#include "masters/products/CodeNormalisation.h"
#include "masters/products/EmptyLists.h"
#include "masters/products/HinFnd_frm.h"
#include "masters/products/ProductCode.h"
#include "masters/products/ProductDelete.h"
#include "masters/products/ProductLookup.h"
#include "masters/products/ProductSave.h"
#include "masters/products/RankPrices.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace zv {

using namespace products;

namespace {

// Controls are addressed by fixed position in ebox and cbox throughout, so these counts and the
// creation order in layOutForm belong together. A box's position is not its item number: the size
// code is ebox[6] but item 20.
constexpr int TextBoxes = 31;
constexpr int Lists = 15;

// Captions for the operator. The logic tests hinMode_ ("NEW" or "EDIT") instead, because a stored
// product is shown as ModeView until a box other than the code gets the focus.
const QString ModeView = QStringLiteral("参照");
const QString ModeNew = QStringLiteral("新規");
const QString ModeEdit = QStringLiteral("修正");

// Text boxes of the size part (by index) that clearDispSize empties: all
// but the two shelf number boxes.
constexpr int SizeTextBoxes[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

const QString NothingShownMessage = QStringLiteral("削除する商品とサイズを表示してください。");

QString tooWide(const char *what) {
    return QStringLiteral("%1が大きすぎるため、計算できません。").arg(QString::fromUtf8(what));
}

}  // namespace

Hin_frm::Hin_frm(const ScreenOpening &opening, QWidget *parent)
    : QWidget(parent),
      lines(this, {QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("画面クリア(F1)"), QStringLiteral("保存(F10)"),
                   QStringLiteral("削除(F2)"), QStringLiteral("一覧(F6)"), QStringLiteral("ﾏｽﾀｰ反映(F7)")}),
      session_(opening.session) {
    setWindowTitle(QStringLiteral("商品マスター"));
    // The order of these calls matters: layOutForm creates the boxes and lists that naming and
    // binding index, and fillLists hides the unused shelf controls through binder_, which must
    // exist by then.
    layOutForm();
    nameControls();
    binder_ = new mBureaucrat(*this, this);
    binder_->setLines(lines.message, lines.mode, lines.RecField);
    bindFields();
    binder_->wireButtons(lines.Command[0], lines.Command[1], lines.Command[2], lines.Command[3]);
    for (int i : {4, 5}) lines.Command[i]->setFocusPolicy(Qt::NoFocus);  // F6 and F7 act as keys only
    // The confirmation box saves and keeps the product on screen.
    lines.RecField->installEventFilter(this);
    // Box 0 is left out: focus in the product code box must not turn the mode caption to editing.
    for (int i = 1; i < TextBoxes; ++i) ebox[i]->installEventFilter(this);
    fillLists();
    // "0" stands for no product taken yet. productCodeEntered turns it into an empty code box when
    // it has to put the previous code back.
    lastHinCode_ = QStringLiteral("0");
    setMode(ModeView);
}

Hin_frm::~Hin_frm() = default;

// ---- layout -------------------------------------------------------------------

void Hin_frm::nameControls() {
    for (int i = 0; i < ebox.size(); ++i) ebox[i]->setObjectName(QStringLiteral("ebox%1").arg(i));
    for (int i = 0; i < cbox.size(); ++i) cbox[i]->setObjectName(QStringLiteral("cbox%1").arg(i));
    lines.mode->setObjectName(QStringLiteral("mode"));
    lines.RecField->setObjectName(QStringLiteral("RecField"));
    lines.message->setObjectName(QStringLiteral("message"));
    for (int i = 0; i < lines.Command.size(); ++i) lines.Command[i]->setObjectName(QStringLiteral("Command%1").arg(i));
}

void Hin_frm::layOutForm() {
    // The position in this list becomes the index in ebox, so a new width belongs at the end.
    // Inserting one in the middle would shift the fixed indices used in the rest of the code.
    const int widths[TextBoxes] = {13, 30, 10, 30, 10, 2, 13, 10, 20, 10, 12, 10, 10, 7, 10,
                                   2,  2,  6,  6,  6, 6, 6,  12, 12, 12, 12, 12, 12, 20, 7, 7};
    for (int w : widths) ebox << makeBox(this, w);
    for (int i = 0; i < Lists; ++i) {
        auto *list = new QComboBox(this);
        list->setMinimumContentsLength(12);
        cbox << list;
    }
    title_ = new QLabel(QStringLiteral("商品マスター"), this);
    title_->setAlignment(Qt::AlignCenter);

    auto *product = new QGridLayout;
    FieldColumns pc(product);
    // The extended list changes the meaning of ebox[3] and ebox[28], not their place on the form:
    // ebox[3] is then a second line of the name instead of the name for printing.
    const bool extended = session_.gExtendedProductList != 0;
    pc.add(0, QStringLiteral("商品コード"), ebox[0]);
    pc.add(0, extended ? QStringLiteral("商品名１") : QStringLiteral("商品名"), ebox[1]);
    pc.add(0, extended ? QStringLiteral("商品名２") : QStringLiteral("印刷用商品名"), ebox[3]);
    pc.add(0, QStringLiteral("部門グループ"), cbox[0]);
    pc.add(0, QStringLiteral("大分類コード"), cbox[2]);
    pc.add(0, QStringLiteral("中分類コード"), cbox[3]);
    pc.add(0, QStringLiteral("小分類コード"), cbox[4]);
    pc.add(0, QStringLiteral("メーカーコード"), cbox[5]);
    pc.add(0, QStringLiteral("性格"), cbox[6]);
    // A blank entry holds a row free, so that the reading stands beside the product name and the
    // department beside its group. The blanks in column 2 likewise push the tax class down.
    pc.add(1, QString(), new QWidget(this));
    pc.add(1, QStringLiteral("ふりがな"), ebox[2]);
    pc.add(1, QStringLiteral("略称"), ebox[4]);
    pc.add(1, QStringLiteral("部門コード"), cbox[1]);
    pc.add(1, extended ? QStringLiteral("規格") : QStringLiteral("商品型名"), ebox[28]);
    pc.add(1, QStringLiteral("単位コード"), cbox[8]);
    pc.add(1, QStringLiteral("カタログ番号"), ebox[16]);
    pc.addRow(1, QStringLiteral("ポイント"), {cbox[12], ebox[5]});
    pc.add(1, QStringLiteral("在庫管理"), cbox[14]);
    pc.add(2, QString(), new QWidget(this));
    pc.add(2, QString(), new QWidget(this));
    pc.add(2, QString(), new QWidget(this));
    pc.add(2, QString(), new QWidget(this));
    pc.add(2, QString(), new QWidget(this));
    pc.add(2, QStringLiteral("税区分"), cbox[11]);
    pc.add(2, QStringLiteral("保存番号"), ebox[15]);

    auto *size = new QGridLayout;
    FieldColumns sc(size);
    sc.add(0, QStringLiteral("サイズコード"), ebox[6]);
    sc.add(0, QStringLiteral("ふりがな"), ebox[7]);
    sc.add(0, QStringLiteral("サイズ名"), ebox[8]);
    sc.add(0, QStringLiteral("略称"), ebox[9]);
    sc.add(0, QStringLiteral("標準小売価格"), ebox[10]);
    sc.add(0, QStringLiteral("適正在庫最小"), ebox[11]);
    sc.add(0, QStringLiteral("適正在庫最大"), ebox[12]);
    sc.add(0, QStringLiteral("入り方"), cbox[13]);
    sc.add(0, QStringLiteral("入り数"), ebox[13]);
    sc.add(0, QStringLiteral("容量"), ebox[14]);
    sc.add(0, QStringLiteral("入り単位"), cbox[7]);
    // The list and the number box for a shelf share one row; fillLists hides whichever of the two
    // the session's setting does not use.
    sc.addRow(0, QStringLiteral("棚番１"), {cbox[9], ebox[29]});
    sc.addRow(0, QStringLiteral("棚番２"), {cbox[10], ebox[30]});

    auto *ranks = new QGridLayout;
    ranks->addWidget(new QLabel(QStringLiteral("販売掛率"), this), 0, 1, Qt::AlignCenter);
    ranks->addWidget(new QLabel(QStringLiteral("販売価格"), this), 0, 2, Qt::AlignCenter);
    const char *letters[Ranks] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"};
    for (int r = 0; r < Ranks; ++r) {
        ranks->addWidget(new QLabel(QString::fromUtf8(letters[r]), this), r + 1, 0);
        // Row 0 holds the headings, so rank r stands in grid row r + 1, and the purchase price
        // follows in row Ranks + 1, under the prices.
        ranks->addWidget(rateBox(r), r + 1, 1);
        ranks->addWidget(priceBox(r), r + 1, 2);
    }
    ranks->addWidget(new QLabel(QStringLiteral("標準仕入価格"), this), Ranks + 1, 0, 1, 2, Qt::AlignRight);
    ranks->addWidget(ebox[27], Ranks + 1, 2);
    ranks->setRowStretch(Ranks + 2, 1);

    auto *sizeRow = new QHBoxLayout;
    sizeRow->addLayout(size);
    sizeRow->addSpacing(24);
    sizeRow->addLayout(ranks);
    sizeRow->addStretch(1);

    // Rows close together: the screen with its title bar stands on a
    // notebook's screen (768 pixels high).
    for (QGridLayout *grid : {product, size, ranks}) grid->setVerticalSpacing(2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addLayout(product);
    layout->addSpacing(8);
    layout->addLayout(sizeRow);
    layout->addWidget(lines.panel);
}

// The number that begins a field's second string is its item number, which formKeyDown,
// itemLeaving and listOfItem go by. The place in the list does not decide it: with the extended
// list ebox[2] comes first but is item 3, and ebox[3] is item 2.
void Hin_frm::bindFields() {
    const bool extended = session_.gExtendedProductList != 0;
    QVector<BinderField> fields{
        {ebox[0], "00_S13", "商品コード"},
        {ebox[1], session_.gLongProductNames ? "01_S50" : "01_S30", "商品名"},
        // With the extended list the second name line follows the name.
        {ebox[2], extended ? "03_S10" : "02_S10", "ふりがな", BinderField::Reading},
        {ebox[3], extended ? "02_S30" : "03_S30", extended ? "商品名２" : "印刷用商品名"},
        {ebox[4], "04_S10", "略称"},
        {cbox[0], "5", "部門グループ"},
        {cbox[1], "6", "部門コード"},
        {cbox[2], "7", "大分類コード"},
        {cbox[3], "8", "中分類コード"},
        {cbox[4], "9", "小分類コード"},
        {cbox[5], "10", "メーカーコード"},
        {cbox[6], "11", "性格"},
        {ebox[28], "12_S20", extended ? "規格" : "商品型名"},
        {cbox[8], "13", "単位コード"},
        {cbox[11], "14*", "税区分"},
        {ebox[16], "15_N##", "カタログ番号"},
        {ebox[15], "16_N##", "保存番号"},
        {cbox[12], "17*", "ポイント"},
        {ebox[5], "18_N##", "ポイント"},
        {cbox[14], "19*", "在庫管理"},
        {ebox[6], "20_S13", "サイズコード", BinderField::Required},  // an empty one would save size 0
        {ebox[7], "21_S10", "ふりがな", BinderField::Reading},
        {ebox[8], "22_S20", "サイズ名"},
        {ebox[9], "23_S10", "略称"},
        {ebox[10], QStringLiteral("24_N") + QLatin1String(PriceMask), "標準小売価格"},
        {ebox[11], "25_N###,##0.00", "適正在庫最小"},
        {ebox[12], "26_N###,##0.00", "適正在庫最大"},
        {cbox[13], "27*", "入り方"},
        {ebox[13], "28_N###0.00", "入り数"},
        {ebox[14], "29_N###,##0.00", "容量"},
        {cbox[7], "30", "入り単位"},
        {cbox[9], "31", "棚番１"},
        {cbox[10], "32", "棚番２"},
        {ebox[29], "33_N#######", "棚番１"},
        {ebox[30], "34_N#######", "棚番２"},
    };
    const char *letters[Ranks] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"};
    // Rates and prices alternate, so that entry goes from a rank's rate to its price: rank 2 has
    // its rate at FirstRateItem + 4 and its price at FirstRateItem + 5. formKeyDown works the rank
    // out of this pattern again, so both must change together.
    for (int r = 0; r < Ranks; ++r) {
        const QString letter = QString::fromUtf8(letters[r]);
        fields.append({rateBox(r), QStringLiteral("%1_N##0.00").arg(FirstRateItem + 2 * r),
                       QStringLiteral("販売掛率%1").arg(letter)});
        fields.append({priceBox(r), QStringLiteral("%1_N%2").arg(FirstRateItem + 2 * r + 1).arg(QLatin1String(PriceMask)),
                       QStringLiteral("販売価格%1").arg(letter)});
    }
    fields.append({ebox[27], QStringLiteral("45_N") + QLatin1String(PriceMask), "標準仕入価格"});
    binder_->formLoad(fields);
    binder_->askBeforeDropping({CodeItem, SizeCodeItem});
}

// The lists for department, middle class and small class (cbox 1, 3 and 4) are not filled here,
// since their entries depend on the choice in the list before them. Display and itemLeaving fill
// them.
void Hin_frm::fillLists() {
    options::FillBgrCombo(session_.db(), cbox[0]);
    options::FillDaiCombo(session_.db(), cbox[2]);
    comboSetting::FillHinRuleCombo(cbox[6]);
    comboSetting::FillZeiFlagCombo(cbox[11]);
    comboSetting::FillBaraCaseCombo(cbox[13]);
    options::FillUseCombo(cbox[12]);
    options::FillDoCombo(cbox[14]);
    options::FillMakCombo(session_.db(), cbox[5]);
    options::FillTniCombo(session_.db(), cbox[8]);
    options::FillTniCombo(session_.db(), cbox[7]);
    // Shelves are kept either as plain numbers or as codes chosen from a table. The pair not in
    // use is hidden, and sizDisplay and sizeOnScreen test the same setting, so values are read
    // from the pair they were shown in.
    if (session_.gShelfCodesAsNumbers) {
        binder_->setVisibleFalse(cbox[9]);
        binder_->setVisibleFalse(cbox[10]);
    } else {
        options::FillTn1Combo(session_.db(), cbox[9]);
        options::FillTn2Combo(session_.db(), cbox[10]);
        binder_->setVisibleFalse(ebox[29]);
        binder_->setVisibleFalse(ebox[30]);
    }
}

// Rates fill ebox 17 to 21 and prices ebox 22 to 26. Rank 2, lettered Ｃ, therefore has boxes 19
// and 24.
TextBox *Hin_frm::rateBox(int rank) const { return ebox[17 + rank]; }
TextBox *Hin_frm::priceBox(int rank) const { return ebox[22 + rank]; }

void Hin_frm::setMode(const QString &text) {
    if (lines.mode) lines.mode->setText(text);
}

QComboBox *Hin_frm::listOfItem(int item) const {
    // The lists by item: 5 to 11, 13, 14, 17, 19, 27, 30, 31, 32.
    static const QHash<int, int> listIndex = {{5, 0},  {6, 1},  {7, 2},   {8, 3},  {9, 4},  {10, 5},  {11, 6},  {13, 8},
                                              {14, 11}, {17, 12}, {19, 14}, {27, 13}, {30, 7}, {31, 9}, {32, 10}};
    // A null result means that the item is no list. formKeyDown relies on this to tell lists from
    // text boxes.
    const auto it = listIndex.constFind(item);
    return it == listIndex.constEnd() ? nullptr : cbox[it.value()];
}

// ---- keys ---------------------------------------------------------------------

bool Hin_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    // True means the key is dealt with and the entry stays where it is; false lets the binder
    // carry on with it. key is a reference, so after a choice with F6 it becomes Return, and the
    // chosen code takes the same path as a typed one.
    if (item == CodeItem) {
        if (key == Qt::Key_F6) {
            const auto chosen = HinFnd_frm::chooseProduct(this, session_);
            if (!chosen) return true;
            ebox[0]->setText(*chosen);
            key = Qt::Key_Return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Down) return !productCodeEntered();
        // Up from the product code goes to the size code, with its text selected so that typing
        // replaces it.
        if (key == Qt::Key_Up) {
            binder_->focusItem(SizeCodeItem);
            ebox[6]->selectAll();
            return true;
        }
        return false;
    }
    if (item == SizeCodeItem) {
        if (key == Qt::Key_F6) {
            // The lookup is given the product code in its stored form, as the parent of the sizes
            // on offer.
            const auto chosen = Help_frm::choose(this, session_, QStringLiteral("Siz"), storedCode(ebox[0]->text()));
            if (!chosen) return true;
            ebox[6]->setText(*chosen);
            key = Qt::Key_Return;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Down) return false;
        // Nothing typed is no size: it is refused here as on saving.
        if (ebox[6]->text().trimmed().isEmpty()) {
            binder_->refuse(SizeCodeItem, Utility::NotEnteredRefusal(binder_->captionOf(SizeCodeItem)));
            return true;
        }
        return !sizeCodeEntered();
    }
    // Return on a rate works out the price, and Return on a price the rate. An even distance from
    // FirstRateItem is a rate, an odd one a price: distance 5 gives rank 2 and its price. The
    // result is false either way, so entry moves on.
    if (key == Qt::Key_Return && item >= FirstRateItem && item < PurchasePriceItem) {
        const int rank = (item - FirstRateItem) / 2;
        if ((item - FirstRateItem) % 2 == 0) priceFromRate(rank);
        else rateFromPrice(rank);
        return false;
    }
    if (key == Qt::Key_Return && item == PurchasePriceItem) {
        pricesAfterPurchasePrice();
        return false;
    }
    if (QComboBox *list = listOfItem(item)) {
        // Return on a list nothing is chosen in opens its lookup. An empty
        // list has nothing to look up and Return goes on: the first time
        // one offers nothing of itself, every such list is named; a list
        // waiting for its parent's choice is passed without a word.
        if (key == Qt::Key_Return && list->currentIndex() < 0 && list->count() == 0 && !lookupTable(item).isEmpty()) {
            if (offersNothing(item)) tellEmptyListsOnce();
            return false;
        }
        // A list without a lookup opens itself on F6.
        if ((key == Qt::Key_F6 || (key == Qt::Key_Return && list->currentIndex() < 0)) && listLookup(item))
            return key == Qt::Key_F6;
        // F7 is used up on any list, even one that reloadList leaves unchanged, so it goes no
        // further from here.
        if (key == Qt::Key_F7) {
            reloadList(item);
            return true;
        }
    }
    return false;
}

// True lets the item be left, false holds the entry there. The two codes may refuse; the other
// items fill in whatever follows from their value and let go.
bool Hin_frm::itemLeaving(int item) {
    switch (item) {
    // A code typed over the one on show is taken whichever way its box is
    // left (a click elsewhere, F10), never saved under what another showed.
    case CodeItem: {
        const QString typed = ebox[0]->text().trimmed();
        if (typed == QLatin1String("@")) return false;  // the normalisation runs on Return alone
        return typed.isEmpty() || productCodeEntered();
    }
    case SizeCodeItem: return sizeCodeEntered();
    case NameItem:
        // With the extended list ebox[3] is the second line of the name, so copying the name there
        // would repeat it. The abbreviation in ebox[4] is filled from the name in both cases.
        if (!session_.gExtendedProductList) Utility::CopyIntoEmptyBox(ebox[1], ebox[3]);
        Utility::CopyIntoEmptyBox(ebox[1], ebox[4]);
        break;
    case SizeNameItem: Utility::CopyIntoEmptyBox(ebox[8], ebox[9]); break;
    case GroupItem:
        // The department list is filled for the chosen group while no department is chosen. A
        // choice already made is left standing, and the class lists below follow the same rule.
        if (cbox[1]->currentIndex() < 0) options::FillBumCombo(session_.db(), int(Utility::SelectedItemData(cbox[0])), cbox[1]);
        break;
    case LargeClassItem:
        if (cbox[3]->currentIndex() < 0) options::FillChuCombo(session_.db(), int(Utility::SelectedItemData(cbox[2])), cbox[3]);
        break;
    case MiddleClassItem:
        if (cbox[4]->currentIndex() < 0)
            options::FillShoCombo(session_.db(), int(Utility::SelectedItemData(cbox[2])), int(Utility::SelectedItemData(cbox[3])),
                                  cbox[4]);
        break;
    case MakerItem: ratesFromMakerWhenNone(); break;
    default: break;
    }
    return true;
}

// The items of the lists with a lookup, in entry order.
const int Hin_frm::LookupItems[] = {GroupItem, DepartmentItem, LargeClassItem, MiddleClassItem, SmallClassItem,
                                    MakerItem, UnitItem};

// Names the table that Help_frm looks up for a list. An empty result marks a list without a
// lookup, which formKeyDown and listLookup both test for.
QString Hin_frm::lookupTable(int item) {
    switch (item) {
    case GroupItem: return QStringLiteral("Bgr");
    case DepartmentItem: return QStringLiteral("Bum");
    case LargeClassItem: return QStringLiteral("Dai");
    case MiddleClassItem: return QStringLiteral("Chu");
    case SmallClassItem: return QStringLiteral("Sho");
    case MakerItem: return QStringLiteral("Mak");
    case UnitItem: return QStringLiteral("Tni");
    default: return {};
    }
}

// A list filled for the entry chosen in the list before it: departments
// for a group, middle classes for a large class, small classes for a
// middle class. -1 for a list of its own.
int Hin_frm::parentItem(int item) {
    switch (item) {
    case DepartmentItem: return GroupItem;
    case MiddleClassItem: return LargeClassItem;
    case SmallClassItem: return MiddleClassItem;
    default: return -1;
    }
}

// A list that offers nothing of itself: empty although its parent, if it
// has one, is chosen (a list waiting for its parent's choice is not).
bool Hin_frm::offersNothing(int item) const {
    // The item must be one that listOfItem knows, as its result is used without a null test. The
    // items in LookupItems and their parents meet this.
    const int parent = parentItem(item);
    return listOfItem(item)->count() == 0 && (parent < 0 || listOfItem(parent)->currentIndex() >= 0);
}

void Hin_frm::tellEmptyListsOnce() {
    // The flag is set and its old value tested in one step, so the notice appears once in the life
    // of this form. It names the tables of the lists that are empty at that moment, not just the
    // one Return was pressed on.
    if (std::exchange(emptyListsTold_, true)) return;
    QStringList tables;
    for (const int item : LookupItems)
        if (offersNothing(item)) tables << lookupTable(item);
    Utility::Alert(products::emptyListsNotice(tables));
}

// The lists with a lookup: its table and parent codes. False for a list
// without one.
bool Hin_frm::listLookup(int item) {
    // The result tells whether the list has a lookup, not whether something was chosen: closing
    // the lookup without a choice still gives true and leaves the list as it was.
    const QString table = lookupTable(item);
    if (table.isEmpty()) return false;
    QString sup1, sup2;
    switch (item) {
    case DepartmentItem: sup1 = QString::number(Utility::SelectedItemData(cbox[0])); break;
    case MiddleClassItem: sup1 = QString::number(Utility::SelectedItemData(cbox[2])); break;
    case SmallClassItem:
        // A small class hangs on two codes, so both the large and the middle class go to the
        // lookup.
        sup1 = QString::number(Utility::SelectedItemData(cbox[2]));
        sup2 = QString::number(Utility::SelectedItemData(cbox[3]));
        break;
    default: break;
    }
    if (const auto chosen = Help_frm::choose(this, session_, table, sup1, sup2, true))
        ChoiceLists::choose(listOfItem(item), qlonglong(Utility::NumVal(*chosen)));
    return true;
}

void Hin_frm::reloadList(int item) {
    QComboBox *list = listOfItem(item);
    // Lists filled for a parent's choice and lists with fixed entries fall to the default and
    // return early, which keeps their current choice. The tables read again here end with nothing
    // chosen.
    switch (item) {
    case GroupItem: options::FillBgrCombo(session_.db(), list); break;
    case LargeClassItem: options::FillDaiCombo(session_.db(), list); break;
    case MakerItem: options::FillMakCombo(session_.db(), list); break;
    case UnitItem:
    case 30: options::FillTniCombo(session_.db(), list); break;
    case 31: options::FillTn1Combo(session_.db(), list); break;
    case 32: options::FillTn2Combo(session_.db(), list); break;
    default: return;
    }
    list->setCurrentIndex(-1);
}

bool Hin_frm::eventFilter(QObject *watched, QEvent *event) {
    // In the confirmation box Return or Enter saves and Up goes back to the last item. Other keys
    // are passed on to the box itself.
    if (watched == lines.RecField && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const int key = dbAccess::TranslateTabKey(ke->key(), ke->modifiers());
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            binder_->Action(mBureaucrat::Command::Register);
            return true;
        }
        if (key == Qt::Key_Up) {
            binder_->moveLastItem();
            return true;
        }
        return false;
    }
    // A stored product counts as being edited once the focus enters a filtered box other than the
    // code. hinMode_ stays "EDIT" throughout; the caption alone changes.
    if (event->type() == QEvent::FocusIn && hinMode_ == QLatin1String("EDIT") && watched != ebox[0])
        setMode(ModeEdit);
    return QWidget::eventFilter(watched, event);
}

// ---- product code -------------------------------------------------------------

// True when the binder is to move on to the next item.
bool Hin_frm::productCodeEntered() {
    using Kind = ProductCodeLookup::Kind;
    // lastHinCode_ goes along so that the lookup can report an unchanged code, for which nothing
    // is read again and entry simply moves on.
    const ProductCodeLookup found = lookUpProductCode(session_.db(), ebox[0]->text(), lastHinCode_);
    switch (found.kind) {
    // These cases end before anything else on the screen is touched. The question about unsaved
    // work comes after them, so a refused code never asks it.
    case Kind::Normalise: runNormalisation(); return false;
    case Kind::Empty: ebox[0]->clear(); return false;
    case Kind::Refused:
        binder_->refuse(CodeItem, found.problem);
        ebox[0]->selectAll();
        return false;
    default: break;
    }
    // Another product in place of the one typed: its work goes only when
    // the operator agrees; kept, the code box names that product again.
    if (found.kind != Kind::Unchanged && !binder_->mayDrop(Dropping::ByClearing)) {
        ebox[0]->setText(lastHinCode_ == QLatin1String("0") ? QString() : lastHinCode_);
        ebox[0]->selectAll();
        return false;
    }
    ebox[0]->setText(found.typed);
    // A code of full length can name its maker. It is tried while no maker is chosen, so that a
    // maker picked by hand is not replaced.
    if (found.typed.size() == CodeLength && Utility::SelectedItemData(cbox[5]) == 0) MakerFromJanCode(found.typed);
    switch (found.kind) {
    case Kind::Unchanged: return true;
    case Kind::Found:
        hinMode_ = QStringLiteral("EDIT");
        showProduct(found.hinCode);
        setMode(ModeView);
        ebox[0]->selectAll();
        // Recorded after showProduct, not before: clearDisplay empties lastHinCode_. The false
        // result keeps the focus on the selected code, so the operator can type the next one over
        // it or press Return again to go on.
        lastHinCode_ = ebox[0]->text();
        return false;
    case Kind::FoundBySize:
        hinMode_ = QStringLiteral("EDIT");
        showProduct(found.hinCode);
        setMode(ModeView);
        lastHinCode_ = ebox[0]->text();
        // The typed code was that of a size. showProduct has put the product's first size on
        // screen, so the size that was found is entered in its box and taken by sizeCodeEntered,
        // which shows it instead.
        ebox[6]->setText(shownCode(found.sizCode));
        sizeCodeEntered();
        return true;
    default: break;
    }
    hinMode_ = QStringLiteral("NEW");
    const QString typed = found.typed;
    // A new product starts from a cleared screen. The clearing can take the typed code and the
    // maker with it, so both are set again below, and lastHinCode_ is recorded after that.
    binder_->clearDisplay();
    // With no stored product on show, deleteRec refuses until one is shown or this one is saved.
    shownHin_.clear();
    ebox[0]->setText(shownCode(typed));
    if (typed.size() == CodeLength) MakerFromJanCode(typed);
    setMode(ModeNew);
    lastHinCode_ = ebox[0]->text();
    binder_->workShown();
    return true;
}

void Hin_frm::showProduct(const QString &hinCode) {
    // An unknown code leaves the screen as it is. Otherwise shownHin_ takes the code as stored,
    // and Display reads the record by it.
    const auto hin = findHin(session_.db(), hinCode);
    if (!hin) return;
    shownHin_ = hin->Code;
    Display();
}

void Hin_frm::Display() {
    const auto found = findHin(session_.db(), shownHin_);
    if (!found) return;
    const HinRecord &h = *found;
    // The record is read before the screen is cleared, so a product that is no longer there leaves
    // the display alone. Clearing can also empty shownHin_, which is why it is set again on the
    // next line.
    binder_->clearDisplay();
    shownHin_ = h.Code;
    ebox[0]->setText(shownCode(h.Code));
    ebox[1]->setText(h.Namae);
    ebox[2]->setText(h.Kana);
    ebox[3]->setText(h.PNamae);
    ebox[4]->setText(h.Ryaku);
    ebox[28]->setText(h.Kata);
    ebox[16]->setText(h.Catalog.trimmed());
    ebox[15]->setText(h.HozonNo.trimmed());
    ebox[5]->setNumber(Currency(h.Point));
    Utility::SelectByItemData(cbox[0], qlonglong(h.BgrCode));
    // The departments must be filled for the group before one can be selected. The classes below
    // follow the same order from large to middle to small, since each filling needs the codes
    // above it.
    options::FillBumCombo(session_.db(), int(h.BgrCode), cbox[1]);
    Utility::SelectByItemData(cbox[1], qlonglong(h.BumCode));
    Utility::SelectByItemData(cbox[2], qlonglong(h.DaiCode));
    options::FillChuCombo(session_.db(), int(h.DaiCode), cbox[3]);
    Utility::SelectByItemData(cbox[3], qlonglong(h.ChuCode));
    options::FillShoCombo(session_.db(), int(h.DaiCode), int(h.ChuCode), cbox[4]);
    Utility::SelectByItemData(cbox[4], qlonglong(h.ShoCode));
    Utility::SelectByItemData(cbox[5], qlonglong(h.MakCode));
    Utility::SelectByItemData(cbox[6], qlonglong(h.Flag));
    Utility::SelectByItemData(cbox[8], qlonglong(h.TniCode));
    Utility::SelectByItemData(cbox[11], qlonglong(h.ZeiFlag));
    Utility::SelectByItemData(cbox[12], qlonglong(h.PFlag));
    Utility::SelectByItemData(cbox[14], qlonglong(h.ZaiFlag));
    // A product stored without a maker gets the one its code names, if it names one. This fills
    // the list on screen; the stored record changes only when the product is saved.
    if (h.MakCode == 0 && ebox[0]->text().size() == CodeLength) MakerFromJanCode(ebox[0]->text());
    const auto sizes = sizesOf(session_.db(), h.Code);
    if (!sizes.isEmpty()) sizDisplay(sizes.first());
    // Comes last, after the first size is shown, so that the values filled in here do not count as
    // work typed by the operator.
    binder_->workShown();
}

void Hin_frm::clearDisplay() {
    // Forgets both the product and the size on show, so the next code is compared with nothing and
    // deleteRec finds no product to delete.
    clearDispSize();
    shownHin_.clear();
    lastHinCode_.clear();
}

void Hin_frm::runNormalisation() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    NormalisationOutcome out;
    try {
        // Each code handed to the callback is shown in the code box as a sign of progress. repaint
        // draws at once, whereas update would wait for the event loop, which does not run
        // meanwhile.
        out = NormaliseCodes(session_.db(), [this](const QString &code) {
            ebox[0]->setText(code);
            ebox[0]->repaint();
        });
    } catch (const db::DbError &e) {
        // A database error becomes an ordinary problem text, so that the wait cursor is taken back
        // before the message appears.
        out.problem = e.description();
    }
    QApplication::restoreOverrideCursor();
    if (!out.problem.isEmpty()) Utility::Alert(out.problem);
}

// ---- size part -----------------------------------------------------------------

// True when the size code box may be left, its code taken: an empty box
// takes nothing.
bool Hin_frm::sizeCodeEntered() {
    const QString typed = completeCheckDigit(ebox[6]->text());
    ebox[6]->setText(typed);
    if (typed.isEmpty()) return true;
    const QString productCode = ebox[0]->text().trimmed();
    if (productCode.size() == CodeLength && Utility::SelectedItemData(cbox[5]) == 0) MakerFromJanCode(productCode);
    // A size belongs to a product, so without a product code the refusal points at the product
    // code box, not at this one.
    if (productCode.isEmpty()) {
        binder_->refuse(CodeItem, Utility::NotEnteredRefusal(binder_->captionOf(CodeItem)));
        return false;
    }
    if (const QString problem = codeProblem(typed); !problem.isEmpty()) {
        binder_->refuse(SizeCodeItem, problem);
        ebox[6]->selectAll();
        return false;
    }
    const QString code = storedCode(typed);
    // Codes are compared in their stored form, so another way of typing the same code counts as
    // the same size. Nothing is read again, and changes typed for that size stay.
    if (code == sizeOnScreen_) return true;
    const auto stored = findSiz(session_.db(), storedCode(productCode), code);
    // Zeros are what an empty code is stored as: no new size takes them.
    if (!stored && code == storedCode(QString())) {
        binder_->refuse(SizeCodeItem, QStringLiteral("%1に０は使えません。").arg(binder_->captionOf(SizeCodeItem)));
        ebox[6]->selectAll();
        return false;
    }
    // A size not saved yet keeps what was typed for it under the code
    // typed: nothing is dropped. Its first code brings the maker's rates
    // where none were typed, and they are no typed work of their own.
    if (!stored && shownSiz_.isEmpty()) {
        const bool first = sizeOnScreen_.isEmpty();
        sizeOnScreen_ = code;
        if (first) {
            const bool typedBefore = binder_->holdsTypedWork();
            ratesFromMakerWhenNone();
            if (!typedBefore) binder_->workShown();
        }
        return true;
    }
    // Another size takes the place of the work typed for the one on screen
    // only when the operator agrees (kept, the size code box names that
    // size again), and what it brings is no typed work (a maker the code
    // names counts as typed only after something was).
    if (!sizeOnScreen_.isEmpty() && !binder_->mayDrop(Dropping::ByClearing, sizeItems())) {
        ebox[6]->setText(shownCode(sizeOnScreen_));
        ebox[6]->selectAll();
        return false;
    }
    // Asked before the size is filled in, since filling changes the answer. If work was typed
    // before, the size items alone are marked as shown and typed product data still counts as
    // unsaved; otherwise the whole screen is marked.
    const bool typedBefore = binder_->holdsTypedWork();
    const auto taken = [&] {
        if (typedBefore) binder_->workShown(sizeItems());
        else binder_->workShown();
    };
    if (stored) {
        sizDisplay(*stored);
        taken();
        ebox[6]->selectAll();
        return true;
    }
    // A new code typed while a stored size is on show starts an empty size. clearDispSize wipes
    // the code box and sizeOnScreen_ too, so both are set again before the maker's rates are
    // brought in.
    clearDispSize();
    ebox[6]->setText(typed);
    sizeOnScreen_ = code;
    ratesFromMakerWhenNone();
    taken();
    return true;
}

QList<int> Hin_frm::sizeItems() const {
    QList<int> items;
    // The size fields are numbered after the size code, so everything above it belongs to the
    // size: items 21 to 45 as bindFields numbers them. A product field added behind them would
    // wrongly be treated as part of the size.
    for (int i = SizeCodeItem + 1; i < binder_->itemCount(); ++i) items << i;
    return items;
}

void Hin_frm::sizDisplay(const SizRecord &s) {
    shownSiz_ = s.Code;
    sizeOnScreen_ = s.Code;
    ebox[6]->setText(shownCode(s.Code));
    ebox[7]->setText(s.Kana);
    ebox[8]->setText(s.Namae);
    ebox[9]->setText(s.Ryaku);
    ebox[10]->setNumber(s.Teika);
    ebox[11]->setNumber(s.ZaikoMin);
    ebox[12]->setNumber(s.ZaikoMax);
    Utility::SelectByItemData(cbox[13], qlonglong(s.Irikata));
    ebox[13]->setNumber(s.Irisu);
    ebox[14]->setNumber(s.Youryo);
    Utility::SelectByItemData(cbox[7], qlonglong(s.TniCode));
    if (ebox[6]->text().trimmed().size() == CodeLength && Utility::SelectedItemData(cbox[5]) == 0)
        MakerFromJanCode(ebox[6]->text().trimmed());
    // Used twice: first for the shelves of the size itself, then for those of the office, if it
    // has its own.
    const auto showShelves = [this](long tn1, long tn2) {
        if (session_.gShelfCodesAsNumbers) {
            ebox[29]->setNumber(Currency(tn1));
            ebox[30]->setNumber(Currency(tn2));
        } else {
            Utility::SelectByItemData(cbox[9], qlonglong(tn1));
            Utility::SelectByItemData(cbox[10], qlonglong(tn2));
        }
    };
    showShelves(s.Tn1Code, s.Tn2Code);
    for (int r = 0; r < Ranks; ++r) {
        rateBox(r)->setNumber(s.Kake[r]);
        priceBox(r)->setNumber(s.Uri[r]);
    }
    ebox[27]->setNumber(s.STanka);
    // A record for the session's office takes precedence over the size's own stock limits and
    // shelves, so it must be applied after them.
    if (const auto office = findSizX(session_.db(), s.HinCode, s.Code, session_.gEigCode)) {
        ebox[11]->setNumber(office->ZaikoMin);
        ebox[12]->setNumber(office->ZaikoMax);
        showShelves(office->Tn1Code, office->Tn2Code);
    }
}

void Hin_frm::clearDispSize() {
    // shownSiz_ names a stored size, while sizeOnScreen_ also holds the code of one not saved yet.
    // An empty shownSiz_ beside a filled sizeOnScreen_ therefore means a new size is being
    // entered.
    shownSiz_.clear();
    sizeOnScreen_.clear();
    for (int i : SizeTextBoxes) ebox[i]->clear();
    // This list goes back to its first entry, or to none if it is empty, while the unit and shelf
    // lists below go back to no choice.
    cbox[13]->setCurrentIndex(cbox[13]->count() > 0 ? 0 : -1);
    for (int i : {7, 9, 10}) cbox[i]->setCurrentIndex(-1);
}

void Hin_frm::MakerFromJanCode(const QString &code) {
    if (const auto maker = makerFromJanCode(session_.db(), code)) Utility::SelectByItemData(cbox[5], qlonglong(*maker));
}

void Hin_frm::ratesFromMakerWhenNone() {
    if (Utility::SelectedItemData(cbox[5]) <= 0) return;
    // One rate other than zero is enough to keep the maker's rates out, so a set already begun is
    // never mixed with them.
    for (int r = 0; r < Ranks; ++r)
        if (!rateBox(r)->number().isZero()) return;
    const auto rates = makerRates(session_.db(), Utility::SelectedItemData(cbox[5]));
    if (!rates) return;
    for (int r = 0; r < Ranks; ++r) rateBox(r)->setNumber((*rates)[r]);
}

bool Hin_frm::setPrice(int rank, const Currency &price) {
    // A price too wide for its mask is reported and the box keeps its value. The false result lets
    // pricesAfterPurchasePrice stop.
    if (!Utility::FitsMask(price, QLatin1String(PriceMask))) {
        Utility::Alert(tooWide("販売価格"));
        return false;
    }
    priceBox(rank)->setNumber(price);
    return true;
}

void Hin_frm::priceFromRate(int rank) {
    // A price already there is kept; zero counts as none. The products:: prefix below is needed,
    // because inside the class the plain name means this method.
    if (!priceBox(rank)->number().isZero()) return;
    bool ok = false;
    const Currency rate = rateBox(rank)->number(&ok);
    if (!ok) return;
    setPrice(rank, products::priceFromRate(rate, ebox[10]->number(), ebox[27]->number(), session_.gReceiptIssue != 0));
}

void Hin_frm::rateFromPrice(int rank) {
    // The reverse of priceFromRate: it fills a rate that is still zero, from the price and the
    // standard retail price. Where no rate can be worked out the box stays as it is.
    if (!rateBox(rank)->number().isZero()) return;
    bool ok = false;
    const Currency price = priceBox(rank)->number(&ok);
    if (!ok) return;
    const auto rate = products::rateFromPrice(price, ebox[10]->number());
    if (!rate) return;
    if (!Utility::FitsMask(*rate, QLatin1String(RateMask))) {
        Utility::Alert(tooWide("販売掛率"));
        return;
    }
    rateBox(rank)->setNumber(*rate);
}

void Hin_frm::pricesAfterPurchasePrice() {
    bool ok = false;
    const Currency stanka = ebox[27]->number(&ok);
    if (!ok) return;
    for (int r = 0; r < Ranks; ++r) {
        const Currency rate = rateBox(r)->number();
        // Just the ranks with a rate above 100 and no price yet are worked out here. A rate of 120
        // beside an empty price is filled, one of 80 or exactly 100 is passed over, and a typed
        // price stays.
        if (rate <= Currency(100) || !priceBox(r)->number().isZero()) continue;
        // Stops at the first price that is too wide, so the operator gets one message instead of
        // one for each remaining rank.
        if (!setPrice(r, products::priceFromRate(rate, ebox[10]->number(), stanka, session_.gReceiptIssue != 0))) return;
    }
}

// ---- save and delete ---------------------------------------------------------------

HinRecord Hin_frm::productOnScreen() const {
    HinRecord h;
    // The code goes into the record in its stored form, not as shown. A field added to this record
    // must be filled here and shown in Display, or saving would lose what was stored in it.
    h.Code = storedCode(ebox[0]->text());
    h.Namae = ebox[1]->text();
    h.Kana = ebox[2]->text();
    h.PNamae = ebox[3]->text();
    h.Ryaku = ebox[4]->text();
    h.BgrCode = Utility::SelectedItemData(cbox[0]);
    h.BumCode = Utility::SelectedItemData(cbox[1]);
    h.DaiCode = Utility::SelectedItemData(cbox[2]);
    h.ChuCode = Utility::SelectedItemData(cbox[3]);
    h.ShoCode = Utility::SelectedItemData(cbox[4]);
    h.MakCode = Utility::SelectedItemData(cbox[5]);
    h.Flag = Utility::SelectedItemData(cbox[6]);
    h.Kata = ebox[28]->text();
    h.TniCode = Utility::SelectedItemData(cbox[8]);
    h.Catalog = ebox[16]->text().trimmed();
    h.HozonNo = ebox[15]->text().trimmed();
    h.ZeiFlag = Utility::SelectedItemData(cbox[11]);
    h.PFlag = Utility::SelectedItemData(cbox[12]);
    h.Point = int(ebox[5]->number().toLong());
    h.ZaiFlag = Utility::SelectedItemData(cbox[14]);
    return h;
}

SizRecord Hin_frm::sizeOnScreen() const {
    SizRecord s;
    s.HinCode = storedCode(ebox[0]->text());
    s.Code = storedCode(ebox[6]->text());
    s.Kana = ebox[7]->text();
    s.Namae = ebox[8]->text();
    s.Ryaku = ebox[9]->text();
    s.Teika = ebox[10]->number();
    s.ZaikoMin = ebox[11]->number();
    s.ZaikoMax = ebox[12]->number();
    s.Irikata = Utility::SelectedItemData(cbox[13]);
    s.Irisu = ebox[13]->number();
    s.Youryo = ebox[14]->number();
    s.TniCode = Utility::SelectedItemData(cbox[7]);
    // Reads the pair of shelf controls that sizDisplay filled; the hidden pair holds nothing of
    // this size.
    if (session_.gShelfCodesAsNumbers) {
        s.Tn1Code = long(ebox[29]->number().toLong());
        s.Tn2Code = long(ebox[30]->number().toLong());
    } else {
        s.Tn1Code = Utility::SelectedItemData(cbox[9]);
        s.Tn2Code = Utility::SelectedItemData(cbox[10]);
    }
    for (int r = 0; r < Ranks; ++r) {
        s.Kake[r] = rateBox(r)->number();
        s.Uri[r] = priceBox(r)->number();
    }
    s.STanka = ebox[27]->number();
    return s;
}

bool Hin_frm::checkEntries() {
    // These are positions in ebox, not item numbers, so the refusal translates them: box 6 is the
    // size code item. Both codes are tested before saveProblem sees the records built from them.
    for (int box : {0, 6}) {
        const QString problem = codeProblem(ebox[box]->text());
        if (!problem.isEmpty()) {
            binder_->refuse(box == 0 ? CodeItem : SizeCodeItem, problem);
            return false;
        }
    }
    const QString problem = saveProblem(session_.db(), productOnScreen(), sizeOnScreen());
    if (!problem.isEmpty()) {
        binder_->refuse(SizeCodeItem, problem);
        return false;
    }
    return true;
}

bool Hin_frm::Register(const QString &) {
    // Kept before the save because clearDispSize empties the box, and the next size code is worked
    // out from it.
    const QString sizeCodeBefore = ebox[6]->text();
    try {
        saveProduct(session_.db(), productOnScreen(), sizeOnScreen(), session_.gEigCode);
    } catch (const db::DbError &e) {
        // After a database error the screen is left untouched, so the entries are still there for
        // another try.
        Utility::Alert(e.description());
        return false;
    }
    // The product now exists and stays on screen, ready for its next size. The proposed code is
    // not in sizeOnScreen_ yet, so leaving its box takes it as newly typed.
    shownHin_ = storedCode(ebox[0]->text());
    clearDispSize();
    ebox[6]->setText(nextSizeCode(sizeCodeBefore));
    binder_->focusItem(SizeCodeItem);
    ebox[6]->selectAll();
    return true;
}

bool Hin_frm::deleteRec() {
    // Only the product and the size on show go: a code typed over them
    // and not looked up, or a size code proposed after a save, names
    // nothing to delete.
    const QString hinCode = storedCode(ebox[0]->text());
    const QString sizCode = storedCode(ebox[6]->text());
    const bool productShown = !shownHin_.isEmpty() && hinCode == shownHin_;
    // With no stored size on show, deletion goes on only for a product that has no sizes.
    // Otherwise the code in the box must match the size shown: if 1 is on show and 2 is typed over
    // it, nothing is deleted.
    const bool sizeShown = shownSiz_.isEmpty() ? sizesOf(session_.db(), hinCode).isEmpty() : sizCode == shownSiz_;
    if (!productShown || !sizeShown) {
        Utility::Alert(NothingShownMessage);
        return false;
    }
    // Checked before the question, so the operator is not asked to confirm a deletion that would
    // be refused anyway.
    DeleteCheck check = checkDelete(session_.db(), hinCode, sizCode);
    if (const QString refusal = refusalMessage(check); !refusal.isEmpty()) {
        Utility::Alert(refusal);
        return false;
    }
    if (!Utility::ConfirmRisky(QStringLiteral("この商品を削除しますか？"), QStringLiteral("はい"), QStringLiteral("いいえ")))
        return false;
    try {
        // The deletion returns a check of its own, which is tested again below, since the data may
        // have changed while the question was open.
        check = deleteShownSize(session_.db(), hinCode, sizCode);
    } catch (const db::DbError &e) {
        Utility::Alert(e.description());
        return false;
    }
    if (const QString refusal = refusalMessage(check); !refusal.isEmpty()) {
        Utility::Alert(refusal);
        return false;
    }
    // Back to the value for no product, so that typing the deleted code again is not taken for an
    // unchanged one.
    lastHinCode_ = QStringLiteral("0");
    return true;
}

namespace {
// The menu title "商品" and the lookup's "新規登録" on products open it.
const bool hinRegistered =
    ScreenRegistry::add(QStringLiteral("Hin_frm"), [](const ScreenOpening &o) { return new Hin_frm(o); });
}  // namespace

}  // namespace zv
