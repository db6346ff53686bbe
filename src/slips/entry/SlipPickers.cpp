#include "slips/entry/SlipPickers.h"

#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/SysFunc.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/Values.h"
#include "foundation/comboSetting.h"
#include "slips/entry/HinInfo_frm.h"
#include "slips/entry/History_frm.h"
#include "slips/entry/LineImport.h"
#include "slips/entry/OpenLines.h"
#include "slips/entry/Posting_frm.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/SlipHeaderEntry.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLineEntry.h"
#include "slips/entry/SlipList_frm.h"
#include "slips/entry/Slip_frm.h"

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

SlipPickers::SlipPickers(Slip_frm &form, SlipHeaderEntry &header, SlipLineEntry &lines)
    : QObject(&form), f_(form), header_(header), lines_(lines) {}

HinInfo_frm *SlipPickers::infoWindow() const { return info_; }

bool SlipPickers::partnerChosen() {
    if (f_.cbox[1]->currentIndex() >= 0) return true;
    Utility::Alert(f_.kind().missingPartnerMessage());
    return false;
}

void SlipPickers::PickEarlierSlip() {
    const std::optional<QString> partner = Help_frm::choosePartner(&f_, f_.session(), f_.kind().partnerTable());
    if (!partner) return;
    SlipList_frm list(PartnerSlips(f_.session().db(), f_.kind(), long(Utility::NumVal(*partner)), f_.session().gEigCode),
                      f_.session(), &f_);
    SysFunc::ScaleForm(&list, f_.session().gScreenScale);
    if (list.exec() != QDialog::Accepted || !list.chosen()) return;
    header_.openSlip(list.slip(*list.chosen()));
}

void SlipPickers::ShowProductHistory(int row) {
    if (!partnerChosen()) return;
    const long partner = Utility::SelectedItemData(f_.cbox[1]);
    History_frm history(partnerSide(f_.kind()), f_.cbox[1]->currentText(),
                        PartnerHistory(f_.session().db(), f_.kind(), partner, f_.session().gExtendedProductList != 0),
                        f_.session().gExtendedProductList != 0, f_.session(), &f_);
    SysFunc::ScaleForm(&history, f_.session().gScreenScale);
    if (history.exec() != QDialog::Accepted || !history.chosen()) return;
    const HistoryRow &h = history.row(*history.chosen());
    QString hin = h.hinCode, siz = h.sizCode;
    lines_.EnterCodes(row, Utility::StripLeadingZeros(hin), Utility::StripLeadingZeros(siz));
}

void SlipPickers::ShowProductInfo(int row) {
    SlipGrid &grid = f_.grid();
    grid.StoreVisibleRows(grid.firstSlot());
    const SlipLine &l = f_.lines()[grid.firstSlot() + row];
    const SlipGrid::Row &w = grid.row(row);
    const bool customerSide = f_.kind().customerSide();
    ProductInfoQuestion q;
    q.hinCode = w.fHinCode->text();
    q.sizCode = w.fSizCode->text();
    q.customerSide = customerSide;
    q.purchasePrice = customerSide ? l.STanka : l.UTanka;
    q.salePrice = customerSide ? l.UTanka : l.STanka;
    q.noStockKept = l.ZaiFlag == NoStockKept;
    q.closingDay = int(Utility::NumVal(f_.MSimebi->text()));
    q.slipDate = Utility::DateFromBoxes(f_.session().gCalendarMode, f_.ebox[1], f_.ebox[2], f_.ebox[3]);
    q.office = f_.session().gEigCode;
    if (!info_) {
        info_ = new HinInfo_frm(f_.session(), &f_);
        SysFunc::ScaleForm(info_, f_.session().gScreenScale);
    }
    info_->init(w.fHinCode->text(), w.fSizCode->text(), w.fHinNamae->text(), w.fSizNamae->text(),
                (customerSide ? w.fSTanka : w.fTanka)->text(), (customerSide ? w.fTanka : w.fSTanka)->text(),
                ProductInfoOf(f_.session(), q));
    info_->show();
    info_->raise();
}

void SlipPickers::TransferOpenLines(int row) {
    const SlipKind &kind = f_.kind();
    if (!kind.offersTransfer() || f_.session().gHideSlipTransfer) return;
    if (!partnerChosen()) return;
    SlipGrid &grid = f_.grid();
    grid.StoreVisibleRows(grid.firstSlot());
    const int slot = grid.firstSlot() + row;
    const bool fromOrders = kind.slipTable == QLatin1String("Dur") &&
                            Utility::Confirm(QStringLiteral("伝票の選択"), QStringLiteral("注文伝票より"),
                                             QStringLiteral("見積伝票より"));
    const QVector<OpenLine> open = FindOpenLines(f_.session().db(), OpenLineTable(kind, fromOrders), Utility::SelectedItemData(f_.cbox[1]),
                                                 f_.session().gEigCode, f_.lines(), f_.Transfers);
    QMap<int, QString> units;
    const QComboBox *unitBox = grid.row(0).fTanni;
    for (int i = 0; i < unitBox->count(); ++i) units.insert(unitBox->itemData(i).toInt(), unitBox->itemText(i));
    Posting_frm posting(partnerSide(kind), f_.cbox[1]->currentText(), open, FreeSlotsFrom(f_.lines(), slot), units,
                        f_.session(), &f_);
    SysFunc::ScaleForm(&posting, f_.session().gScreenScale);
    posting.exec();
    if (!posting.itsFlg) return;
    const QVector<LinePick> picks = posting.picks();
    if (!TakeOpenLines(f_.session().db(), f_.lines(), slot, picks, grid.options().twoDecimalAmounts)) {
        Utility::Alert(NoMoreFreeLinesMessage(FreeSlotsFrom(f_.lines(), slot)));
        return;
    }
    f_.Transfers += posting.doneMarks();
    f_.SlotsFilled(slot, int(picks.size()));
}

void SlipPickers::ImportLines() {
    if (f_.kind().slipTable != QLatin1String("Dur") || !f_.session().gLineImport) return;
    SlipGrid &grid = f_.grid();
    grid.StoreVisibleRows(grid.firstSlot());
    const LineImportResult r = slips::ImportLines(f_.session().db(), QDir::currentPath(), f_.lines());
    if (!r.ok()) {
        Utility::Alert(r.refusal);
        return;
    }
    f_.SlotsFilled(0, r.lines);
}

}  // namespace zv::slips
