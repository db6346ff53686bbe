/*
 * Shows liquor volumes per class for a period and prints two of the columns into an Excel
 * template. The computing button checks the two period boxes, computes the figures and remembers
 * the box texts they belong to. Printing compares those texts with the boxes and computes again
 * when they differ, so the screen, the stored figures and the paper agree. The grid of labels and
 * the figures share one row and column order, which the captions and the template rows follow too.
 */
#include "stock/Syuzei_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "print/Excel.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zv::stock {

namespace {
const QString LiquorTaxReportName = print::PrintCatalogue::listed(QStringLiteral("酒税報告書"));

// The order is that of the rows in LiquorTax::Figures, as the same index picks the caption, the
// figure and the template row. A caption moved here alone would name another class's volumes.
const char *const RowCaptions[] = {"清     酒", "合  成  清  酒", "甲  類", "乙  類", "小  計", "み   り   ん", "ビ   ー   ル",
                                   "果実酒", "甘味果実酒", "小   計", "ウィスキー", "ブランデー", "小   計", "ス ピ リ ッ ツ 類",
                                   "リ キ ュ ー ル 類", "発   泡   酒", "その他雑酒", "小   計", "合      計", "粉   末   酒"};
// Also bound to the column index of the figures: 1 is the volume sold and 4 the counted stock, the
// two that Prt_Click writes.
const char *const Headings[] = {"前月末数量", "今期売上数量", "今期仕入数量", "在庫数量", "棚卸数量", "欠減数量"};
}  // namespace

Syuzei_frm::Syuzei_frm(const Session &session, QWidget *parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("Syuzei_frm"));
    setWindowTitle(QStringLiteral("酒税報告"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("酒  税  報  告  書"), this), 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("期間"), this), 1, 0);
    for (int i = 0; i < 2; ++i) {
        ebox[i] = new QLineEdit(this);
        ebox[i]->installEventFilter(this);
    }
    // The fiscal period, where it is a date.
    for (const auto &[box, text] : {std::pair{ebox[0], session_.gFiscalStartDate}, std::pair{ebox[1], session_.gFiscalEndDate}})
        if (QDate::fromString(text, QStringLiteral("yyyy/MM/dd")).isValid()) box->setText(text);
    grid->addWidget(ebox[0], 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("～"), this), 1, 3);
    grid->addWidget(ebox[1], 1, 4, 1, 2);
    Shuukei = new QPushButton(QStringLiteral("集    計"), this);
    Prt = new QPushButton(QStringLiteral("印    刷"), this);
    grid->addWidget(Shuukei, 1, 6);
    grid->addWidget(Prt, 1, 7);
    for (QPushButton *b : {Shuukei, Prt}) b->installEventFilter(this);
    connect(Shuukei, &QPushButton::clicked, this, [this] { Shuukei_Click(); });
    connect(Prt, &QPushButton::clicked, this, [this] { Prt_Click(); });
    for (int c = 0; c < LiquorTax::Columns; ++c) grid->addWidget(new QLabel(QString::fromUtf8(Headings[c]), this), 2, c + 1);
    for (int r = 0; r < LiquorTax::Rows; ++r) {
        grid->addWidget(new QLabel(QString::fromUtf8(RowCaptions[r]), this), r + 3, 0);
        for (int c = 0; c < LiquorTax::Columns; ++c) {
            QLabel *cell = new QLabel(this);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(cell, r + 3, c + 1);
            // The cells lie column after column: with 20 rows, column 1 row 3 is at 1 * 20 + 3 =
            // 23. Shuukei_Click and cellText use the same formula.
            Usuu[c * LiquorTax::Rows + r] = cell;
        }
    }
}

// A refused period leaves the earlier figures, the cells and the remembered texts untouched, which
// Prt_Click relies on to notice the refusal.
void Syuzei_frm::Shuukei_Click() {
    QDate start, end;
    const QString fault = LiquorTax::CheckPeriod(session_, ebox[0]->text(), ebox[1]->text(), &start, &end);
    if (!fault.isEmpty()) {
        Utility::Alert(fault);
        // The box at fault: the start unless it stands in the year by itself.
        QDate startAlone, unused;
        // The start is checked as a period of one day, from itself to itself. If that passes, the
        // fault lies in the end or in the order of the two, and the end box gets the focus.
        const bool startFits =
            LiquorTax::CheckPeriod(session_, ebox[0]->text(), ebox[0]->text(), &startAlone, &unused).isEmpty();
        QLineEdit *box = ebox[startFits ? 1 : 0];
        box->setFocus();
        box->selectAll();
        return;
    }
    figures_ = LiquorTax::Compute(session_, start, end);
    computed_ = true;
    // Kept as typed rather than as dates, so the same day written another way counts as a new
    // period and is computed again before printing.
    computedFor_[0] = ebox[0]->text();
    computedFor_[1] = ebox[1]->text();
    for (int r = 0; r < LiquorTax::Rows; ++r)
        for (int c = 0; c < LiquorTax::Columns; ++c)
            Usuu[c * LiquorTax::Rows + r]->setText(
                figures_.shown[size_t(r)] ? Utility::TrimStr(figures_.cells[size_t(r)][size_t(c)]) : QString());
}

QString Syuzei_frm::cellText(int column, int row) const { return Usuu[column * LiquorTax::Rows + row]->text(); }

void Syuzei_frm::Prt_Click() {
    // A period typed and printed at once is computed (and shown) first:
    // the paper carries the figures of the period in the boxes, or none.
    const auto ofTheBoxes = [this] {
        return computed_ && computedFor_[0] == ebox[0]->text() && computedFor_[1] == ebox[1]->text();
    };
    if (!ofTheBoxes()) Shuukei_Click();
    // Still different after Shuukei_Click means the period was refused and the user already told,
    // so nothing more is said here.
    if (!ofTheBoxes()) return;
    {
        Prt_frm choice(this, LiquorTaxReportName, Excel::TemplatePaper(QStringLiteral("酒税報告書")));
        choice.exec();
        if (!choice.Flag) return;
    }
    const std::unique_ptr<Excel::TemplateBook> book = Excel::TemplateBook::open(QStringLiteral("酒税報告書"), PrintOptions::of(session_));
    if (!book) return;
    // Empties the template's figure area first. It reaches down to row 41, while the loop below
    // writes rows 20 to 39.
    book->setRange(QStringLiteral("D20:AE41"), QString());
    // As on the screen: a class without products stays empty, a zero of
    // one with products prints as 0.00.
    const auto figure = [this](int row, int column) {
        if (!figures_.shown[size_t(row)]) return QString();
        return Utility::FormatMask(figures_.cells[size_t(row)][size_t(column)], QStringLiteral("###,###,##0.00"));
    };
    for (int r = 0; r < LiquorTax::Rows; ++r) {
        // Row 0 of the figures belongs on template row 20, and row 19 on row 39.
        const QString n = QString::number(r + 20);
        book->setRange(QStringLiteral("V") + n, figure(r, 1));
        book->setRange(QStringLiteral("AE") + n, figure(r, 4));
    }
    book->printPage();
    book->close();
}

// Moves between the boxes by Enter and Up. True keeps the key from the widget, and false lets it
// act there as usual, so typing still reaches the boxes.
bool Syuzei_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        close();
    } else if (watched == ebox[0] && enter) {
        ebox[1]->setFocus();
        ebox[1]->selectAll();
    } else if (watched == ebox[1] && enter) {
        Shuukei->setFocus();
    } else if (watched == ebox[1] && key == Qt::Key_Up) {
        ebox[0]->setFocus();
        ebox[0]->selectAll();
    } else {
        return false;
    }
    return true;
}

namespace {
// Initialised when the program loads, which enters the screen in the registry under its name
// without a call from elsewhere.
const bool syuzeiRegistered =
    ScreenRegistry::add(QStringLiteral("Syuzei_frm"), [](const ScreenOpening &o) { return new Syuzei_frm(o.session); });
}

}  // namespace zv::stock
