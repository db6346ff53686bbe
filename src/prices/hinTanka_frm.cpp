/*
 * Shows a maker's sizes at one rank's price beside a customer's price. The constructor adds maker
 * and rank choices and two groups of sort options to the CustomerTable base. On build, the rank
 * table is first filled in the database for customer and maker, then read back for the chosen rank
 * and order into the model the grid shows.
 */
#include "prices/hinTanka_frm.h"

#include "foundation/SysFunc.h"
#include "foundation/UnitPrices.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "prices/CustomerRanks.h"
#include "prices/PriceTables.h"
#include "shell/DispatchRegistry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zv {

using namespace prices;

namespace {

const bool hinTankaRegistered =
    ScreenRegistry::add(QStringLiteral("hinTanka_frm"), [](const ScreenOpening &o) { return new hinTanka_frm(o); });

// Indexes into cbox. MakerBox and RankBox must match the order of the two addChoice calls in the
// constructor.
enum Box { ClassBox, CustomerBox, MakerBox, RankBox };

}  // namespace

hinTanka_frm::hinTanka_frm(const ScreenOpening &opening)
    : hinTanka_frm(opening, new RowListModel<RankPriceRow>(rankPriceColumns())) {}

hinTanka_frm::hinTanka_frm(const ScreenOpening &opening, RowListModel<RankPriceRow> *prices)
    : CustomerTable(opening.session, QStringLiteral("ランク別単価表"), prices, {0, 1, 2, 3, 4, 5, 6, 7},
                    [prices] { prices->clear(); }),
      prices_(prices) {
    setObjectName(QStringLiteral("hinTanka_frm"));
    setWindowTitle(QStringLiteral("ランク別価格表"));
    Title->setGeometry(TwipsRect(4620, 120, 5400, 480));
    const QString frames[] = {QStringLiteral("ｺｰﾄﾞ"), QStringLiteral("ﾌﾘｶﾞﾅ")};
    const QString choices[] = {QStringLiteral("昇順"), QStringLiteral("降順"), QStringLiteral("無し")};
    // Option1 is filled frame by frame: 0 to 2 order by code, 3 to 5 by reading. The second option
    // of the second frame is 1 * 3 + 1 = 4. chosenOption depends on this layout.
    for (int f = 0; f < 2; ++f) {
        auto *frame = new QGroupBox(frames[f], this);
        frame->setGeometry(TwipsRect(240 + f * 2160, 0, 2100, 720));
        auto *group = new QButtonGroup(frame);
        for (int i = 0; i < 3; ++i) {
            auto *option = new QRadioButton(choices[i], frame);
            option->setObjectName(QStringLiteral("Option1_%1").arg(f * 3 + i));
            option->setGeometry(TwipsRect(60 + i * 660, 300, 660, 330));
            option->setChecked(i == 0);
            group->addButton(option);
            Option1 << option;
        }
    }
    addChoice(QStringLiteral("メーカー"), 6480, 780, 3000);
    addChoice(QStringLiteral("ランク"), 2760, 1560, 900);
    styledLabel(this, QStringLiteral("メーカー別ランク"), TwipsRect(240, 1560, 2400, 330));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(TwipsRect(240, 1920, 2400, 330));
    Action->setGeometry(TwipsRect(9720, 1140, 1500, 420));
    placeGrid(2460, 11600, 5400);

    options::FillMakCombo(session_.db(), cbox[MakerBox]);
    cbox[MakerBox]->setCurrentIndex(-1);
    // Ranks 1 to 5 show as A to E: rank 3 gives 'A' + 2, which is C. The item data starts at 1
    // because build takes 0 as no rank chosen.
    for (int rank = 1; rank <= 5; ++rank) comboSetting::AddItemData(cbox[RankBox], QString(QChar(u'A' + rank - 1)), rank);
    cbox[RankBox]->setCurrentIndex(-1);
}

// The rank is looked up when the maker box is left, for the customer and maker selected at that
// moment.
void hinTanka_frm::choiceLeft(int box) {
    CustomerTable::choiceLeft(box);
    if (box == MakerBox)
        Label1->setText(rankLabel(Utility::TorRank(session_.db(), Utility::SelectedItemData(cbox[CustomerBox]),
                                                   int(Utility::SelectedItemData(cbox[MakerBox])))));
}

// Returns the position within the group that starts at first, 0 or 3: with Option1[4] checked,
// chosenOption(3) gives 1. Without a checked button it falls back to 0, ascending.
int hinTanka_frm::chosenOption(int first) const {
    for (int i = 0; i < 3; ++i)
        if (Option1[first + i]->isChecked()) return i;
    return 0;
}

void hinTanka_frm::build() {
    const long customer = Utility::SelectedItemData(cbox[CustomerBox]);
    const long maker = Utility::SelectedItemData(cbox[MakerBox]);
    const int rank = int(Utility::SelectedItemData(cbox[RankBox]));
    // The choices stay still while the table fills.
    struct Disabled {
        QList<QWidget *> controls;
        explicit Disabled(QList<QWidget *> c) : controls(std::move(c)) {
            for (QWidget *w : controls) w->setEnabled(false);
        }
        // Runs when build ends, after rowsShown, and also when a database call throws, so the
        // controls do not stay locked.
        ~Disabled() {
            for (QWidget *w : controls) w->setEnabled(true);
        }
    } disabled({Action, DoExcel, cbox[0], cbox[1], cbox[2], cbox[3]});
    // If any choice is missing, the stored rank table is emptied along with the list, so no rows
    // of an earlier choice remain.
    if (customer == 0 || maker == 0 || rank == 0) {
        clearRankTable(session_.db());
        prices_->clear();
    } else {
        // Must come before rankTableRows, which reads what this stores. The rank only matters for
        // the reading.
        buildRankTable(session_.db(), customer, maker);
        prices_->setRows(rankTableRows(session_.db(), rank, chosenOption(0), chosenOption(3)));
    }
    rowsShown();
}

}  // namespace zv
