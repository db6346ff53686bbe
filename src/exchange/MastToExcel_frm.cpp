/*
 * Lets the user save the chosen master as a spreadsheet book. Button clicks reach commandClicked
 * and keys reach listKey, both called by MasterChoice, and either way ExcelExport hands the layout
 * from masterBook to writeMasterBook.
 */
#include "exchange/MastToExcel_frm.h"

#include "exchange/MasterBooks.h"
#include "foundation/Dialogs.h"
#include "foundation/SysFunc.h"
#include "platform/db/Database.h"
#include "shell/DispatchRegistry.h"

#include <QComboBox>
#include <QKeyEvent>

namespace zv {

using namespace exchange;

namespace {

const bool mastToExcelRegistered = ScreenRegistry::add(QStringLiteral("MastToExcel_frm"), [](const ScreenOpening &o) { return new MastToExcel_frm(o); });

}  // namespace

MastToExcel_frm::MastToExcel_frm(const ScreenOpening &opening)
    : MasterChoice(opening.menu, QStringLiteral("MastToExcel_frm"), QStringLiteral("マスタのエクセル化"), QStringLiteral("マスターエクセル化"),
                   TwipsRect(1200, 210, 3375, 375), TwipsRect(1065, 735, 3735, 315),
                   {{QStringLiteral("戻る(Esc)"), TwipsRect(1320, 1260, 1455, 375)},
                    {QStringLiteral("Excel　 F10"), TwipsRect(2985, 1260, 1095, 375)}}),
      session_(opening.session) {
    resize(Twips(5685), Twips(1920));
}

void MastToExcel_frm::commandClicked(int index) {
    // The index is the button's place in the list given to the constructor, so the two must change
    // together.
    if (index == 0)
        close();
    else
        ExcelExport();
}

bool MastToExcel_frm::listKey(int key) {
    // False passes the key on to the combo box. Enter also arrives here, as Key_Return, and does
    // nothing on this screen.
    if (key != Qt::Key_F10) return false;
    ExcelExport();
    return true;
}

void MastToExcel_frm::ExcelExport() {
    const int number = selectedMaster();
    if (number == 0) return;
    // NotSaved needs no message here, since writeMasterBook has already told the user.
    reported([this, number] {
        // An empty master is told, as the text export tells it, rather than ending without a word.
        if (writeMasterBook(session_.db(), masterBook(number)) == BookResult::NoRecords)
            Utility::Alert(QStringLiteral("レコードがありません！"));
    });
}

}  // namespace zv
