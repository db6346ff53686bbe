/*
 * Reads what a delivery note's header needs from the stored slip and turns it into plain values.
 * Work starts with OpenSlipLines, whose joined rows carry the header fields beside each line, so
 * ReadSlipHead needs no query of its own; the codes it copies out then select the addressee, the
 * tax unit and the names. Two kinds of absence are kept apart: an empty optional means there is
 * nothing to print, while a master row that must exist raises DbError through missingRow. No
 * result is kept between calls.
 */
#include "slips/print/SlipBlocks.h"

#include "foundation/Dates.h"
#include "foundation/Lookups.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "shell/MenuDirections.h"

namespace zv::slipprint {

namespace {

// Must throw on every path: AddresseeOf ends on a call to this and has no return value after it.
[[noreturn]] void missingRow(const QString &what) {
    throw db::DbError(db::err::NoCurrentRecord, what);
}

// A field of blanks alone becomes empty here, which the isEmpty tests on contact and tenmei depend
// on.
QString trimmedText(const db::Recordset &rs, const QString &field) { return rs.text(field).trimmed(); }

// Builds the message only; TaxNoticeOf and AddresseeOf pass it on to missingRow.
QString missingCustomer(long torCode) {
    return MenuDirections::registerFirst(QStringLiteral("得意先マスターに得意先コード %1 がありません。").arg(torCode),
                                         QStringLiteral("Deal_frm"), QStringLiteral("Tor"));
}

}  // namespace

// The inner join gives no row for a slip without lines, just as for an unknown number. Both Dur
// and Dud have a Kubun: the header's is renamed Settlement, so plain Kubun is the line's. Office
// and number are matched together in the joins to Dud and DudB, so equal slip numbers of two
// offices do not mix.
db::Recordset OpenSlipLines(const Session &session, long dno) {
    return session.db().openRecordset(QStringLiteral(
                     "SELECT Dud.Dno, Dud.Eda, Dud.Kubun, Dud.HinCode, Dud.HinNamae, Dud.SizCode, Dud.SizNamae, "
                     "Dud.IriSuu, Dud.TniCode, Dud.Suu, Dud.STanka, Dud.SGaku, Dud.UTanka, Dud.UGaku, Dud.ZeiFlag, "
                     "Dud.ZeiGaku, Dud.EigCode, Dur.TorCode, Dur.NouCode, Dur.Hizuke, Dur.TanCode, Dur.TakCode, "
                     "Dur.Koguchi, Dur.Tekiyo, Dur.SNo, Dur.Kubun AS Settlement, Mak.Ryaku, Siz.Teika, Tni.Namae AS TniNamae, "
                     "Hin.Code AS HinMaster, Hin.Namae AS HinMasterName, Hin.PNamae, Hin.Kata, DudB.Bikou "
                     "FROM Dur INNER JOIN Dud ON Dur.EigCode = Dud.EigCode AND Dur.Dno = Dud.Dno "
                     "LEFT JOIN Hin ON Dud.HinCode = Hin.Code "
                     "LEFT JOIN Mak ON Hin.MakCode = Mak.Code "
                     "LEFT JOIN Siz ON Dud.HinCode = Siz.HinCode AND Dud.SizCode = Siz.Code "
                     "LEFT JOIN Tni ON Dud.TniCode = Tni.Code "
                     "LEFT JOIN DudB ON Dud.Dno = DudB.Dno AND Dud.EigCode = DudB.EigCode AND Dud.Eda = DudB.Eda "
                     "WHERE Dur.Dno = ? AND Dur.EigCode = ? ORDER BY Dud.Eda"),
                 {qlonglong(dno), session.gEigCode});
}

// The recordset must stand on a row; test eof first.
SlipHead ReadSlipHead(const db::Recordset &row) {
    SlipHead h;
    h.dno = long(row.integer(QStringLiteral("Dno")));
    h.torCode = long(row.integer(QStringLiteral("TorCode")));
    h.nouCode = long(row.integer(QStringLiteral("NouCode")));
    h.hizuke = row.date(QStringLiteral("Hizuke"));
    h.tanCode = long(row.integer(QStringLiteral("TanCode")));
    h.takCode = long(row.integer(QStringLiteral("TakCode")));
    h.koguchi = int(row.integer(QStringLiteral("Koguchi")));
    h.tekiyo = row.text(QStringLiteral("Tekiyo"));
    h.sNo = int(row.integer(QStringLiteral("SNo")));
    // This belongs to the line, not the header, so read the head from the first row to get the
    // first line's kind.
    h.firstLineKind = int(row.integer(QStringLiteral("Kubun")));
    h.settlement = int(row.integer(QStringLiteral("Settlement")));
    return h;
}

int TaxNoticeOf(const Session &session, long torCode) {
    // Code -1 takes the same path as other codes, so Tor needs a row for it.
    const db::Recordset rs = session.db().openRecordset(QStringLiteral("SELECT Zeituuchi FROM Tor WHERE Code = ?"), {qlonglong(torCode)});
    if (rs.eof()) missingRow(missingCustomer(torCode));
    return int(rs.integer(QStringLiteral("Zeituuchi")));
}

// The first part of a LineText may be cut, the second may not. The blank before tenmei stays when
// tenmei is empty, so the honorific then stands three blanks after the name.
print::LineText Addressee::nameLine() const {
    QString after = QLatin1Char(' ') + tenmei;
    if (contact.isEmpty()) after += QStringLiteral("  ") + options::HonorificText(keishoCode);
    return {namae, after};
}

print::LineText Addressee::contactLine() const {
    if (contact.isEmpty()) return QString("");
    return {chiName + QLatin1Char(' ') + contact, QStringLiteral(" 様")};
}

std::optional<Addressee> FindAddressee(db::Database &db, long torCode, long nouCode) {
    // A delivery place without a row gives nullopt; there is no falling back to the customer. Nou
    // is searched by customer and place code together.
    const bool place = nouCode != 0;
    const db::Recordset rs =
        place ? db.openRecordset(QStringLiteral("SELECT * FROM Nou WHERE TorCode = ? AND Code = ?"), {qlonglong(torCode), qlonglong(nouCode)})
              : db.openRecordset(QStringLiteral("SELECT * FROM Tor WHERE Code = ?"), {qlonglong(torCode)});
    if (rs.eof()) return std::nullopt;
    Addressee a;
    a.yubin = rs.text(QStringLiteral("Yubin"));
    a.addr1 = rs.text(QStringLiteral("Addr1"));
    a.addr2 = rs.text(QStringLiteral("Addr2"));
    a.tel = rs.text(QStringLiteral("Tel"));
    a.fax = rs.text(QStringLiteral("Fax"));
    a.namae = trimmedText(rs, QStringLiteral("Namae"));
    a.tenmei = trimmedText(rs, QStringLiteral("Tenmei"));
    a.contact = trimmedText(rs, place ? QStringLiteral("Ntantou") : QStringLiteral("Ttantou"));
    a.keishoCode = int(rs.integer(QStringLiteral("KeishoCode")));
    a.chiCode = int(rs.integer(QStringLiteral("ChiCode")));
    // contactLine uses the position only beside a contact person, so the lookup is spared without
    // one.
    if (!a.contact.isEmpty()) a.chiName = options::ChiName(db, a.chiCode);
    return a;
}

Addressee AddresseeOf(const Session &session, long torCode, long nouCode) {
    if (std::optional<Addressee> found = FindAddressee(session.db(), torCode, nouCode)) return *found;
    if (nouCode != 0)
        missingRow(MenuDirections::registerFirst(
            QStringLiteral("得意先コード %1 の納品先コード %2 がありません。").arg(torCode).arg(nouCode),
            QStringLiteral("Nou_frm"), QStringLiteral("Nou")));
    // Reached only with nouCode 0, since the branch above throws.
    missingRow(missingCustomer(torCode));
}

print::LineText OneTimeAddressee::nameLine() const { return {namae, QLatin1Char(' ') + keisho}; }

// The Kind condition limits the search to rows stored for sales slips. The texts are taken as
// stored, untrimmed.
std::optional<OneTimeAddressee> OneTimeAddresseeOf(const Session &session, long dno) {
    const db::Recordset rs = session.db().openRecordset(
        QStringLiteral("SELECT Namae, Keisho, Addr1, Addr2 FROM TempTor WHERE Kind = 'Dur' AND Dno = ? AND EigCode = ?"),
        {qlonglong(dno), session.gEigCode});
    if (rs.eof()) return std::nullopt;
    return OneTimeAddressee{rs.text(QStringLiteral("Namae")), rs.text(QStringLiteral("Keisho")),
                            rs.text(QStringLiteral("Addr1")), rs.text(QStringLiteral("Addr2"))};
}

// Turns the lookup's "NoMatch" answer into nullopt, so that word is not printed as a name.
std::optional<QString> NameOf(db::Database &db, const QString &table, long code) {
    const QVariant name = Utility::NameByCode(db, table, code);
    if (name.toString() == QLatin1String("NoMatch")) return std::nullopt;
    return name.toString();
}

QString SlipDateText(const Session &session, const QDate &date) {
    if (!date.isValid()) return QString("");
    if (session.gCalendarMode == 1) {
        const QString era = Era::eraLetter(date) == QLatin1String("R") ? QStringLiteral("令和") : QStringLiteral("平成");
        // Each arg fills the lowest marker left, so the calls must stay in this order. Month and
        // day are unpadded here, but have two digits in the western form below.
        return QStringLiteral("%1 %2 年 %3 月 %4 日 発行 ")
            .arg(era)
            .arg(Era::eraYear(date))
            .arg(date.month())
            .arg(date.day());
    }
    return date.toString(QStringLiteral("yyyy 年 MM 月 dd 日 発行"));
}

std::optional<Issuer> IssuerOf(const Session &session) { return IssuerOf(session, session.gSlipIssuer); }

// 0 or less returns before any query, 1 reads the company, and 2 or more reads the session's
// office.
std::optional<Issuer> IssuerOf(const Session &session, int setting) {
    if (setting <= 0) return std::nullopt;
    Issuer i;
    i.company = setting == 1;
    const db::Recordset rs = i.company ? session.db().openRecordset(QStringLiteral("SELECT * FROM Com"))
                                       : session.db().openRecordset(QStringLiteral("SELECT * FROM Eig WHERE Code = ?"), {session.gEigCode});
    if (rs.eof())
        missingRow(i.company ? MenuDirections::registerFirst(QStringLiteral("会社の登録がありません。"), QStringLiteral("Kaisya_frm"),
                                                             QStringLiteral("Com"))
                             : MenuDirections::registerFirst(QStringLiteral("営業所コード %1 の登録がありません。").arg(session.gEigCode),
                                                             QStringLiteral("Eigyo_frm"), QStringLiteral("Eig")));
    // Only the name's column differs between the two tables.
    i.name = rs.text(i.company ? QStringLiteral("Kaisya") : QStringLiteral("Namae"));
    i.yubin = rs.text(QStringLiteral("Yubin"));
    i.addr1 = rs.text(QStringLiteral("Addr1"));
    i.addr2 = rs.text(QStringLiteral("Addr2"));
    i.tel = rs.text(QStringLiteral("Tel"));
    i.fax = rs.text(QStringLiteral("Fax"));
    return i;
}

}  // namespace zv::slipprint
