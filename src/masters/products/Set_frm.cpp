/*
 * Edits the component list of one product size in a fixed grid, and looks up every typed code
 * before it is used. The two code boxes belong to the binder, which calls back through
 * formKeyDown, itemLeaving, checkEntries, Register and Display, while the grid boxes send their
 * keys through eventFilter to gridKey. takeProduct and takeSize validate the codes, and showSet
 * loads the rows. shown_ remembers which set the grid belongs to, so it has to change together
 * with the grid contents. Lookup helpers return a null text for a refused code, and callers stop
 * on that.
 */
#include "masters/products/Set_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/Fonts.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/ResizeFollower.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/UnsavedWork.h"
#include "foundation/Values.h"
#include "masters/products/HinFnd_frm.h"
#include "masters/products/ProductCode.h"
#include "masters/products/ProductRefusals.h"
#include "foundation/ScreenCaption.h"
#include "shell/DispatchRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv {

namespace {

// Registration is the side effect of initialising this constant, so the factory is added during
// static initialisation, before any screen is asked for by name.
const bool setRegistered =
    ScreenRegistry::add(QStringLiteral("Set_frm"), [](const ScreenOpening &o) { return new Set_frm(o); });

const QString NoMatch = QStringLiteral("NoMatch");

}  // namespace

// The kind only chooses the heading and the name of the component column. Loading, checking and
// saving run the same way for both.
Set_frm::Set_frm(const ScreenOpening &opening) : session_(opening.session) {
    const bool set = opening.kind == QLatin1String("Set");
    setObjectName(QStringLiteral("Set_frm"));
    setWindowTitle(QStringLiteral("セット商品"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    Title = screenCaption(this, set ? QStringLiteral("セット商品マスター登録") : QStringLiteral("部材マスター登録"),
                    TwipsRect(240, 120, 6000, 480));
    Title->setObjectName(QStringLiteral("Title"));
    Title->setStyleSheet(QStringLiteral("color: white; background: teal;"));
    Title->setFont(Fonts::PGothic(14));
    mode = new QLabel(QStringLiteral("参照"), this);
    mode->setObjectName(QStringLiteral("mode"));
    mode->setAlignment(Qt::AlignCenter);
    mode->setStyleSheet(QStringLiteral("background: yellow;"));
    mode->setGeometry(TwipsRect(8400, 120, 1200, 480));

    const QString captions[] = {QStringLiteral("商品コード"), QStringLiteral("サイズコード")};
    // The index doubles as the binder's item number: 0 is the product code, 1 the size code. Each
    // box sits 420 twips below the one before, so they land at 780 and 1200, level with HinLabel
    // and SizLabel below.
    for (int i = 0; i < 2; ++i) {
        screenCaption(this, captions[i], TwipsRect(240, 780 + i * 420, 1500, 330));
        auto *box = new TextBox(this);
        box->setObjectName(QStringLiteral("ebox%1").arg(i));
        box->setFont(Fonts::PGothic(11.25));
        box->setGeometry(TwipsRect(1800, 780 + i * 420, 1800, 330));
        ebox << box;
    }
    HinLabel = new QLabel(this);
    HinLabel->setObjectName(QStringLiteral("HinLabel"));
    HinLabel->setGeometry(TwipsRect(3720, 780, 4000, 330));
    SizLabel = new QLabel(this);
    SizLabel->setObjectName(QStringLiteral("SizLabel"));
    SizLabel->setGeometry(TwipsRect(3720, 1200, 4000, 330));

    // The grid: row numbers and five columns.
    const int top = 1740;
    // Positions, widths and headings are indexed by the Column enum, so a new or moved column
    // needs the same change in all three. Each column starts 60 twips after the previous one ends,
    // for example 840 + 1800 + 60 = 2700.
    const int lefts[Columns] = {840, 2700, 5520, 7020, 8520};
    const int widths[Columns] = {1800, 2760, 1440, 1440, 900};
    componentCaption_ = set ? QStringLiteral("セット商品コード") : QStringLiteral("部材商品コード");
    const QString heads[Columns] = {componentCaption_,
                                    QStringLiteral("商品名"), QStringLiteral("サイズコード"),
                                    QStringLiteral("サイズ略称"), QStringLiteral("入り数")};
    for (int c = 0; c < Columns; ++c) screenCaption(this, heads[c], TwipsRect(lefts[c], top, widths[c], 330));
    for (int r = 0; r < products::SetGridRows; ++r) {
        auto *no = new QLabel(QString::number(r + 1), this);
        no->setObjectName(QStringLiteral("GyoNo%1").arg(r));
        no->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        no->setGeometry(TwipsRect(240, top + 360 + r * 345, 480, 330));
        for (int c = 0; c < Columns; ++c) {
            auto *cellBox = new QLineEdit(this);
            cellBox->setFont(Fonts::PGothic(11.25));
            cellBox->setGeometry(TwipsRect(lefts[c], top + 360 + r * 345, widths[c], 330));
            if (c == fIrisu) {
                cellBox->setAlignment(Qt::AlignRight);
                FigureBox::declare(cellBox, heads[c]);
            }
            // The filter sees a key before the line edit does, which lets gridKey take Enter, the
            // arrows and the function keys.
            cellBox->installEventFilter(this);
            grid_[r][c] = cellBox;
        }
    }
    // With ten rows this is 1740 + 360 + 3450 + 120 = 5670 twips. Everything below the grid, and
    // the window height, is measured from here, so the layout follows SetGridRows.
    const int bottom = top + 360 + products::SetGridRows * 345 + 120;
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    message->setGeometry(TwipsRect(240, bottom, 7000, 330));
    screenCaption(this, QStringLiteral("確認"), TwipsRect(7800, bottom, 700, 330));
    RecField = new QLineEdit(this);
    RecField->setObjectName(QStringLiteral("RecField"));
    RecField->setGeometry(TwipsRect(8580, bottom, 900, 330));
    const QString buttons[] = {QStringLiteral("メニューに戻る(Esc)"), QStringLiteral("画面クリア(F1)"),
                               QStringLiteral("保存(F10)"), QStringLiteral("一覧(F6)")};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(buttons[i], this);
        b->setObjectName(QStringLiteral("Command%1").arg(i));
        b->setGeometry(TwipsRect(240 + i * 2340, bottom + 420, 2220, 420));
        Command << b;
    }
    // The list button has no action of its own.
    Command[3]->setFocusPolicy(Qt::NoFocus);
    resize(Twips(9840), Twips(bottom + 1200));
    new ResizeFollower(this);

    binder.setLines(message, mode, RecField);
    binder.formLoad({{ebox[0], QStringLiteral("00_S13"), captions[0]}, {ebox[1], QStringLiteral("01_S13"), captions[1]}});
    binder.wireButtons(Command[0], Command[1], Command[2], nullptr);
    // The codes name the set; its rows are the work.
    binder.askBeforeDropping({0, 1});
}

QString Set_frm::paddedHin() const { return products::storedCode(ebox[0]->text()); }
QString Set_frm::paddedSiz() const { return products::storedCode(ebox[1]->text()); }

// Selecting the whole text means that the next character typed replaces the old value.
void Set_frm::focusCell(int row, Column column) {
    grid_[row][column]->setFocus();
    grid_[row][column]->selectAll();
}

// True means the key is used up, false hands it on to the binder. Because key is a reference, a
// code picked from a list can be turned into Return and then goes the same way as a code typed and
// confirmed.
bool Set_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F2) return true;  // a set has no delete: it is saved without rows
    if (item == 0 && key == Qt::Key_F6) {
        const auto chosen = HinFnd_frm::chooseProduct(this, session_);
        // Leaving the list without a choice uses up the key and keeps the box as it was.
        if (!chosen) return true;
        ebox[0]->setText(*chosen);
        key = Qt::Key_Return;
    }
    if (item == 1 && key == Qt::Key_F6) {
        const auto chosen = Help_frm::choose(this, session_, QStringLiteral("Siz"), paddedHin());
        if (!chosen) return true;
        ebox[1]->setText(*chosen);
        key = Qt::Key_Return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Down) return false;
    // The product code is taken as the binder leaves it (an empty one is
    // refused here); the size code leads into the grid.
    if (item == 0) {
        // With a code in the box the binder carries on with the key, which is Return after a pick
        // from the list.
        if (!ebox[0]->text().trimmed().isEmpty()) return false;
        productName(ebox[0]);  // refuses it
        return true;
    }
    // On a refusal the focus is not moved into the grid, yet the key still counts as used.
    if (takeSize()) focusCell(0, fHinCode);
    return true;
}

// A code is taken whichever way its box is left (a click elsewhere, F10);
// an empty box takes nothing.
bool Set_frm::itemLeaving(int item) {
    if (ebox[item]->text().trimmed().isEmpty()) return true;
    return item == 0 ? takeProduct() : takeSize();
}

// The product code as the set's: a product other than the shown set's
// takes the set's place whole, its size and rows going with it (after the
// question when rows were typed). False when the code is refused or the
// rows typed are kept.
bool Set_frm::takeProduct() {
    // The test below is for null, not empty: a product whose name is blank in the master still
    // passes, and only a refusal stops here.
    const QString name = productName(ebox[0]);
    if (name.isNull()) return false;
    // Codes are compared in stored form, so another way of typing the same code is not taken for a
    // change of product. The size and the rows stay untouched.
    if (shown_ && products::storedCode(shown_->hin) == paddedHin()) {
        HinLabel->setText(shown_->hinName);
        return true;
    }
    if (shown_ && !binder.mayDrop(Dropping::ByClearing)) {
        putShownSetBack();
        ebox[0]->selectAll();
        return false;
    }
    // The reset of shown_ matters as much as the clearing. If it stayed, going back to the earlier
    // product and size would look like the set already shown, and showSet would return without
    // loading its rows into the emptied grid.
    if (shown_) {
        clearDispMass();
        ebox[1]->clear();
        SizLabel->clear();
        shown_.reset();
        binder.workShown();
    }
    HinLabel->setText(name);
    return true;
}

// The size code, with the product's: the set they name into the grid.
bool Set_frm::takeSize() {
    // The product comes first because a size is looked up under its product. A missing or unknown
    // product is therefore reported at the product box, even when Enter was pressed in the size
    // box.
    if (productName(ebox[0]).isNull()) return false;
    const QString name = sizeName(ebox[0]->text(), ebox[1]);
    if (name.isNull()) return false;
    return showSet();
}

// The name of the product code typed into `box` (the set's or a
// component's); a null text when the box is refused, having said why.
QString Set_frm::productName(QLineEdit *box) {
    // Only the set's own box has a caption in the binder; any other box passed in is named after
    // the component column.
    const QString caption = box == ebox[0] ? binder.captionOf(0) : QStringLiteral("「%1」").arg(componentCaption_);
    if (box->text().trimmed().isEmpty()) return refused(box, Utility::NotEnteredRefusal(caption));
    const QString name = Utility::HinName(session_.db(), products::storedCode(box->text()));
    if (name != NoMatch) return name;
    return refused(box, products::unknownProductRefusal(caption, box->text()));
}

// The name of the size code typed into `box` for the product `hinCode`;
// a null text when the box is refused, having said why.
QString Set_frm::sizeName(const QString &hinCode, QLineEdit *box) {
    // hinCode may be passed as typed: it is brought to stored form for the lookup, while the
    // refusal receives it unchanged.
    const QString caption = QStringLiteral("「サイズコード」");
    if (box->text().trimmed().isEmpty()) return refused(box, Utility::NotEnteredRefusal(caption));
    const QString name = Utility::SizName(session_.db(), products::storedCode(hinCode), products::storedCode(box->text()));
    if (name != NoMatch) return name;
    return refused(box, products::unknownSizeRefusal(hinCode, caption, box->text()));
}

// Gives back a null text so that a lookup can report and fail in one return statement. Boxes the
// binder does not know, such as the grid's, have a negative item number and are refused directly.
QString Set_frm::refused(QLineEdit *box, const QString &message) {
    const int item = binder.itemOf(box);
    if (item >= 0) {
        binder.refuse(item, message);
        box->selectAll();
    } else {
        Utility::RefuseBox(box, message);
    }
    return QString();
}

// With no set shown, both codes and both names become empty.
void Set_frm::putShownSetBack() {
    ebox[0]->setText(shown_ ? shown_->hin : QString());
    ebox[1]->setText(shown_ ? shown_->siz : QString());
    HinLabel->setText(shown_ ? shown_->hinName : QString());
    SizLabel->setText(shown_ ? shown_->sizName : QString());
}

// The set named by the code boxes into the grid, after the question when
// it would replace rows typed for another; the same set keeps its rows as
// they are. False when the rows typed are kept: the boxes then name their
// set again.
bool Set_frm::showSet() {
    // The codes and names are captured up front and become shown_ once the rows are in.
    const ShownSet typed{ebox[0]->text(), ebox[1]->text(), Utility::HinName(session_.db(), paddedHin()),
                         Utility::SizName(session_.db(), paddedHin(), paddedSiz())};
    if (shown_ && products::storedCode(shown_->hin) == paddedHin() && products::storedCode(shown_->siz) == paddedSiz())
        return true;
    // The question does not depend on shown_, so rows typed before any set was shown are weighed
    // too.
    if (!binder.mayDrop(Dropping::ByClearing)) {
        putShownSetBack();
        ebox[1]->selectAll();
        return false;
    }
    // Clearing has to come before Display, which writes only as many rows as the set has. Going
    // from eight components to three would otherwise leave rows 4 to 8 of the old set in the grid.
    clearDispMass();
    HinLabel->setText(typed.hinName);
    SizLabel->setText(typed.sizName);
    Display();
    shown_ = typed;
    binder.workShown();
    return true;
}

// The rows are saved under the set they were shown for, and no other.
bool Set_frm::checkEntries() { return takeProduct() && takeSize(); }

// The two name columns are left out because they are filled from the codes and are not saved.
QStringList Set_frm::workOutsideItems() const {
    QStringList rows;
    for (const auto &row : grid_)
        for (const Column typed : {fHinCode, fSizCode, fIrisu}) rows << row[typed]->text();
    return rows;
}

// Finds the row and column by comparing pointers, then returns gridKey's answer: true keeps the
// key from the box, false lets the box handle it as ordinary typing. The keypad's Enter is treated
// as Return. Exceptions are caught here because Qt does not support them passing through its event
// loop.
bool Set_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    for (int r = 0; r < products::SetGridRows; ++r)
        for (int c = 0; c < Columns; ++c)
            if (grid_[r][c] == watched) {
                auto *ke = static_cast<QKeyEvent *>(event);
                int key = ke->key() == Qt::Key_Enter ? Qt::Key_Return : ke->key();
                try {
                    return gridKey(r, Column(c), key);
                } catch (const std::exception &e) {
                    Utility::Alert(QStringLiteral("エラー：%1").arg(QString::fromStdString(e.what())));
                    return true;
                }
            }
    return QWidget::eventFilter(watched, event);
}

// Keys that concern the whole screen are handled first, whatever the column; the rest depend on
// the column. True means the key is used up.
bool Set_frm::gridKey(int row, Column column, int key) {
    switch (key) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_F1: binder.Action(mBureaucrat::Command::Clear); return true;
    case Qt::Key_F10:
        // From a component code the labels stay; from the other boxes the
        // screen is cleared after the save.
        if (binder.Action(mBureaucrat::Command::Register) && column != fHinCode)
            binder.Action(mBureaucrat::Command::Clear);
        return true;
    default: break;
    }
    // Stored form of this row's component code, needed to limit the size list to that product.
    const QString hin = products::storedCode(grid_[row][fHinCode]->text());
    switch (column) {
    case fHinCode:
        if (key == Qt::Key_Return || key == Qt::Key_Down) {
            const QString name = productName(grid_[row][fHinCode]);
            // The name is written before the null test, so a refused code also wipes the name left
            // by an earlier one.
            grid_[row][fHinNamae]->setText(name);
            if (name.isNull()) return true;
            focusCell(row, fSizCode);
            return true;
        }
        if (key == Qt::Key_Up) {
            // Up walks backwards through the typed columns, skipping the names: from a component
            // code to the quantity of the row above, and from the first row to the set's size
            // code.
            if (row == 0) binder.focusItem(1);
            else focusCell(row - 1, fIrisu);
            return true;
        }
        if (key == Qt::Key_F6) {
            // Unlike in the code boxes above the grid, a choice only fills the cell. The name
            // follows when Enter or Down takes the code.
            if (const auto chosen = HinFnd_frm::chooseProduct(this, session_)) grid_[row][fHinCode]->setText(*chosen);
            return true;
        }
        return false;
    case fSizCode:
        if (key == Qt::Key_Return || key == Qt::Key_Down) {
            const QString name = sizeName(grid_[row][fHinCode]->text(), grid_[row][fSizCode]);
            grid_[row][fSizNamae]->setText(name);
            if (name.isNull()) return true;
            focusCell(row, fIrisu);
            return true;
        }
        if (key == Qt::Key_Up) {
            focusCell(row, fHinCode);
            return true;
        }
        if (key == Qt::Key_F6) {
            if (const auto chosen = Help_frm::choose(this, session_, QStringLiteral("Siz"), hin)) grid_[row][fSizCode]->setText(*chosen);
            return true;
        }
        return false;
    case fIrisu:
        if (key == Qt::Key_Return || key == Qt::Key_Down) {
            // A quantity is taken as the figure typed or refused in its box.
            Currency irisu;
            if (const QString refusal = products::irisuRefusal(grid_[row][fIrisu]->text(), &irisu); !refusal.isEmpty()) {
                Utility::RefuseBox(grid_[row][fIrisu], refusal);
                return true;
            }
            // The last row wraps to the first: with ten rows, (9 + 1) % 10 = 0.
            focusCell((row + 1) % products::SetGridRows, fHinCode);
            return true;
        }
        if (key == Qt::Key_Up) {
            focusCell(row, fSizCode);
            return true;
        }
        // There is no list for a quantity, so F6 is swallowed here and other keys go to the box.
        return key == Qt::Key_F6;
    default: return false;
    }
}

// Sends every grid row to the save, blank ones included, so that an index in rows is also the grid
// row. The focus calls after a refusal rely on this. The mode argument is not used.
bool Set_frm::Register(const QString &) {
    QVector<products::ComponentEntry> rows;
    for (int r = 0; r < products::SetGridRows; ++r)
        rows.push_back({grid_[r][fHinCode]->text(), grid_[r][fSizCode]->text(), grid_[r][fIrisu]->text()});
    // A component typed and never taken with Enter is looked up here: the
    // rows the save keeps must name a product size the masters hold.
    for (int r = 0; r < rows.size(); ++r) {
        const products::ComponentEntry &e = rows[r];
        // A row without a component code is passed over before its quantity is checked, so a stray
        // quantity there raises no alert in this loop.
        if (!Utility::HasValue(e.hinCode)) continue;
        const QString row = QStringLiteral("%1行目：").arg(r + 1);
        Currency irisu;
        // The quantity is checked before the codes, so a row with both wrong is reported for its
        // quantity first. The alert counts from 1: index 3 is announced as row 4.
        if (const QString refusal = products::irisuRefusal(e.irisu, &irisu); !refusal.isEmpty()) {
            Utility::Alert(row + refusal);
            focusCell(r, fIrisu);
            return false;
        }
        // Rows with no quantity above 0 are not kept by the save, so their codes need no lookup.
        if (irisu <= Currency(0)) continue;
        // A code that codeProblem objects to is not looked up here; the row still reaches
        // saveComponents with the others.
        if (!products::codeProblem(e.hinCode).isEmpty() || !products::codeProblem(e.sizCode).isEmpty()) continue;
        const QString hin = products::storedCode(e.hinCode);
        if (Utility::HinName(session_.db(), hin) == NoMatch) {
            Utility::Alert(row + products::unknownProductRefusal(QStringLiteral("「%1」").arg(componentCaption_), e.hinCode));
            focusCell(r, fHinCode);
            return false;
        }
        if (Utility::SizName(session_.db(), hin, products::storedCode(e.sizCode)) == NoMatch) {
            Utility::Alert(row + products::unknownSizeRefusal(e.hinCode, QStringLiteral("「サイズコード」"), e.sizCode));
            focusCell(r, fSizCode);
            return false;
        }
    }
    const products::ComponentSave saved = products::saveComponents(session_.db(), ebox[0]->text(), ebox[1]->text(), rows);
    if (!saved.saved) {
        Utility::Alert(saved.message);
        // A negative refusedRow means that no single row is to blame, and the focus stays where it
        // is.
        if (saved.refusedRow >= 0) focusCell(saved.refusedRow, saved.refusedQuantity ? fIrisu : fHinCode);
        return false;
    }
    binder.clearDisplay();
    return true;
}

// Reads the codes from the boxes, so these must already name the set, and expects an empty grid.
// Names are looked up with the codes as they come from componentsOf, while the cells get their
// shown form.
void Set_frm::Display() {
    const QVector<products::SetComponent> rows = products::componentsOf(session_.db(), ebox[0]->text(), ebox[1]->text());
    for (int r = 0; r < rows.size() && r < products::SetGridRows; ++r) {
        const products::SetComponent &c = rows[r];
        grid_[r][fHinCode]->setText(products::shownCode(c.hinCode));
        grid_[r][fHinNamae]->setText(Utility::HinName(session_.db(), c.hinCode));
        grid_[r][fSizCode]->setText(products::shownCode(c.sizCode));
        grid_[r][fSizNamae]->setText(Utility::SizName(session_.db(), c.hinCode, c.sizCode));
        grid_[r][fIrisu]->setText(products::irisuText(c.irisu));
    }
    // With 12 components, the first ten are shown and the alert names both figures, because a save
    // writes only what the grid holds.
    if (rows.size() > products::SetGridRows)
        Utility::Alert(QStringLiteral("このセットには部材が%1件登録されています。表示できるのは%2件までで、"
                                      "保存すると11件目以降は削除されます。")
                           .arg(rows.size())
                           .arg(products::SetGridRows));
}

// Empties all five columns but leaves the set's codes, labels and shown_ alone; a caller that
// drops the set must deal with those itself.
void Set_frm::clearDispMass() {
    for (auto &row : grid_)
        for (QLineEdit *c : row) c->clear();
}

// shown_ is reset along with the rows, so naming the same set again loads it afresh. The code
// boxes are not touched here.
void Set_frm::clearDisplay() {
    clearDispMass();
    shown_.reset();
    HinLabel->clear();
    SizLabel->clear();
}

}  // namespace zv
