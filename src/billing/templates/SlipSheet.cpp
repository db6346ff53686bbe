#include "billing/templates/SlipSheet.h"

#include "foundation/Lookups.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipDraft.h"

namespace zv::templates {

std::vector<SlipLine> ReadSlip(db::Database &db, int office, long dno, SlipHead &head) {
    std::vector<SlipLine> lines;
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
                                     int(rs.integer(QStringLiteral("ZeiFlag")))});
        });
    return lines;
}

int TaxNoticeOf(db::Database &db, long torCode) {
    return db.scalar(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)}).toInt();
}

print::LineText Addressee::fullName() const { return {namae.trimmed(), QLatin1Char(' ') + tenmei.trimmed()}; }

print::LineText Addressee::nameLine() const {
    const print::LineText name = fullName();
    return contact.isEmpty() ? print::LineText(name.head, name.tail + QStringLiteral("  ") + honorific) : name;
}

print::LineText Addressee::contactLine() const { return {contact, QStringLiteral(" 様")}; }

Addressee AddresseeOf(db::Database &db, long torCode, long nouCode) {
    const db::Recordset rs =
        nouCode == 0 ? db.openRecordset(QStringLiteral("SELECT *, Ttantou AS Tantou FROM Tor WHERE Code = ?"),
                                        {qlonglong(torCode)})
                     : db.openRecordset(QStringLiteral("SELECT *, Ntantou AS Tantou FROM Nou WHERE TorCode = ? AND Code = ?"),
                                        {qlonglong(torCode), qlonglong(nouCode)});
    Addressee a;
    if (rs.eof()) return a;
    a.found = true;
    a.yubin = rs.text(QStringLiteral("Yubin"));
    a.addr1 = rs.text(QStringLiteral("Addr1"));
    a.addr2 = rs.text(QStringLiteral("Addr2"));
    a.namae = rs.text(QStringLiteral("Namae"));
    a.tenmei = rs.text(QStringLiteral("Tenmei"));
    a.keishoCode = int(rs.integer(QStringLiteral("KeishoCode")));
    a.honorific = options::HonorificText(a.keishoCode);
    const QString contact = rs.text(QStringLiteral("Tantou")).trimmed();
    if (!contact.isEmpty())
        a.contact = options::ChiName(db, int(rs.integer(QStringLiteral("ChiCode")))) + QLatin1Char(' ') + contact;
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
    a.keishoCode = a.honorific == QStringLiteral("様") ? 1 : 2;
    return a;
}

}  // namespace zv::templates
