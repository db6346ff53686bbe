/*
 * Shows a modal page of product lines and hands back the code of the marked one. Keys typed in the
 * reading box arrive through eventFilter and go to keyInKana, which moves the mark, leaves, or
 * passes Enter to enterInKana; a new narrowing or order then goes through RunQuery, which counts,
 * puts the mark back and fills the cells. The cells are also the source of the result: the chosen
 * code is read from the label on screen. init must run before the list is shown, because it
 * creates the query that the other steps use.
 */
#include "masters/products/HelpE_frm.h"

#include "foundation/Fonts.h"
#include "foundation/Help_frm.h"
#include "foundation/KanaWidth.h"
#include "foundation/NumberMask.h"
#include "foundation/SysFunc.h"
#include "foundation/Values.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zv {

namespace {

using products::ExtendedListQuery;

// Left edge and width of each cell column, in twips.
constexpr int CellLeft[HelpE_frm::Cells] = {120, 1695, 3045, 7545, 9345};
// Each left edge plus its width is the next left edge (120 + 1575 = 1695), so changing one width
// means moving the edges after it. The last column ends at 10845, which leaves 120 to the window's
// 10965.
constexpr int CellWidth[HelpE_frm::Cells] = {1575, 1350, 4500, 1800, 1500};
constexpr int HeadTop = 600;
constexpr int FirstRowTop = 900;
constexpr int RowPitch = 240;
// 15 twips more than the pitch, so neighbouring rows overlap slightly at their borders.
constexpr int RowHeight = 255;

const char *const Heads[HelpE_frm::Cells] = {"コード", "ふりがな", "名  称", "規格", "定価"};

const QString CodeStyle = QStringLiteral("QLabel { color: white; background: blue; border: 1px solid black; }");
const QString CellStyle = QStringLiteral("QLabel { color: black; background: white; border: 1px solid black; }");
const QString MarkedCodeStyle = QStringLiteral("QLabel { color: red; background: black; border: 1px solid black; }");
const QString MarkedCellStyle = QStringLiteral("QLabel { color: white; background: black; border: 1px solid black; }");

}  // namespace

HelpE_frm::HelpE_frm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(Help_frm::titleFor(QStringLiteral("Hin")));
    setModal(true);
    resize(Twips(10965), Twips(FirstRowTop + Lines * RowPitch + 900));

    kana = new QLineEdit(this);
    kana->setObjectName(QStringLiteral("kana"));
    kana->setGeometry(TwipsRect(CellLeft[1], 150, CellWidth[1], 330));
    kana->installEventFilter(this);
    auto *hint = new QLabel(QStringLiteral("並び替え､検索 全て表示は '*'"), this);
    hint->setGeometry(TwipsRect(CellLeft[2], 180, 4500, 270));

    for (int c = 0; c < Cells; ++c) {
        auto *head = new QLabel(QString::fromUtf8(Heads[c]), this);
        head->setAlignment(Qt::AlignCenter);
        head->setGeometry(TwipsRect(CellLeft[c], HeadTop, CellWidth[c], RowHeight));
    }
    for (int r = 0; r < Lines; ++r) {
        for (int c = 0; c < Cells; ++c) {
            auto *cell = new QLabel(this);
            cell->setObjectName(QStringLiteral("Cell%1_%2").arg(r).arg(c));
            cell->setFont(Fonts::Gothic(9));
            cell->setGeometry(TwipsRect(CellLeft[c], FirstRowTop + r * RowPitch, CellWidth[c], RowHeight));
            if (c == Cells - 1) cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells_[r][c] = cell;
        }
    }
    auto *keys = new QLabel(QStringLiteral("↑、↓、PageUp、PageDown、リターンキー"), this);
    keys->setGeometry(TwipsRect(CellLeft[0], FirstRowTop + Lines * RowPitch + 240, 6000, 270));
}

HelpE_frm::~HelpE_frm() = default;

// Serves every showing anew: flag, narrowing, order and entry are put back, and a new query is
// made for the session's database. receiveValue is not cleared, so it counts only while receiveFlg
// is true.
void HelpE_frm::init(const Session &session, const QString &aState, const QString &sup1, const QString &sup2,
                     const products::ProductFilter &narrowing) {
    Q_UNUSED(aState);
    Q_UNUSED(sup1);
    Q_UNUSED(sup2);
    Currency scale = session.gScreenScale;
    SysFunc::ScaleForm(this, scale);
    receiveFlg = false;
    query_ = std::make_unique<ExtendedListQuery>(session.db());
    query_->setFilter(narrowing);
    for (int row = 0; row < Lines; ++row) paintRow(row, false);
    // RunQuery unmarks the row the cursor stands on, so the cursor is reset before it is called.
    cursor_.reset(0);
    Filter = QStringLiteral("*");
    Order = ExtendedListQuery::Order::Code;
    kana->clear();
    kana->setFocus();
    RunQuery();
}

// The old mark is wiped before the cursor is reset, since afterwards its row is no longer known
// and two rows could stay highlighted.
void HelpE_frm::RunQuery() {
    query_->setKanaPrefix(Filter == QLatin1String("*") ? QString() : Filter);
    query_->setOrder(Order);
    query_->run();
    paintRow(cursor_.cursor(), false);
    cursor_.reset(query_->rowCount());
    paintRow(cursor_.cursor(), true);
    FillRows();
}

void HelpE_frm::FillRows() {
    const auto lines = query_->page(cursor_.top(), Lines);
    for (int r = 0; r < Lines; ++r) {
        if (r < lines.size()) {
            const auto &line = lines[r];
            cells_[r][0]->setText(line.Code);
            cells_[r][1]->setText(line.Kana);
            cells_[r][2]->setText(line.Namae);
            cells_[r][3]->setText(line.Kata);
            cells_[r][4]->setText(Utility::RightFormat(line.Teika, QStringLiteral("#,###,###,###")));
        } else {
            // Rows past the last line are emptied, not left with the page before; enterInKana
            // relies on this, as an empty code cell tells it that there is nothing to take.
            for (QLabel *cell : cells_[r]) cell->clear();
        }
    }
}

void HelpE_frm::paintRow(int row, bool marked) {
    for (int c = 0; c < Cells; ++c) {
        const QString &style = c == 0 ? (marked ? MarkedCodeStyle : CodeStyle) : (marked ? MarkedCellStyle : CellStyle);
        cells_[row][c]->setStyleSheet(style);
        cells_[row][c]->repaint();
    }
}


bool HelpE_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == kana && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (isLookupKey(key)) {
            keyInKana(key);
            // Taken here, Enter and Esc do not reach the dialog's own handling, which would close
            // it on Esc without going through leave().
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void HelpE_frm::keyInKana(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The mark leaves its line before the cursor moves off it.
        paintRow(cursor_.cursor(), false);
        // The database is read again only when the move changed which lines are on the page;
        // otherwise moving the mark is enough.
        if (cursor_.move(key) == ListCursor::Change::Rows) FillRows();
        paintRow(cursor_.cursor(), true);
        break;
    case Qt::Key_Escape: leave(false); break;
    default: enterInKana(); break;
    }
}

void HelpE_frm::enterInKana() {
    // Readings are kept in half-width katakana: what is typed is read so.
    const QString text = toHalfWidthKana(kana->text()).trimmed();
    // On an empty list the marked code cell is blank, so Enter leaves without a product.
    if (text.isEmpty()) {
        receiveValue = cells_[cursor_.cursor()][0]->text().trimmed();
        leave(!receiveValue.isEmpty());
        return;
    }
    Filter = QStringLiteral("*");
    if (text == QLatin1String("*1")) {
        Order = ExtendedListQuery::Order::Code;
    } else if (text == QLatin1String("*2")) {
        Order = ExtendedListQuery::Order::Kana;
    } else if (text == QLatin1String("*3")) {
        Order = ExtendedListQuery::Order::Ryaku;
    } else if (text == QLatin1String("*4")) {
        Order = ExtendedListQuery::Order::Namae;
    } else {
        // A lone * ends here too: RunQuery reads that filter as no prefix, so all products are
        // listed by reading, the same as *2. The codes *1 to *4 likewise drop an earlier prefix,
        // because Filter was set back above.
        Filter = text;
        Order = ExtendedListQuery::Order::Kana;
    }
    RunQuery();
    kana->clear();
}

// The flag is set before done() ends exec(), since the caller reads it as soon as exec() returns.
void HelpE_frm::leave(bool chosen) {
    receiveFlg = chosen;
    hide();
    done(chosen ? QDialog::Accepted : QDialog::Rejected);
}

// The frame's close box leaves without a product, like Esc.
void HelpE_frm::closeEvent(QCloseEvent *event) {
    receiveFlg = false;
    QDialog::closeEvent(event);
}

}  // namespace zv
