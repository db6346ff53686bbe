/*
 * Takes a maker code, lists that maker's sizes with their prices and prints the same maker's list.
 * The code passes through takeMaker, which checks it and shows the name; refresh then loads the
 * rows and notes which maker and name they belong to. PrintPriceList works from that note, so it
 * needs a refresh first and turns away a box that has changed since. Keys arrive through
 * eventFilter, and the enabled state of the rank and company buttons is itself the store of the
 * print options.
 */
#include "prices/PriceList_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/GridClipboard.h"
#include "foundation/Help_frm.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/TypedCode.h"
#include "foundation/Values.h"
#include "prices/MakerPriceList.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace zv {

using namespace prices;

namespace {

const QString MakerPriceListName = print::PrintCatalogue::listed(QStringLiteral("メーカー価格表"));

// The initialiser runs while the program loads, so the screen can be opened by its name without a
// call to this code. The variable itself is not read.
const bool priceListRegistered =
    ScreenRegistry::add(QStringLiteral("PriceList_frm"), [](const ScreenOpening &o) { return new PriceList_frm(o); });

}  // namespace

PriceList_frm::PriceList_frm(const ScreenOpening &opening)
    : PriceWindow(opening.session), rows_(new RowListModel<MakerPriceRow>(makerPriceColumns(), this)) {
    setObjectName(QStringLiteral("PriceList_frm"));
    setWindowTitle(QStringLiteral("商品別価格表"));
    styledLabel(this, QStringLiteral("商品別価格表"), TwipsRect(240, 360, 4000, 480), LabelStyle::Title);
    styledLabel(this, QStringLiteral("メーカー"), TwipsRect(240, 960, 1200, 330));
    ebox = new QLineEdit(this);
    ebox->setObjectName(QStringLiteral("ebox"));
    ebox->setGeometry(TwipsRect(1500, 960, 900, 330));
    ebox->installEventFilter(this);
    FigureBox::declare(ebox, QStringLiteral("メーカー"));
    dMakNamae = new QLabel(this);
    dMakNamae->setObjectName(QStringLiteral("dMakNamae"));
    dMakNamae->setAlignment(Qt::AlignCenter);
    dMakNamae->setGeometry(TwipsRect(2460, 960, 3600, 330));
    Action = new QPushButton(QStringLiteral("最新の情報に更新する"), this);
    Action->setObjectName(QStringLiteral("Action"));
    Action->setGeometry(TwipsRect(6240, 900, 3000, 420));
    connect(Action, &QPushButton::clicked, this, [this] { refresh(); });
    List = makeListView(this, session_.gScreenScale, rows_);
    List->setGeometry(TwipsRect(240, 1440, 11400, 4200));
    ListRoad::lay(Action, List);
    message = new QLabel(QStringLiteral("ファンクションキーで、表示する項目を決定します。"), this);
    message->setObjectName(QStringLiteral("message"));
    message->setGeometry(TwipsRect(240, 5760, 11400, 300));
    const QString ranks[] = {QStringLiteral("Ａ ランク F1"), QStringLiteral("Ｂ ランク F2"), QStringLiteral("Ｃ ランク F3"),
                             QStringLiteral("Ｄ ランク F4"), QStringLiteral("Ｅ ランク F5")};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(ranks[i], this);
        b->setObjectName(QStringLiteral("Rank%1").arg(i));
        // Qt moves the focus away from a button that is disabled. As these buttons are disabled
        // and enabled as switches, they never take the focus, and the keys keep going to the box
        // or the list.
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(TwipsRect(240 + i * 1320, 6180, 1260, 420));
        Rank << b;
    }
    SetTor = new QPushButton(QStringLiteral("客先用 F8"), this);
    SetTor->setObjectName(QStringLiteral("SetTor"));
    SetTor->setFocusPolicy(Qt::NoFocus);
    SetTor->setGeometry(TwipsRect(6900, 6180, 1260, 420));
    // The buttons name the keys; they have no action of their own.
    for (const QString &caption : {QStringLiteral("一覧F6"), QStringLiteral("印刷 F9")}) {
        auto *b = new QPushButton(caption, this);
        b->setFocusPolicy(Qt::NoFocus);
        // The count of buttons already in Command gives the place: the first stands at 8280, the
        // second at 8280 + 1680 = 9960.
        b->setGeometry(TwipsRect(8280 + int(Command.size()) * 1680, 6180, 1560, 420));
        Command << b;
    }
    Utility::AddGridEditMenu(this, List);
    resize(Twips(11880), Twips(6840));
}

// The maker box as Enter takes it: the maker's name beside it, every
// maker for an empty box, and a code no maker carries refused there.
bool PriceList_frm::takeMaker() {
    const std::optional<long> typed = FigureBox::takeWhole(ebox);
    if (!typed) return false;
    const long code = *typed;
    const QString name = Utility::NameByCode(session_.db(), QStringLiteral("Mak"), code).toString();
    const bool unknown = name == QLatin1String("NoMatch");
    // The name is replaced before the refusal, so the name of the maker typed earlier does not
    // stay beside an unknown code. Code 0 also passes when it has no name, and the label is then
    // blank.
    dMakNamae->setText(unknown ? QString() : name);
    if (unknown && code != 0) {
        Utility::RefuseBox(ebox, TypedCode::unknownCodeMessage(QStringLiteral("「メーカー」"), code, QStringLiteral("Mak")));
        return false;
    }
    return true;
}

// The list of the maker typed, taken as Enter takes it (a maker typed and
// the list asked for at once never lists under another maker's name).
void PriceList_frm::refresh() {
    if (!takeMaker()) return;
    // These notes are taken after takeMaker has accepted the box and describe the rows loaded
    // below. Later typing changes the box but not them, which is how PrintPriceList can tell the
    // two apart.
    listMaker_ = FigureBox::readWhole(ebox).value_or(0);
    listMakerName_ = dMakNamae->text();
    rows_->setRows(makerPriceRows(session_.db(), listMaker_));
    listBuilt_ = true;
    List->setFocus();
}

void PriceList_frm::PrintPriceList() {
    if (!listBuilt_) return;
    // Another maker typed over the listed one is refused in its box.
    if (FigureBox::readWhole(ebox) != listMaker_) {
        Utility::RefuseBox(ebox, QStringLiteral("「メーカー」が一覧のメーカーと違います。\n"
                                                "「最新の情報に更新する」で一覧を作り直してください。"));
        return;
    }
    MakerPrintChoice choice{listMaker_, listMakerName_};
    // Rank, the keys F1 to F5 and choice.ranks share one index. After one press of F2, Rank[1] is
    // disabled and ranks[1] is false, so rank B is switched off for the print.
    for (int i = 0; i < 5; ++i) choice.ranks[size_t(i)] = Rank[i]->isEnabled();
    choice.companyBlock = SetTor->isEnabled();
    // The rows are read afresh, not taken from the list on screen. If none are left for the maker,
    // the method ends before the printer dialog opens.
    if (makerPriceRows(session_.db(), listMaker_).isEmpty()) return;
    Prt_frm printer(this, MakerPriceListName, makerListPaper());
    printer.exec();
    if (!printer.Flag) return;
    PrintJobState job(PrintOptions::of(session_));
    // An exception must not travel out of a Qt event handler, and this method is called from one.
    // Errors in preparing or printing are therefore reported here.
    try {
        if (prepareMakerPriceList(job, session_.db(), choice)) PB::PrintDocument(job);
    } catch (const std::exception &e) {
        PB::ReportError(e);
    }
}

// Returning true ends the key here, false hands it on to the watched widget. Escape is tested
// first, so it closes the window from the maker box as well.
bool PriceList_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return PriceWindow::eventFilter(watched, event);
    const auto *ke = static_cast<QKeyEvent *>(event);
    const int key = dbAccess::TranslateTabKey(ke->key(), ke->modifiers());
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == ebox) {
        if (key == Qt::Key_F6) {
            const auto chosen = Help_frm::choose(this, session_, QStringLiteral("Mak"));
            if (!chosen) return true;
            ebox->setText(*chosen);
        } else if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            // In the maker box all other keys go on to the line edit. The switches F1 to F5 and F8
            // and the print key F9 further down therefore work when another widget is watched.
            return false;
        }
        // A code chosen with F6 comes through here like one confirmed with Enter, so both get the
        // same check and the same name beside the box.
        if (takeMaker()) Action->setFocus();
        return true;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F5) {
        // Qt numbers the function keys consecutively: F3 minus F1 is 2, which is Rank[2], rank C.
        QPushButton *b = Rank[key - Qt::Key_F1];
        b->setEnabled(!b->isEnabled());
        return true;
    }
    switch (key) {
    case Qt::Key_F8: SetTor->setEnabled(!SetTor->isEnabled()); return true;
    case Qt::Key_F9: PrintPriceList(); return true;
    case Qt::Key_Up:
        // Up leaves the list from row 0, or when no row is current (row -1). From a lower row,
        // false lets the list move its own cursor.
        if (watched != List || List->currentIndex().row() > 0) return false;
        Utility::FocusSelectAll(ebox);
        return true;
    default: return PriceWindow::eventFilter(watched, event);
    }
}

}  // namespace zv
