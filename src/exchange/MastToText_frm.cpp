/*
 * Sends the chosen master to a text file, to paper or to a spreadsheet book. Clicks come through
 * commandClicked and keys through listKey, and both lead to the same methods, though the book has
 * a key (F8) and no button. Without a choice each method ends quietly, and an empty master is told
 * before any output is made: the text and print paths ask hasRecordsTold first, while the book
 * path goes by the result of writeMasterBook.
 */
#include "exchange/MastToText_frm.h"

#include "exchange/MasterBooks.h"
#include "exchange/MasterCatalogue.h"
#include "exchange/MasterPrint.h"
#include "exchange/MasterText.h"
#include "foundation/Dialogs.h"
#include "foundation/SysFunc.h"
#include "platform/db/Database.h"
#include "print/PB.h"
#include "print/PrintCatalogue.h"
#include "print/Prt_frm.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include <optional>

namespace zv {

using namespace exchange;

namespace {

const QString MasterListName = print::PrintCatalogue::listed(QStringLiteral("マスタ一覧"));

const bool mastToTextRegistered = ScreenRegistry::add(QStringLiteral("MastToText_frm"), [](const ScreenOpening &o) { return new MastToText_frm(o); });

}  // namespace

MastToText_frm::MastToText_frm(const ScreenOpening &opening)
    : MasterChoice(opening.menu, QStringLiteral("MastToText_frm"), QStringLiteral("マスタのテキスト化"), QStringLiteral("マスターファイル化"),
                   TwipsRect(1110, 135, 3375, 375), TwipsRect(975, 660, 3735, 315),
                   {{QStringLiteral("戻る(Esc)"), TwipsRect(900, 1185, 1455, 375)},
                    {QStringLiteral("印刷 F9"), TwipsRect(2475, 1185, 1095, 375)},
                    {QStringLiteral("出力 F10"), TwipsRect(3675, 1185, 1095, 375)}}),
      session_(opening.session) {
    resize(Twips(5595), Twips(1815));
}

void MastToText_frm::commandClicked(int index) {
    switch (index) {
    case 0: close(); break;
    case 1: PrintList(); break;
    case 2: TextExport(); break;
    default: break;
    }
}

// True stops the key in MasterChoice::eventFilter, so the combo box does not act on it as well.
bool MastToText_frm::listKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F10: TextExport(); return true;
    case Qt::Key_F9: PrintList(); return true;
    case Qt::Key_F8: ExcelList(); return true;
    default: return false;
    }
}

bool MastToText_frm::hasRecordsTold(const MasterEntry &entry) {
    // Three outcomes have to be told apart: reported swallows a DbError after showing it, which
    // leaves this unset. A plain bool starting as false would add the "no records" message to the
    // error.
    std::optional<bool> hasRecords;
    reported([&] { hasRecords = masterHasRecords(session_.db(), entry); });
    if (!hasRecords) return false;  // a failure, told
    if (!*hasRecords) Utility::Alert(QStringLiteral("レコードがありません！"));
    return *hasRecords;
}

void MastToText_frm::TextExport() {
    const MasterEntry *entry = masterEntry(selectedMaster());
    if (!entry || !hasRecordsTold(*entry)) return;
    const QString path =
        Utility::SaveFileName(this, {QStringLiteral("text (*.txt *.doc)"), QStringLiteral("All Files (*)")}, QStringLiteral("txt"));
    if (path.isEmpty()) return;
    Utility::ShowMessage(QStringLiteral("出力中しばらくおまちください"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The export runs on this thread, so the callback pumps events to let the count repaint. User
    // input is held back meanwhile, or a second F10 could start another export inside this one.
    const TextExportResult result = writeMasterText(session_.db(), *entry, path, [](int records) {
        Utility::UpdateMessage(QStringLiteral("出力中しばらくおまちください（%1 件）").arg(records));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Override cursors stack, so the one set above is taken off once, before the closing message
    // appears.
    QApplication::restoreOverrideCursor();
    Utility::HideMessage();
    if (!result.written)
        Utility::Alert(result.error);
    else
        Utility::Alert(result.notice.isEmpty() ? QStringLiteral("終了しました。")
                                               : QStringLiteral("終了しました。\n\n") + result.notice);
}

void MastToText_frm::PrintList() {
    const int number = selectedMaster();
    if (number == 0) return;
    // An empty master is told before a printer is chosen for nothing, as
    // the text export tells it.
    if (const MasterEntry *entry = masterEntry(number); entry && !hasRecordsTold(*entry)) return;
    Prt_frm choice(this, MasterListName, MasterPrint::paper());
    SysFunc::ScaleForm(&choice, session_.gScreenScale);
    choice.exec();
    if (!choice.Flag) return;
    MasterPrint list(session_);
    // Not run through reported, which catches DbError alone; here any std::exception from building
    // or printing the list goes to PB::ReportError. A false from BuildJob prints nothing.
    try {
        if (list.BuildJob(number)) PB::PrintDocument(list.job());
    } catch (const std::exception &e) {
        PB::ReportError(e);
    }
    cbox->setFocus();
}

void MastToText_frm::ExcelList() {
    const int number = selectedMaster();
    if (number == 0) return;
    reported([this, number] {
        // An empty master is told, as the text export and the masters' books tell it.
        if (writeMasterBook(session_.db(), masterListBook(number)) == BookResult::NoRecords)
            Utility::Alert(QStringLiteral("レコードがありません！"));
    });
}

}  // namespace zv
