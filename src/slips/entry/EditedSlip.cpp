/*
 * Carries one slip between its stored form and the header and lines being edited: read fills the
 * members from a SlipDraft, draft builds one for the save, and clear goes back to an empty new
 * slip. mode and shownDno decide which number a draft bears, and shownStamp passes from the
 * reading into the next draft. keepUntoldSave takes a snapshot in untold_, which correctStoredSave
 * subtracts from the slip; read, clear and correctStoredSave then drop it.
 */
#include "slips/entry/EditedSlip.h"

#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipPartner.h"

namespace zv::slips {

EditedSlip::EditedSlip(const SlipKind &kind, int slotCount) : lines(slotCount), kind_(&kind) {}

SlipMonth EditedSlip::month(const Session &session) const { return SlipMonth::of(session, closingDay, header.date); }

ledgers::SlipTaxTerms EditedSlip::taxTerms() const {
    // A settlement below 0 counts as 0, on account, here and in draft, so neither the tax terms
    // nor the saved slip gets a negative one.
    return slipTaxTerms(partnerTax, qMax(0, header.settlement), header.date);
}

LoadResult EditedSlip::read(const Session &session, long dno) {
    SlipDraft d;
    // The lines are handed over directly and the rest goes through d, so on any outcome but Loaded
    // the header, mode and stamp are still those of the slip before.
    const LoadResult loaded = LoadSlip(session.db(), *kind_, dno, session.gEigCode, d, lines, LoadOptions::fromSettings(session));
    if (loaded.outcome != LoadResult::Loaded) return loaded;
    header = SlipHeader{};
    header.numberText = QString::number(dno);
    header.date = d.date;
    header.tanCode = d.tanCode;
    header.classCode = d.classCode;
    header.partnerCode = d.partnerCode;
    header.settlement = d.settlement;
    header.tekiyo = d.tekiyo;
    header.sNo = d.sNo;
    header.nouCode = d.nouCode;
    header.placeChosen = d.nouCode != 0;
    header.takCode = d.takCode;
    header.koguchi = d.koguchi;
    oneTime = d.partnerCode == OneTimePartnerCode && loaded.oneTimeFound ? d.oneTime : OneTimePartner{};
    if (const PartnerTerms terms = ReadPartnerTerms(session, kind_->customerSide(), d.partnerCode); terms.found) {
        partnerTax = terms.tax();
        closingDay = terms.closingDay;
    }
    mode = SlipMode::Edit;
    shownDno = dno;
    proposedDno = 0;
    shownStamp = d.readStamp;
    transfers.clear();
    untold_.reset();
    return loaded;
}

SlipDraft EditedSlip::draft(const QString &getudo) const {
    SlipDraft d;
    d.kind = kind_;
    d.mode = mode;
    // A stored slip is saved under the number it was loaded by.
    d.number = mode == SlipMode::Edit ? shownDno : TypedSlipNumber(header.numberText).value_or(0);
    d.date = header.date;
    d.getudo = getudo;
    d.tanCode = header.tanCode;
    d.classCode = header.classCode;
    d.partnerCode = header.partnerCode;
    d.tekiyo = header.tekiyo;
    d.sNo = header.sNo;
    d.settlement = qMax(0, header.settlement);
    if (kind_->customerSide()) {
        d.nouCode = header.nouCode;
        d.takCode = header.takCode;
        d.koguchi = header.koguchi;
    }
    d.oneTime = oneTime;
    d.lines = &lines;
    d.transfers = transfers;
    d.readStamp = shownStamp;
    return d;
}

void EditedSlip::clear() {
    header = SlipHeader{};
    lines.clear();
    oneTime = {};
    closingDay = 0;
    mode = SlipMode::New;
    shownDno = 0;
    proposedDno = 0;
    shownStamp.clear();
    transfers.clear();
    untold_.reset();
}

void EditedSlip::takenOverBooked() {
    transfers.clear();
    for (int s = 0; s < lines.size(); ++s) lines[s].Source = {};
}

void EditedSlip::keepUntoldSave() { untold_ = Sent{header, lines, oneTime, transfers}; }

bool EditedSlip::changedSinceUntoldSave() const {
    // Without a snapshot nothing counts as changed. The header comparison includes the number box
    // as typed.
    return untold_ && !(untold_->header == header && untold_->lines.sameLinesAs(lines) &&
                        untold_->oneTime == oneTime && untold_->transfers == transfers);
}

void EditedSlip::correctStoredSave(long dno, const QByteArray &stamp) {
    if (untold_) {
        // A line takes over what the save booked for a line from the same source.
        QVector<LineSource> booked;
        // Sources are matched one for one, since removeOne uses up one booked entry per line: if
        // two lines from a source were sent and three stand now, two lose their Source and the
        // third is still booked by the next save.
        for (int s = 0; s < untold_->lines.size(); ++s)
            if (const SlipLine &l = untold_->lines[s]; l.hasLine() && l.Source.taken()) booked << l.Source;
        for (int s = 0; s < lines.size(); ++s)
            if (lines[s].hasLine() && booked.removeOne(lines[s].Source)) lines[s].Source = {};
        // Marks set after the sending stay in transfers for the next save.
        for (const TransferMark &m : untold_->transfers) transfers.removeOne(m);
    }
    header.numberText = QString::number(dno);
    mode = SlipMode::Edit;
    shownDno = dno;
    proposedDno = 0;
    shownStamp = stamp;
    untold_.reset();
}

}  // namespace zv::slips
