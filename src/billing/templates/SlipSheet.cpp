/*
 * Reads one sales slip from the database and shapes its addressee into the lines a sheet prints.
 * In ReadSlipNote, ReadSlip fills the head and lines first; the head's codes then drive the
 * lookups of addressee, tax notice, staff and courier, and each line's codes drive its own. An
 * addressee comes from slipprint::FindAddressee or, for a one-time customer, from the slip's row
 * in TempTor, and both end in the same Addressee.
 */
#include "billing/templates/SlipSheet.h"

#include "billing/templates/SheetPages.h"
#include "foundation/Lookups.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipDraft.h"
#include "slips/print/SlipBlocks.h"
#include "slips/print/Slip_prn.h"

#include <optional>

namespace zv::templates {

std::vector<SlipLine> ReadSlip(db::Database &db, int office, long dno, SlipHead &head) {
    std::vector<SlipLine> lines;
    // Each row carries the head's columns beside those of one line. The aliases keep the slip's
    // own columns apart from Dud.*, which has a Dno too. The inner join gives no row for a slip
    // without lines, so its head stays untouched.
    db.forEachRow(
        QStringLiteral("SELECT Dur.Dno AS SlipNo, Dur.Hizuke AS SlipDate, Dur.TorCode AS SlipTor, Dur.NouCode, Dur.Tekiyo, "
                       "Dur.TanCode, Dur.TakCode, Dur.Koguchi, Dud.*, Mak.Ryaku "
                       "FROM Dur INNER JOIN Dud ON Dur.EigCode = Dud.EigCode AND Dur.Dno = Dud.Dno "
                       "LEFT JOIN Hin ON Dud.HinCode = Hin.Code LEFT JOIN Mak ON Hin.MakCode = Mak.Code "
                       "WHERE Dur.Dno = ? AND Dur.EigCode = ? ORDER BY Dud.Eda"),
        {qlonglong(dno), office}, [&](const db::Recordset &rs) {
            if (lines.empty())
                head = SlipHead{dno,
                                long(rs.integer(QStringLiteral("SlipTor"))),
                                long(rs.integer(QStringLiteral("NouCode"))),
                                rs.date(QStringLiteral("SlipDate")),
                                rs.text(QStringLiteral("Tekiyo")),
                                long(rs.integer(QStringLiteral("TanCode"))),
                                long(rs.integer(QStringLiteral("TakCode"))),
                                long(rs.integer(QStringLiteral("Koguchi")))};
            lines.push_back(SlipLine{int(rs.integer(QStringLiteral("Eda"))), int(rs.integer(QStringLiteral("Kubun"))),
                                     rs.text(QStringLiteral("HinCode")), rs.text(QStringLiteral("HinNamae")),
                                     rs.text(QStringLiteral("SizCode")), rs.text(QStringLiteral("SizNamae")),
                                     rs.text(QStringLiteral("Ryaku")), rs.currency(QStringLiteral("Suu")),
                                     rs.currency(QStringLiteral("UTanka")), rs.currency(QStringLiteral("UGaku")),
                                     rs.currency(QStringLiteral("ZeiGaku")), long(rs.integer(QStringLiteral("TniCode"))),
                                     int(rs.integer(QStringLiteral("ZeiFlag"))), {}, {}, {}});
        });
    return lines;
}

int TaxNoticeOf(db::Database &db, long torCode) {
    return db.scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).toInt();
}

// The tail starts with a blank even when tenmei is empty, so it is never empty itself and
// SheetPages::print passes the line on as a LineText.
print::LineText Addressee::fullName() const { return {namae.trimmed(), QLatin1Char(' ') + tenmei.trimmed()}; }

print::LineText Addressee::nameLine() const {
    const print::LineText name = fullName();
    // For 山田商店, 本店 and 御中 without a contact, the head is 山田商店 and the tail " 本店  御中". With a
    // contact the honorific is left out, since contactLine brings its own.
    return contact.isEmpty() ? print::LineText(name.head, name.tail + QStringLiteral("  ") + honorific) : name;
}

// Meant for an addressee with a contact; without one the line would be the bare 様.
print::LineText Addressee::contactLine() const { return {contact, QStringLiteral(" 様")}; }

Addressee AddresseeOf(db::Database &db, long torCode, long nouCode) {
    const std::optional<slipprint::Addressee> row = slipprint::FindAddressee(db, torCode, nouCode);
    return row ? SheetAddressee(*row) : Addressee();
}

Addressee SheetAddressee(const slipprint::Addressee &row) {
    Addressee a;
    a.found = true;
    a.yubin = row.yubin;
    a.addr1 = row.addr1;
    a.addr2 = row.addr2;
    a.namae = row.namae;
    a.tenmei = row.tenmei;
    a.keishoCode = row.keishoCode;
    a.honorific = options::HonorificText(row.keishoCode);
    // The person decides, not the title: a row with 部長 but no person leaves contact empty, so
    // nameLine adds the honorific.
    if (!row.contact.isEmpty()) a.contact = row.chiName + QLatin1Char(' ') + row.contact;
    return a;
}

Addressee SlipAddressee(db::Database &db, int office, const SlipHead &slip) {
    if (slip.torCode != slips::OneTimePartnerCode) return AddresseeOf(db, slip.torCode, slip.nouCode);
    const db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM TempTor WHERE Kind = 'Dur' AND Dno = ? AND EigCode = ?"), {qlonglong(slip.dno), office});
    Addressee a;
    if (rs.eof()) return a;
    a.found = true;
    a.addr1 = rs.text(QStringLiteral("Addr1"));
    a.addr2 = rs.text(QStringLiteral("Addr2"));
    a.namae = rs.text(QStringLiteral("Namae"));
    a.honorific = rs.text(QStringLiteral("Keisho"));
    // The slip stores the honorific as text, so the code is derived from it: 様 gives 1, anything
    // else, an empty text included, gives 2. The contact stays empty, so nameLine prints the
    // honorific.
    a.keishoCode = a.honorific == QStringLiteral("様") ? 1 : 2;
    return a;
}

SlipNote ReadSlipNote(const Session &session, long dno, NoteReading reading) {
    db::Database &db = session.db();
    SlipNote n;
    n.lines = ReadSlip(db, session.gEigCode, dno, n.slip);
    // Without lines the head was never filled, so the lookups below would have no codes to work
    // with.
    if (n.lines.empty()) return n;
    n.to = SlipAddressee(db, session.gEigCode, n.slip);
    n.taxNotice = TaxNoticeOf(db, n.slip.torCode);
    n.staff = NameOrEmpty(db, QStringLiteral("Tan"), n.slip.tanCode);
    n.courier = NameOrEmpty(db, QStringLiteral("Tak"), n.slip.takCode);
    std::optional<Slip_prn> remarks;
    // One Slip_prn serves all lines, and it is built only when remarks are asked for.
    if (reading.remarks) remarks.emplace(session);
    for (SlipLine &l : n.lines) {
        l.unit = NameOrEmpty(db, QStringLiteral("Tni"), l.tniCode);
        if (reading.listPrices) {
            // SizTeika is given copies, so the codes kept in the line stay as they were read.
            QString hin = l.hinCode;
            QString siz = l.sizCode;
            l.listPrice = options::SizTeika(db, hin, siz);
        }
        if (remarks) l.remark = remarks->LineRemark(dno, l.eda);
    }
    return n;
}

}  // namespace zv::templates
