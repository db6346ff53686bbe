/*
 * Builds the stocktaking list screen and steers it from the keyboard. The combo boxes narrow a
 * query that refills one line model, and Enter on a row passes the date and that row's codes to a
 * single entry window, reused for as long as it lives. That window reports a confirmed count
 * through a callback, which writes it into the same model. The registration at the end lets the
 * screen registry create the screen by name.
 */
#include "stock/MultiTana_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/SysFunc.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "shell/DispatchRegistry.h"
#include "stock/SingleTana_frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <optional>

namespace zv::stock {

// The model's columns are fixed here, so the decimal setting is read once per screen. The model
// must exist before the list view is made on it.
MultiTana_frm::MultiTana_frm(const Session &session, QWidget *parent)
    : QWidget(parent),
      session_(session),
      lines_(new RowListModel<ShelfCountLine>(shelfCountColumns(session.gDecimalQuantities != 0), this)) {
    setObjectName(QStringLiteral("MultiTana_frm"));
    setWindowTitle(QStringLiteral("棚卸し"));
    auto *grid = new QGridLayout(this);
    const char *const captions[] = {"棚番１", "棚番２", "メーカー"};
    for (int i = 0; i < 3; ++i) {
        cbox[i] = new QComboBox(this);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), i, 0);
        grid->addWidget(cbox[i], i, 1, 1, 5);
    }
    options::FillTn1Combo(session_.db(), cbox[0]);
    options::FillTn2Combo(session_.db(), cbox[1]);
    options::FillMakCombo(session_.db(), cbox[2]);
    // No selection stands for no restriction: Command_Click turns index -1 into an empty filter
    // value.
    for (QComboBox *c : cbox) c->setCurrentIndex(-1);
    grid->addWidget(new QLabel(QStringLiteral("日付"), this), 3, 0);
    const QDate today = QDate::currentDate();
    const QString dateParts[3] = {today.toString(QStringLiteral("yyyy")), today.toString(QStringLiteral("MM")),
                                  today.toString(QStringLiteral("dd"))};
    const char *const dateLabels[] = {"年", "月", "日"};
    for (int i = 0; i < 3; ++i) {
        ebox[i] = new QLineEdit(dateParts[i], this);
        FigureBox::declare(ebox[i], QStringLiteral("日付（%1）").arg(QString::fromUtf8(dateLabels[i])));
        // Boxes take grid columns 1, 3 and 5 and their labels 2, 4 and 6, which is why the list
        // below spans seven columns.
        grid->addWidget(ebox[i], 3, 1 + i * 2);
        grid->addWidget(new QLabel(QString::fromUtf8(dateLabels[i]), this), 3, 2 + i * 2);
    }
    Command = new QPushButton(QStringLiteral("最新の情報に更新する。"), this);
    grid->addWidget(Command, 4, 1, 1, 5);
    List = makeListView(this, session_.gScreenScale, lines_);
    ListRoad::lay(Command, List);
    grid->addWidget(List, 5, 0, 1, 7);
    connect(Command, &QPushButton::clicked, this, [this] { Command_Click(); });
    for (QWidget *w : std::initializer_list<QWidget *>{cbox[0], cbox[1], cbox[2], ebox[0], ebox[1], ebox[2]})
        w->installEventFilter(this);
    for (int i = 0; i < 3; ++i) ListBoxKeys::onEnter(cbox[i], [this, i] { listEntered(i); });
}

// The entry window is created without a parent, so it must be deleted here. The QPointer is null
// if the window is already gone, and deleting null does nothing.
MultiTana_frm::~MultiTana_frm() { delete entry_; }

void MultiTana_frm::Command_Click() {
    const auto chosen = [this](int i) {
        return cbox[i]->currentIndex() < 0 ? std::nullopt : std::optional<long>(Utility::SelectedItemData(cbox[i]));
    };
    // The new lines come without counts, so a refresh replaces counts shown in the rows with the
    // stock read from the database.
    lines_->setRows(shelfCountLines(session_.db(), session_.gEigCode, {chosen(0), chosen(1), chosen(2)}));
    if (lines_->rowCount() == 0) Utility::Alert(QStringLiteral("対象がありません。"));
    else List->setCurrentIndex(lines_->index(0, ProductNameColumn));
    List->setFocus();
}

void MultiTana_frm::OpenSingleEntry() {
    const int row = List->currentIndex().row();
    // With no current row the index gives -1 and nothing opens. The figure boxes are taken only
    // once the row is known to be valid, and a refusal there also stops the opening.
    if (row < 0 || row >= lines_->rowCount() || !FigureBox::takeAll(this)) return;
    if (!entry_) {
        entry_ = new SingleTana_frm(session_);
        SysFunc::ScaleForm(entry_, session_.gScreenScale);
    }
    // The date is copied on every opening, so a date changed here between two rows reaches the
    // reused window.
    for (int i = 0; i < 3; ++i) entry_->ebox[i]->setText(ebox[i]->text());
    entry_->eHinCode->setText(lines_->index(row, ProductCodeColumn).data().toString());
    entry_->eSizCode->setText(lines_->index(row, SizeCodeColumn).data().toString());
    // The count stands in the row of the size it was stored for, as the
    // list stands when it comes (none when the list holds it no more).
    entry_->countConfirmed = [this](const QString &hinCode, const QString &sizCode, const QString &count) {
        const QVector<ShelfCountLine> &lines = lines_->allRows();
        for (int r = 0; r < lines.size(); ++r) {
            // Only the list's codes are padded here, so the callback has to deliver codes already
            // padded to 13 places; otherwise no row matches and just the focus moves.
            if (Utility::PaddedCode13(lines[r].size.hinCode) != hinCode ||
                Utility::PaddedCode13(lines[r].size.sizCode) != sizCode)
                continue;
            const QModelIndex cell = lines_->index(r, CountColumn);
            // Writing through the model runs the count column's entry function, which keeps the
            // text in the line. The position in allRows() serves as the model row, so both must
            // keep the same order.
            lines_->setData(cell, count);
            List->setCurrentIndex(cell);
            break;
        }
        List->setFocus();
    };
    entry_->show();
    // Called last, when the date and both codes are already in the entry's boxes.
    entry_->MultiInput();
}

// Lists 0 and 1 pass the focus to the next list; list 2 passes it to the year box, with its text
// selected for overtyping.
void MultiTana_frm::listEntered(int list) {
    if (list < 2) {
        cbox[list + 1]->setFocus();
    } else {
        ebox[0]->setFocus();
        ebox[0]->selectAll();
    }
}

// True swallows the key and false leaves it to the widget. Escape is tested first, so it closes
// the screen from whichever filtered widget has the focus.
bool MultiTana_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Returns true so that a branch can move the focus and report the key as handled in one
    // statement.
    const auto to = [](QWidget *w) {
        w->setFocus();
        if (auto *box = qobject_cast<QLineEdit *>(w)) box->selectAll();
        return true;
    };
    if (watched == List) {
        if (enter) {
            OpenSingleEntry();
            return true;
        }
        // Only the top row leads up to the button; on lower rows the list handles Up itself.
        if (key == Qt::Key_Up && List->currentIndex().row() == 0) return to(Command);
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (watched == cbox[i]) {
            if (key == Qt::Key_Delete) {
                cbox[i]->setCurrentIndex(-1);
                return true;
            }
            if (enter) {
                listEntered(i);
                return true;
            }
            // Up is consumed even on the first list, where there is nowhere to go, because a combo
            // box would otherwise change its selection.
            if (key == Qt::Key_Up) return i == 0 ? true : to(cbox[i - 1]);
            return false;
        }
        if (watched == ebox[i]) {
            // Tab and Backtab are rewritten before the tests below, so they follow the same path
            // as Enter and Up: Tab in the day box (i = 2) goes to the button, Backtab in the year
            // box (i = 0) to the maker list.
            if (key == Qt::Key_Tab) key = Qt::Key_Return;
            if (key == Qt::Key_Backtab) key = Qt::Key_Up;
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return to(i < 2 ? static_cast<QWidget *>(ebox[i + 1]) : Command);
            if (key == Qt::Key_Up) return to(i == 0 ? static_cast<QWidget *>(cbox[2]) : ebox[i - 1]);
            return false;
        }
    }
    return false;
}

namespace {
// The constant exists for its initialiser, which registers the factory during static
// initialisation.
const bool multiTanaRegistered =
    ScreenRegistry::add(QStringLiteral("MultiTana_frm"), [](const ScreenOpening &o) { return new MultiTana_frm(o.session); });
}

}  // namespace zv::stock
