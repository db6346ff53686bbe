/*
 * Runs the dialogs behind the slip screen's function keys and carries their results back into the
 * slip. Rows come from the query functions, and a choice goes on to the header entry, the line
 * entry or the slip's lines. Handlers that work on the slip's lines directly first store the
 * visible rows, because the boxes may hold newer input than the slip. Those that fill lines call
 * SlotsFilled last. A row argument counts from the top of the visible grid, so the slot is the
 * first visible slot plus the row.
 */
#include "slips/entry/SlipPickers.h"

#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "slips/entry/EditedSlip.h"
#include "slips/entry/HinInfo_frm.h"
#include "slips/entry/History_frm.h"
#include "slips/entry/LineImport.h"
#include "slips/entry/OpenLines.h"
#include "slips/entry/Posting_frm.h"
#include "slips/entry/SlipEntryHost.h"
#include "slips/entry/SlipFigures.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLineEntry.h"
#include "slips/entry/UnsavedSlipGuard.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipList_frm.h"
#include "slips/entry/UnsavedSlip.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

namespace zv::slips {

namespace {

QString partnerSide(const SlipKind &kind) {
    return kind.customerSide() ? QStringLiteral("得意先") : QStringLiteral("仕入先");
}

}  // namespace

// The host, its boxes and kind, and both entry objects are held by reference and must outlive this
// object, which is a Qt child of the host's dialog parent.
SlipPickers::SlipPickers(SlipEntryHost &host, SlipHeaderEntry &header, SlipLineEntry &lines)
    : QObject(&host.dialogParent()), h_(host), boxes_(host.boxes()), kind_(host.slip().kind()), header_(header), lines_(lines) {}

bool SlipPickers::partnerChosen() {
    // A combo box with nothing selected has the index -1.
    if (boxes_.cbox[1]->currentIndex() >= 0) return true;
    Utility::Alert(kind_.missingPartnerMessage());
    return false;
}

void SlipPickers::PickEarlierSlip() {
    // The partner is asked for here and not taken from the slip, so this works before a partner is
    // chosen on screen.
    const std::optional<QString> partner = Help_frm::choosePartner(&h_.dialogParent(), h_.session(), kind_.partnerTable());
    if (!partner) return;
    SlipList_frm list(PartnerSlips(h_.session().db(), kind_, long(Utility::NumVal(*partner)), h_.session().gEigCode),
                      h_.session(), &h_.dialogParent());
    SysFunc::ScaleForm(&list, h_.session().gScreenScale);
    // Closing the list with OK but no row selected counts as no choice.
    if (list.exec() != QDialog::Accepted || !list.chosen()) return;
    header_.openSlip(list.slip(*list.chosen()));
}

void SlipPickers::ShowProductHistory(int row) {
    if (!partnerChosen()) return;
    History_frm history(partnerSide(kind_), boxes_.cbox[1]->currentText(),
                        PartnerHistory(h_.session().db(), kind_, h_.slip().header.partnerCode,
                                       h_.session().gExtendedProductList != 0),
                        h_.session().gExtendedProductList != 0, h_.session(), &h_.dialogParent());
    SysFunc::ScaleForm(&history, h_.session().gScreenScale);
    if (history.exec() != QDialog::Accepted || !history.chosen()) return;
    const HistoryRow &h = history.row(*history.chosen());
    QString hin = h.hinCode, siz = h.sizCode;
    // The codes go in through the line entry, not straight into the slip's lines, and lose the
    // leading zeros of their stored form first.
    lines_.EnterCodes(row, Utility::StripLeadingZeros(hin), Utility::StripLeadingZeros(siz));
}

void SlipPickers::ShowProductInfo(int row) {
    SlipGrid &grid = h_.grid();
    grid.StoreVisibleRows(grid.firstSlot());
    const SlipLine &l = h_.slip().lines[grid.firstSlot() + row];
    const SlipGrid::Row &w = grid.row(row);
    const bool customerSide = kind_.customerSide();
    ProductInfoQuestion q;
    q.hinCode = w.fHinCode->text();
    q.sizCode = w.fSizCode->text();
    q.customerSide = customerSide;
    // UTanka is the slip's own price and STanka the opposite one: on a customer slip UTanka is the
    // sale price, on a supplier slip the purchase price. The box texts passed to init below are
    // swapped in the same way.
    q.purchasePrice = customerSide ? l.STanka : l.UTanka;
    q.salePrice = customerSide ? l.UTanka : l.STanka;
    q.noStockKept = l.ZaiFlag == NoStockKept;
    const EditedSlip &slip = h_.slip();
    q.closingDay = slip.closingDay;
    q.slipDate = slip.header.date;
    q.office = h_.session().gEigCode;
    // One window is created on first use, scaled once and then refilled for each request. The
    // QPointer turns null if the window is destroyed, so the next request creates another.
    if (!info_) {
        info_ = new HinInfo_frm(h_.session(), &h_.dialogParent());
        SysFunc::ScaleForm(info_, h_.session().gScreenScale);
    }
    info_->init(w.fHinCode->text(), w.fSizCode->text(), w.fHinNamae->text(), w.fSizNamae->text(),
                (customerSide ? w.fSTanka : w.fTanka)->text(), (customerSide ? w.fTanka : w.fSTanka)->text(),
                ProductInfoOf(h_.session(), q));
    info_->show();
    info_->raise();
}

void SlipPickers::TransferOpenLines(int row) {
    const SlipKind &kind = kind_;
    if (!kind.offersTransfer() || h_.session().gHideSlipTransfer) return;
    if (!partnerChosen()) return;
    SlipGrid &grid = h_.grid();
    grid.StoreVisibleRows(grid.firstSlot());
    const int slot = grid.firstSlot() + row;
    // Only the Dur kind has two sources and asks; for other kinds the short circuit leaves this
    // false without a question.
    const bool fromOrders = kind.slipTable == QLatin1String("Dur") &&
                            Utility::Confirm(QStringLiteral("伝票の選択"), QStringLiteral("注文伝票より"),
                                             QStringLiteral("見積伝票より"));
    EditedSlip &slip = h_.slip();
    const QVector<OpenLine> open = FindOpenLines(h_.session().db(), OpenLineTable(kind, fromOrders), slip.header.partnerCode,
                                                 h_.session().gEigCode, slip.lines, slip.transfers);
    // Unit names are taken from the first grid row's combo box, keyed by unit code, for the dialog
    // to show.
    QMap<int, QString> units;
    const QComboBox *unitBox = grid.row(0).fTanni;
    for (int i = 0; i < unitBox->count(); ++i) units.insert(unitBox->itemData(i).toInt(), unitBox->itemText(i));
    Posting_frm posting(partnerSide(kind), boxes_.cbox[1]->currentText(), open, FreeSlotsFrom(slip.lines, slot), units,
                        h_.session(), &h_.dialogParent());
    SysFunc::ScaleForm(&posting, h_.session().gScreenScale);
    posting.exec();
    // The dialog's flag decides whether to go on; the result of exec is not looked at.
    if (!posting.itsFlg) return;
    const QVector<LinePick> picks = posting.picks();
    if (!TakeOpenLines(h_.session().db(), slip.lines, slot, picks, grid.options().twoDecimalAmounts)) {
        Utility::Alert(NoMoreFreeLinesMessage(FreeSlotsFrom(slip.lines, slot)));
        return;
    }
    // The done marks are added only once the lines have been taken, so a transfer that does not
    // fit adds none.
    slip.transfers += posting.doneMarks();
    h_.figures().SlotsFilled();
}

void SlipPickers::ImportLines() {
    if (kind_.slipTable != QLatin1String("Dur") || !h_.session().gLineImport) return;
    SlipGrid &grid = h_.grid();
    grid.StoreVisibleRows(grid.firstSlot());
    // The import fills a copy, so a refused file or a declined replacement leaves the slip's own
    // lines as they were.
    SlipLines imported = h_.slip().lines;
    // The qualifier is needed because the member function of the same name hides the free one. The
    // file is looked for in the process's current directory.
    const LineImportResult r = slips::ImportLines(h_.session().db(), QDir::currentPath(), imported,
                                                     LineFigureSettings::of(h_.session()));
    if (!r.ok()) {
        Utility::Alert(r.refusal);
        return;
    }
    // The file's lines replace the slip's, every one of them: none typed
    // before stays below them.
    if (h_.slip().lines.lineCount() > 0 && !h_.guard().mayDrop(Dropping::ByReplacingLines)) return;
    // With 3 lines imported, slots 0 to 2 stay and the copy is cleared from slot 3 on. This comes
    // after the operator's consent, which is asked for only when the file was readable and the
    // slip already has lines.
    for (int s = r.lines; s < imported.size(); ++s) imported.clearSlot(s);
    h_.slip().lines = imported;
    h_.figures().SlotsFilled();
}

}  // namespace zv::slips
