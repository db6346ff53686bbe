/*
 * Builds the window for assigning counterpart codes to products and turns its keys, clicks and
 * buttons into calls on the sheet, which holds the rows and does the database work. After the
 * sheet has changed, fillGrid copies its rows into the grid's model, so the grid never holds state
 * of its own. Keys from the fields pass through eventFilter and reportedFieldKey to fieldKey,
 * which opens the lookups, checks the product and moves the focus along the entry order. Leaving a
 * field matters too: it empties the work table or fills a dependent list. Marks not yet saved are
 * asked about before closing, clearing or listing anew.
 */
#include "masters/products/AiteCode_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/ChoiceLists.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/Help_frm.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/Lookups.h"
#include "foundation/ResizeFollower.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "masters/products/AiteList_frm.h"
#include "masters/products/HinFnd_frm.h"
#include "masters/products/ProductRefusals.h"
#include "foundation/ScreenCaption.h"
#include "shell/DispatchRegistry.h"

#include <QComboBox>
#include <QHeaderView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <QTableView>

namespace zv {

namespace {

// Initialising this constant registers the screen under its name, so nothing else here has to call
// it.
const bool aiteCodeRegistered =
    ScreenRegistry::add(QStringLiteral("AiteCode_frm"), [](const ScreenOpening &o) { return new AiteCode_frm(o); });

// Indexed like cbox: the lookup for cbox[i] opens with ComboKinds[i], so the two orders must stay
// the same.
const char *const ComboKinds[] = {"Bgr", "Bum", "Dai", "Chu", "Sho"};

// No mark gives an empty cell.
QString markText(products::AiteMark m) {
    switch (m) {
    case products::AiteMark::Add: return QStringLiteral("○");
    case products::AiteMark::Remove: return QStringLiteral("×");
    default: return {};
    }
}

QString stateText(products::AiteState s) {
    switch (s) {
    case products::AiteState::Registered: return QStringLiteral("済");
    case products::AiteState::Elsewhere: return QStringLiteral("別済");
    default: return {};
    }
}

// The grid's columns, in AiteCode_frm::Column's order; the sortable
// headings are light cyan, a product registered under another code shows
// its state in red.
QVector<ListColumn<products::AiteRow>> aiteColumns() {
    using Row = products::AiteRow;
    // Only the two columns whose headings List_Click answers get this colour.
    const QColor sortable(0, 255, 255);
    return {{.heading = QStringLiteral("ﾁｪｯｸ"), .width = 400, .text = [](const Row &r) { return markText(r.mark); },
             .alignment = Qt::AlignCenter},
            {.heading = QStringLiteral("商品ｺｰﾄﾞ"), .width = 1200, .text = [](const Row &r) { return r.hinCode; },
             .headingBackground = sortable, .whole = true},
            {.heading = QStringLiteral("商品名"), .width = 3000, .text = [](const Row &r) { return r.namae; }},
            {.heading = QStringLiteral("登録"),
             .width = 400,
             .text = [](const Row &r) { return stateText(r.state); },
             .alignment = Qt::AlignCenter,
             .background = [](const Row &r) {
                 // Without a value the cell gets no background of its own.
                 return r.state == products::AiteState::Elsewhere ? std::optional<QColor>(QColor(255, 0, 0)) : std::nullopt;
             }},
            {.heading = QStringLiteral("相手ｺｰﾄﾞ"), .width = 1200, .text = [](const Row &r) { return r.aiteCode; },
             .headingBackground = sortable, .whole = true},
            {.heading = QStringLiteral("hinaite"), .width = 1, .text = [](const Row &r) { return r.hinAiteKey(); }},
            {.heading = QStringLiteral("aitehin"), .width = 1, .text = [](const Row &r) { return r.aiteHinKey(); }}};
}

}  // namespace

// The sheet is made from the session's database, and the grid's model belongs to this window. The
// fields come first, then the grid and the buttons, and last the first clearing, which needs all
// of them in place.
AiteCode_frm::AiteCode_frm(const ScreenOpening &opening)
    : session_(opening.session), sheet_(session_.db()),
      rows_(new RowListModel<products::AiteRow>(aiteColumns(), this)) {
    setObjectName(QStringLiteral("AiteCode_frm"));
    setWindowTitle(QStringLiteral("相手先ｺｰﾄﾞ"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    auto *title = screenCaption(this, QStringLiteral("相手先コード"), TwipsRect(240, 120, 6600, 480));
    title->setStyleSheet(QStringLiteral("color: white; background: teal;"));
    title->setFont(Fonts::PGothic(14));

    // The fields in entry order.
    const QString labels[] = {QStringLiteral("相手先ｺｰﾄﾞ"), QStringLiteral("部門ｸﾞﾙｰﾌﾟ"), QStringLiteral("部門"),
                              QStringLiteral("大分類"), QStringLiteral("中分類"), QStringLiteral("小分類"),
                              QStringLiteral("商品ｺｰﾄﾞ")};
    QVector<QWidget *> order;
    // Rows 0 and 6 are text boxes and rows 1 to 5 are lists, so ebox[0] is the counterpart code,
    // ebox[1] the product code, and cbox[i] sits in row i + 1. Each row is 390 lower than the one
    // before: the product code is at 780 + 6 * 390 = 3120.
    for (int i = 0; i < 7; ++i) {
        const int top = 780 + i * 390;
        screenCaption(this, labels[i], TwipsRect(240, top, 1500, 330));
        QWidget *w = nullptr;
        if (i == 0 || i == 6) {
            auto *box = new QLineEdit(this);
            box->setFont(Fonts::PGothic(11.25));
            box->setAttribute(Qt::WA_InputMethodEnabled, false);
            box->setObjectName(QStringLiteral("ebox%1").arg(ebox.size()));
            ebox << box;
            w = box;
        } else {
            auto *combo = new QComboBox(this);
            combo->setObjectName(QStringLiteral("cbox%1").arg(cbox.size()));
            // Enter in a list takes the same road as Return in a text box, including the report of
            // a database error.
            ListBoxKeys::onEnter(combo, [this, combo] { reportedFieldKey(combo, Qt::Key_Return); });
            cbox << combo;
            w = combo;
        }
        w->setGeometry(TwipsRect(1800, top, 2400, 330));
        // This is how the window sees the fields' keys and their loss of focus; a field without it
        // would neither answer F6 nor empty the work table or fill the list below it.
        w->installEventFilter(this);
        order << w;
    }
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    // Stands beside the product code, in row 6, and shows the name once the code has been found.
    sHinNamae = new QLabel(this);
    sHinNamae->setObjectName(QStringLiteral("sHinNamae"));
    sHinNamae->setGeometry(TwipsRect(4320, 780 + 6 * 390, 3000, 330));

    List = makeListView(this, session_.gScreenScale, rows_);
    List->setGeometry(TwipsRect(240, 3660, 7200, 4200));
    // These two columns carry only sort keys; they stay in the model but are not shown.
    List->setColumnHidden(ColHinAite, true);
    List->setColumnHidden(ColAiteHin, true);
    // Grid rows are passed counting from 1, because row 0 stands for the heading in List_Click.
    connect(List, &QTableView::clicked, this, [this](const QModelIndex &cell) { List_Click(cell.row() + 1, cell.column()); });
    connect(List->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { List_Click(0, column); });

    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    message->setGeometry(TwipsRect(240, 7920, 7200, 330));

    const QString captions[] = {QStringLiteral("データ表示"), QStringLiteral("メニューに戻る(Esc)"),
                                QStringLiteral("画面ｸﾘｱ(F1)"), QStringLiteral("保存(F10)"),
                                QStringLiteral("一覧(F6)"), QStringLiteral("商品追加"),
                                QStringLiteral("ﾁｪｯｸ全消"), QStringLiteral("ﾁｪｯｸ全")};
    for (int i = 0; i < 8; ++i) {
        auto *b = new QPushButton(captions[i], this);
        b->setObjectName(QStringLiteral("Command%1").arg(i));
        // Clicking a button without focus leaves the cursor in its field, so no focus-out follows
        // that would empty the work table. Only the add button takes the focus, because Return in
        // the product code moves there.
        b->setFocusPolicy(i == 5 ? Qt::StrongFocus : Qt::NoFocus);
        Command << b;
    }
    // The list is filled by 商品追加, the last control the keys reach.
    ListRoad::lay(Command[5], List);
    // Beside the fields: show, add, check all, clear marks; along the bottom
    // the screen's own buttons.
    Command[0]->setGeometry(TwipsRect(4320, 780, 1500, 420));
    Command[5]->setGeometry(TwipsRect(4320, 780 + 5 * 390, 1500, 420));
    Command[7]->setGeometry(TwipsRect(5940, 780 + 5 * 390, 1500, 420));
    Command[6]->setGeometry(TwipsRect(5940, 780 + 4 * 390, 1500, 420));
    // The first, back to the menu, wide enough for its text; the others share the rest.
    const int bottomOrder[] = {1, 2, 4, 3};
    // The widths fill the grid's breadth: the buttons start at 240, 2340, 4060 and 5780, and the
    // last ends at 5780 + 1660 = 7440, where the grid ends as well.
    for (int i = 0, left = 240; i < 4; ++i) {
        const int width = i == 0 ? 2040 : 1660;
        Command[bottomOrder[i]]->setGeometry(TwipsRect(left, 8400, width, 420));
        left += width + 60;
    }
    connect(Command[0], &QPushButton::clicked, this, &AiteCode_frm::ShowRegistered);
    connect(Command[1], &QPushButton::clicked, this, &QWidget::close);
    connect(Command[2], &QPushButton::clicked, this, &AiteCode_frm::ClearScreen);
    connect(Command[3], &QPushButton::clicked, this, &AiteCode_frm::SaveMarks);
    connect(Command[5], &QPushButton::clicked, this, &AiteCode_frm::AddProducts);
    // Clears the marks alone; the rows stay listed.
    connect(Command[6], &QPushButton::clicked, this, [this] {
        sheet_.uncheckAll();
        fillGrid();
    });
    connect(Command[7], &QPushButton::clicked, this, [this] {
        sheet_.checkAll();
        fillGrid();
    });
    resize(Twips(7680), Twips(9120));
    new ResizeFollower(this);

    // Only the two lists that depend on no other are filled here. The others wait until the list
    // above them is left, see fillDependent.
    options::FillBgrCombo(session_.db(), cbox[0]);
    options::FillDaiCombo(session_.db(), cbox[2]);
    // Comes after the filling, so that no entry is left chosen and the filter starts out open. The
    // new sheet has no marks, so no question is asked.
    ClearScreen();
}

// Has to follow each change of the sheet, since the model does not watch it.
void AiteCode_frm::fillGrid() { rows_->setRows(sheet_.rows()); }

// The question appears only when there are marks to lose; without marks the answer is yes at once.
bool AiteCode_frm::mayDropMarks(Dropping how) {
    return !sheet_.hasMarks() || AgreesToDrop(QStringLiteral("入力した内容"), how);
}

// The Escape key and the menu button both call close(), so they meet this question as well.
// Ignoring the event keeps the window open.
void AiteCode_frm::closeEvent(QCloseEvent *event) {
    if (!mayDropMarks(Dropping::ByClosing)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void AiteCode_frm::progress(int i, int n) {
    message->setText(QStringLiteral("%1 / %2").arg(i).arg(n));
    // Painted at once, because the loop reading the rows does not return to the event loop, and an
    // ordinary update would show only after the last row.
    message->repaint();
}

products::ProductFilter AiteCode_frm::filter() const {
    // A list without a choice does not narrow.
    const auto chosen = [this](int i) -> std::optional<long> {
        // Index -1 means nothing is chosen; the field of the filter then stays without a value
        // instead of taking a number from an empty selection.
        if (cbox[i]->currentIndex() < 0) return std::nullopt;
        return Utility::SelectedItemData(cbox[i]);
    };
    products::ProductFilter f;
    f.BgrCode = chosen(0);
    f.BumCode = chosen(1);
    f.DaiCode = chosen(2);
    f.ChuCode = chosen(3);
    f.ShoCode = chosen(4);
    return f;
}

// Replaces the rows, so marks are asked about first. After a database error the grid is still
// filled again, to agree with whatever rows the sheet then holds.
void AiteCode_frm::ShowRegistered() {
    if (!mayDropMarks(Dropping::ByClearing)) return;
    try {
        sheet_.showRegistered(ebox[0]->text(), [this](int i, int n) { progress(i, n); });
    } catch (const db::DbError &e) {
        Utility::Alert(QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description()));
    }
    fillGrid();
}

void AiteCode_frm::AddProducts() {
    try {
        const auto added =
            sheet_.addProducts(ebox[0]->text(), ebox[1]->text(), filter(), [this](int i, int n) { progress(i, n); });
        // A refusal leaves the sheet's rows as they were, so the grid needs no refill.
        if (!added.added) {
            Utility::Alert(added.message);
            return;
        }
        // When only a product was entered, this puts the code found through it into the field,
        // where saveMarks will look for the target of moved rows.
        ebox[0]->setText(added.code);
    } catch (const db::DbError &e) {
        Utility::Alert(QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description()));
    }
    fillGrid();
}

// An empty list has nothing to save and is passed over without a message. The sheet reports a
// missing code as a text, while a failing database arrives as an exception; in both cases the
// marks remain.
void AiteCode_frm::SaveMarks() {
    if (sheet_.rows().isEmpty()) return;
    try {
        const QString refused = sheet_.saveMarks(ebox[0]->text());
        if (!refused.isEmpty()) Utility::Alert(refused);
    } catch (const db::DbError &e) {
        // Nothing was written: the marks stay for another try.
        Utility::Alert(QStringLiteral("保存できませんでした。\n%1").arg(e.description()));
    }
    fillGrid();
}

// Also serves as the first setting up of the screen. If the user declines to drop the marks,
// nothing is changed. The lists keep their entries and lose only their choice.
void AiteCode_frm::ClearScreen() {
    if (!mayDropMarks(Dropping::ByClearing)) return;
    ebox[0]->clear();
    ebox[1]->clear();
    sHinNamae->clear();
    message->clear();
    for (QComboBox *c : std::as_const(cbox)) c->setCurrentIndex(-1);
    sheet_.clear();
    fillGrid();
    // The cursor is now in the code field, and leaving that field is what empties the work table.
    Utility::FocusSelectAll(ebox[0]);
}

// Row 0 is the heading, where only the two code columns sort; below it, only the mark column
// reacts. Grid row 1 is the sheet's row 0, hence the subtraction. Other clicks return before the
// grid is filled again.
void AiteCode_frm::List_Click(int row, int column) {
    if (sheet_.rows().isEmpty()) return;
    if (row == 0) {
        if (column == ColHin) sheet_.sortByHinCode();
        else if (column == ColAite) sheet_.sortByAiteCode();
        else return;
    } else if (column == ColCheck) {
        sheet_.clickMark(row - 1);
    } else {
        return;
    }
    fillGrid();
}

// Passes the choices above as narrowing: list 1 depends on list 0, list 3 on list 2, and list 4 on
// both 2 and 3. Lists 0 and 2 are looked up without any. Closing the lookup without a choice
// leaves the list as it is.
void AiteCode_frm::comboLookup(int index) {
    const auto parent = [this](int i) { return QString::number(Utility::SelectedItemData(cbox[i])); };
    QString sup1, sup2;
    if (index == 1) sup1 = parent(0);
    if (index == 3) sup1 = parent(2);
    if (index == 4) sup1 = parent(2), sup2 = parent(3);
    if (const auto chosen = Help_frm::choose(this, session_, QString::fromLatin1(ComboKinds[index]), sup1, sup2, true))
        ChoiceLists::choose(cbox[index], qlonglong(Utility::NumVal(*chosen)));
}

// Called when a list loses the focus. Lists 0, 2 and 3 have one below them; for 1 and 4 nothing
// happens.
void AiteCode_frm::fillDependent(int index) {
    // A list that has a selection already is left as it is.
    if (index == 0 && cbox[1]->currentIndex() < 0)
        options::FillBumCombo(session_.db(), int(Utility::SelectedItemData(cbox[0])), cbox[1]);
    if (index == 2 && cbox[3]->currentIndex() < 0)
        options::FillChuCombo(session_.db(), int(Utility::SelectedItemData(cbox[2])), cbox[3]);
    if (index == 3 && cbox[4]->currentIndex() < 0)
        options::FillShoCombo(session_.db(), int(Utility::SelectedItemData(cbox[2])), int(Utility::SelectedItemData(cbox[3])),
                              cbox[4]);
}

// Returns true when the key has been dealt with, so that the field itself does not see it; all
// other keys return false and are handled by the field as usual.
bool AiteCode_frm::fieldKey(QWidget *field, int key) {
    // The cast pointer is only compared with those in cbox, never used as a list, so a text box
    // simply gives -1.
    const int comboIndex = int(cbox.indexOf(static_cast<QComboBox *>(field)));
    // The grid and the buttons answer the window's own keys only.
    const bool box = comboIndex >= 0 || ebox.contains(qobject_cast<QLineEdit *>(field));
    if (!box && key != Qt::Key_Escape && key != Qt::Key_F1 && key != Qt::Key_F10) return false;
    switch (key) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_F1: ClearScreen(); return true;
    case Qt::Key_F10: SaveMarks(); return true;
    case Qt::Key_F6:
        if (field == ebox[0]) {
            AiteList_frm list(this);
            list.init(session_);
            list.exec();
            // Closing the list without a pick ends the key here, and the field keeps its text.
            if (!list.receiveFlg) return true;
            ebox[0]->setText(list.receiveValue);
        } else if (field == ebox[1]) {
            const auto chosen = HinFnd_frm::chooseProduct(this, session_);
            if (!chosen) return true;
            ebox[1]->setText(*chosen);
        } else {
            comboLookup(comboIndex);
            return true;
        }
        // A picked code is treated as if typed and confirmed: a product is looked up and named,
        // and the focus moves on. The five lists returned above and keep the focus.
        return fieldKey(field, Qt::Key_Return);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (field == ebox[1]) {
            QString code = ebox[1]->text();
            const QString name = options::HinNamae(session_.db(), code);
            // An empty name counts as not found. The box then keeps the focus road closed: the add
            // button is not reached, and the refusal differs for a blank code and an unknown one.
            if (name.isEmpty()) {
                // Said in its box, the code kept selected to be typed over.
                sHinNamae->clear();
                const QString caption = QStringLiteral("「商品ｺｰﾄﾞ」");
                Utility::RefuseBox(ebox[1], code.trimmed().isEmpty() ? Utility::NotEnteredRefusal(caption)
                                                                     : products::unknownProductRefusal(caption, code));
                return true;
            }
            sHinNamae->setText(name);
            Command[5]->setFocus();
            return true;
        }
        if (field == ebox[0]) {
            cbox[0]->setFocus();
        } else if (comboIndex < 4) {
            // Both text boxes have been handled by now, so the index is 0 to 4: the first four
            // lists go on to the next one, and the last goes to the product code.
            cbox[comboIndex + 1]->setFocus();
        } else {
            Utility::FocusSelectAll(ebox[1]);
        }
        return true;
    default: return false;
    }
}

// Keys arrive inside Qt's event handling, through which exceptions must not pass, so a database
// error ends here as a message. The key counts as handled.
bool AiteCode_frm::reportedFieldKey(QWidget *field, int key) {
    try {
        return fieldKey(field, key);
    } catch (const db::DbError &e) {
        Utility::Alert(QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description()));
        return true;
    }
}

bool AiteCode_frm::eventFilter(QObject *watched, QEvent *event) {
    auto *field = qobject_cast<QWidget *>(watched);
    // The result decides the key's fate: true stops it here, false lets the field take it.
    if (event->type() == QEvent::KeyPress) return reportedFieldKey(field, static_cast<QKeyEvent *>(event)->key());
    if (event->type() == QEvent::FocusOut) {
        // Candidates were gathered for the code being left, so the next addition begins with an
        // empty work table. The rows already on the grid are not touched.
        if (field == ebox[0]) sheet_.clearWork();
        const int comboIndex = int(cbox.indexOf(static_cast<QComboBox *>(field)));
        if (comboIndex >= 0) fillDependent(comboIndex);
    }
    // The loss of focus is only observed and goes on to the field, which needs it for its own
    // drawing and editing state.
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv
