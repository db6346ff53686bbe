/*
 * Turns a postal code into an address from the session's database, bringing in a chooser only when
 * several rows share the code, and answers empty text on failure so that callers see no exception.
 */
#include "foundation/ZipAddress.h"

#include "foundation/Help_frm.h"
#include "foundation/Session.h"
#include "foundation/WorkAtHand.h"
#include "platform/db/Recordset.h"

#include <optional>

namespace zv::Utility3 {

namespace {

// The address taken among those of the code in `table`.
std::optional<QString> chosenAddress(const Session &session, const QString &table, const QString &code, QWidget *opener) {
    if (const auto handedIn = Utility::ServicesAtWork().zipAddress) return handedIn(table, code);
    return Help_frm::choose(opener, session, table, code);
}

}  // namespace

QString AddrOfZip(const Session &session, const QString &postalCode, QWidget *opener) {
    try {
        const QString code = postalCode.trimmed();
        bool ok = false;
        const qlonglong number = code.toLongLong(&ok);
        // toLongLong accepts a leading sign, so "-5" and "+5" are refused separately; "123-4567"
        // already fails the conversion.
        if (code.isEmpty() || !ok || code.startsWith('-') || code.startsWith('+')) return QString("");
        // The length of the text picks the table, not the number: "0600001" has seven characters
        // and reads Zip7, though it is bound as 600001.
        const QString table = code.size() <= 5 ? QStringLiteral("Zip") : QStringLiteral("Zip7");
        const auto rs = session.db().openRecordset(QStringLiteral("SELECT Addr FROM %1 WHERE Code=?").arg(table), {number});
        if (rs.recordCount() == 0) return QString("");
        if (rs.recordCount() == 1) return rs.text(QStringLiteral("Addr")).trimmed();
        const std::optional<QString> chosen = chosenAddress(session, table, code, opener);
        return chosen ? chosen->trimmed() : QString("");
    } catch (...) {
        return QString("");
    }
}

}  // namespace zv::Utility3
