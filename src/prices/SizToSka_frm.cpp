/*
 * Finds supplier prices that differ from the standard purchase price of their size and rewrites
 * the ones left marked. The three filter boxes are checked by takeBox, on Enter through boxKey and
 * again by cmdDisp_Click, which then replaces the rows of lines_. From there the mark in each
 * CorrectionLine carries the state: List_Click switches it, and cmdSave_Click gathers the Chosen
 * lines, passes their prices to rewriteSupplierPrices and sets them to Rewritten. The list is not
 * queried again after a rewrite, so its rows stay until the next 表示.
 */
#include "prices/SizToSka_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/FigureBox.h"
#include "foundation/Help_frm.h"
#include "foundation/ListGrid.h"
#include "foundation/ListRoad.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "masters/products/HinFnd_frm.h"
#include "masters/products/ProductCode.h"
#include "masters/products/ProductRefusals.h"
#include "shell/DispatchRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace zv {

using namespace prices;

namespace {

const bool sizToSkaRegistered =
    ScreenRegistry::add(QStringLiteral("SizToSka_frm"), [](const ScreenOpening &o) { return new SizToSka_frm(o); });

}  // namespace

// lines_ is built before the body because the view and the handlers all work on this one model;
// the window is its parent.
SizToSka_frm::SizToSka_frm(const ScreenOpening &opening)
    : PriceWindow(opening.session), lines_(new RowListModel<CorrectionLine>(correctionColumns(), this)) {
    setObjectName(QStringLiteral("SizToSka_frm"));
    setWindowTitle(QStringLiteral("単価反映"));
    const QString captions[] = {QStringLiteral("商品コード"), QStringLiteral("サイズコード"), QStringLiteral("仕入先コード")};
    QLabel **names[] = {&sHinNamae, &sSizNamae, &sSirNamae};
    for (int i = 0; i < 3; ++i) {
        styledLabel(this, captions[i], TwipsRect(240, 240 + i * 420, 1500, 330));
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("ebox%1").arg(i));
        box->setGeometry(TwipsRect(1800, 240 + i * 420, 1800, 330));
        box->installEventFilter(this);
        ebox << box;
        *names[i] = new QLabel(this);
        (*names[i])->setGeometry(TwipsRect(3720, 240 + i * 420, 4000, 330));
    }
    FigureBox::declare(ebox[2], captions[2]);
    cmdDisp = new QPushButton(QStringLiteral("表示"), this);
    cmdDisp->setObjectName(QStringLiteral("cmdDisp"));
    cmdDisp->setGeometry(TwipsRect(8000, 240, 1500, 420));
    cmdSave = new QPushButton(QStringLiteral("書換"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(TwipsRect(8000, 840, 1500, 420));
    connect(cmdDisp, &QPushButton::clicked, this, [this] { cmdDisp_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    List = makeListView(this, session_.gScreenScale, lines_);
    List->setGeometry(TwipsRect(240, 1560, 11000, 5000));
    ListRoad::lay(cmdDisp, List);
    connect(List, &QTableView::clicked, this, [this] { List_Click(); });
    resize(Twips(11480), Twips(6840));
}

// Boxes are checked in order, and the first refusal ends the method with the old rows still
// listed.
void SizToSka_frm::cmdDisp_Click() {
    for (int box = 0; box < ebox.size(); ++box)
        if (!takeBox(box)) return;
    // The supplier box holds a code takeBox took (0 when empty).
    SupplierPriceFilter filter{ebox[0]->text(), ebox[1]->text(), FigureBox::readWhole(ebox[2]).value_or(0)};
    QVector<CorrectionLine> lines;
    for (const DifferingPrice &price : differingSupplierPrices(session_.db(), filter)) lines.push_back({price});
    lines_->setRows(std::move(lines));
}

void SizToSka_frm::List_Click() {
    const int r = List->currentIndex().row();
    if (r < 0 || r >= lines_->rowCount()) return;
    // Chosen becomes Left and every other mark becomes Chosen, so a click on a Rewritten row puts
    // it up for rewriting again.
    lines_->changeRow(r, [](CorrectionLine &line) {
        line.mark = line.mark == CorrectionLine::Mark::Chosen ? CorrectionLine::Mark::Left : CorrectionLine::Mark::Chosen;
    });
}

// Prices and row numbers are gathered side by side, as the write needs the one and the marking the
// other. The marks change only after rewriteSupplierPrices returns, so an exception from it leaves
// them Chosen. With nothing Chosen the database is not touched.
void SizToSka_frm::cmdSave_Click() {
    QVector<DifferingPrice> chosen;
    QVector<int> rows;
    const QVector<CorrectionLine> &lines = lines_->allRows();
    for (int r = 0; r < lines.size(); ++r)
        if (lines[r].mark == CorrectionLine::Mark::Chosen) {
            chosen << lines[r].price;
            rows << r;
        }
    if (chosen.isEmpty()) return;
    rewriteSupplierPrices(session_.db(), chosen);
    for (int r : std::as_const(rows)) lines_->changeRow(r, [](CorrectionLine &line) { line.mark = CorrectionLine::Mark::Rewritten; });
}

// True means the key is used up, also when Enter finds a code refused; the step to the next box is
// then skipped.
bool SizToSka_frm::boxKey(int box, int key) {
    if (key == Qt::Key_F6) {
        std::optional<QString> chosen;
        if (box == 0) chosen = HinFnd_frm::chooseProduct(this, session_);
        else if (box == 1) chosen = Help_frm::choose(this, session_, QStringLiteral("Siz"), products::storedCode(ebox[0]->text()));
        else chosen = Help_frm::choose(this, session_, QStringLiteral("Sir"), QStringLiteral("ALL"));
        // Size codes come from the lookup in stored form and are turned into the shown one, as
        // takeBox converts the box text back with storedCode. A lookup that returns nothing leaves
        // the box alone, and a chosen code is checked only at Enter or 表示.
        if (chosen) ebox[box]->setText(box == 1 ? products::shownCode(*chosen) : *chosen);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!takeBox(box)) return true;
        if (box < 2) Utility::FocusSelectAll(ebox[box + 1]);
        else cmdDisp->setFocus();
        return true;
    }
    if (key == Qt::Key_Up && box > 0) {
        Utility::FocusSelectAll(ebox[box - 1]);
        return true;
    }
    return false;
}

// The name of the code in filter box `box` beside it; an empty box
// narrows nothing, and a code no product, size or supplier has is refused
// there, naming the box (false).
bool SizToSka_frm::takeBox(int box) {
    static const QString captions[] = {QStringLiteral("「商品コード」"), QStringLiteral("「サイズコード」"),
                                       QStringLiteral("「仕入先コード」")};
    QLabel *names[] = {sHinNamae, sSizNamae, sSirNamae};
    const QString typed = ebox[box]->text().trimmed();
    // Cleared before any check, so no name of an earlier code stays beside an emptied or refused
    // box.
    names[box]->clear();
    if (typed.isEmpty()) return true;
    const QString hin = products::storedCode(ebox[0]->text());
    QString name;
    QString refusal;
    // Each case prepares its refusal together with the name; the refusal is used only when the
    // name comes back as NoMatch.
    switch (box) {
    case 0:
        name = Utility::HinName(session_.db(), hin);
        refusal = products::unknownProductRefusal(captions[0], typed);
        break;
    case 1:
        // A size code alone narrows to that size of every product.
        if (ebox[0]->text().trimmed().isEmpty()) return true;
        // Sizes are looked up under their product, so the result depends on box 0 as well.
        name = Utility::SizName(session_.db(), hin, products::storedCode(typed));
        refusal = products::unknownSizeRefusal(ebox[0]->text(), captions[1], typed);
        break;
    default: {
        const std::optional<long> code = FigureBox::takeWhole(ebox[box]);
        if (!code) return false;
        name = Utility::NameByCode(session_.db(), QStringLiteral("Sir"), *code).toString();
        refusal = Utility::UnknownCodeRefusal(captions[2], QString::number(*code), QStringLiteral("Sir"));
        break;
    }
    }
    if (name == QLatin1String("NoMatch")) {
        Utility::RefuseBox(ebox[box], refusal);
        return false;
    }
    names[box]->setText(name);
    return true;
}

bool SizToSka_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return PriceWindow::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    // A watched object that is no line edit casts to null, which ebox does not hold; the index is
    // then -1 and the base class decides.
    const int box = int(ebox.indexOf(qobject_cast<QLineEdit *>(watched)));
    return box >= 0 ? boxKey(box, key) : PriceWindow::eventFilter(watched, event);
}

}  // namespace zv
