/*
 * Reads products and their counterpart codes from the database into rows_, changes marks on those
 * rows in memory, and writes the marks back in one transaction. Rows arrive by two ways: a plain
 * listing of AiteCode, or an addition that first gathers candidates from Hin into the work table
 * TempTuikaAite and then lists what has accumulated there. Clicks, bulk marking and sorting touch
 * rows_ alone; the AiteCode table changes only in saveMarks. The work table outlives clear(), so
 * it has to be emptied by clearWork() before an addition can start from nothing.
 */
#include "masters/products/AiteCodeSheet.h"

#include "foundation/Values.h"
#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QHash>

#include <algorithm>

namespace zv::products {

namespace {

// The counterpart code readers take for a product: its first row.
const QString RegisteredCodeOf = QStringLiteral(
    "(SELECT a.AiteCode FROM AiteCode a WHERE a.HinCode=%1 ORDER BY a.AiteCode LIMIT 1)");

}  // namespace

// The two parts are joined without a separator and serve for ordering only; the database
// statements use the separate fields.
QString AiteRow::hinAiteKey() const { return hinCode + shownCode(aiteCode); }
QString AiteRow::aiteHinKey() const { return shownCode(aiteCode) + hinCode; }

// The work table must exist before addProducts or clearWork runs, so it is made here.
AiteCodeSheet::AiteCodeSheet(db::Database &db) : db_(db) { ensureWorkTable(); }

// A temporary table belongs to the connection, so a second sheet on the same connection finds the
// table already there, together with any rows left in it. The primary key admits a product once
// per counterpart code, but the same product may wait under several codes.
void AiteCodeSheet::ensureWorkTable() {
    db_.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS TempTuikaAite ("
                               "AiteCode TEXT NOT NULL, HinCode TEXT NOT NULL, Namae TEXT, "
                               "Flag INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (AiteCode, HinCode))"));
}

// The rows on the grid and their marks stay; only the candidates that the next addition would list
// again are forgotten.
void AiteCodeSheet::clearWork() { db_.execute(QStringLiteral("DELETE FROM TempTuikaAite")); }

void AiteCodeSheet::clear() {
    rows_.clear();
    hinSorted_ = false;
    aiteSorted_ = false;
}

// The left join keeps a registration whose product is absent from Hin; such a row has no product
// name. With a blank code the condition on AiteCode is left out, so each registration is listed.
void AiteCodeSheet::showRegistered(const QString &code, const AiteProgress &progress) {
    const QString c = code.trimmed();
    QString sql = QStringLiteral(
        "SELECT a.HinCode, a.AiteCode, h.Namae FROM AiteCode a LEFT JOIN Hin h ON h.Code = a.HinCode "
        "WHERE a.AiteCode IS NOT NULL");
    QVariantList params;
    if (!c.isEmpty()) {
        sql += QStringLiteral(" AND a.AiteCode=?");
        params << c;
    }
    sql += QStringLiteral(" ORDER BY a.HinCode");
    // Opened before the old rows are dropped: if the query fails, the previous rows and marks are
    // still there.
    db::Recordset row = db_.openRecordset(sql, params);
    rows_.clear();
    const int n = row.recordCount();
    for (int i = 1; !row.eof(); row.moveNext(), ++i) {
        if (progress) progress(i, n);
        rows_.push_back({AiteMark::None, row.text(QStringLiteral("HinCode")), row.text(QStringLiteral("Namae")),
                         AiteState::Registered, row.text(QStringLiteral("AiteCode"))});
    }
}

// Works in three steps: settle the code, gather matching products into the work table, then
// rebuild rows_ from the whole work table. The first two refusals return before anything is
// written or rows_ is touched.
AiteCodeSheet::Addition AiteCodeSheet::addProducts(const QString &code, const QString &productCode,
                                                   const ProductFilter &filter, const AiteProgress &progress) {
    const QString NoCode = QStringLiteral("相手先コードが入力されていません。");
    Addition out;
    out.code = code.trimmed();
    const bool withProduct = Utility::HasValue(productCode);
    if (out.code.isEmpty() && !withProduct) {
        out.message = NoCode;
        return out;
    }
    const QString hin = withProduct ? storedCode(productCode) : QString();
    // A blank code gets this far only together with a product, so hin is filled and can be looked
    // up.
    if (out.code.isEmpty()) {
        out.code = db_.scalar(QStringLiteral("SELECT ") + RegisteredCodeOf.arg(QStringLiteral("?")), {hin})
                       .toString()
                       .trimmed();
        if (out.code.isEmpty()) {
            out.message = NoCode;
            return out;
        }
    }

    QString where = QStringLiteral(" WHERE Code IS NOT NULL");
    // The parameters must follow the order of the question marks: the code for the SELECT list,
    // then the product, the filter's values, and the code again for NOT EXISTS. For code A1 and
    // product P without a filter that is A1, P, A1.
    QVariantList params{out.code};
    if (withProduct) {
        where += QStringLiteral(" AND Code=?");
        params << hin;
    }
    if (!filter.isEmpty()) {
        where += QStringLiteral(" AND ") + filter.condition();
        params << filter.params();
    }
    where += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TempTuikaAite t WHERE t.AiteCode=? AND t.HinCode=Hin.Code)");
    // Products already waiting under this code are skipped, because inserting them again would
    // break the primary key and fail the whole addition.
    params << out.code;

    db::Transaction tx(db_);
    db_.execute(QStringLiteral("INSERT INTO TempTuikaAite (AiteCode, HinCode, Namae, Flag) "
                               "SELECT ?, Code, Namae, 0 FROM Hin") + where,
                params);
    // Runs over the whole work table, not just the new rows, so a candidate from an earlier
    // addition that has been registered since is flagged too and leaves the list below.
    db_.execute(QStringLiteral("UPDATE TempTuikaAite SET Flag=1 WHERE EXISTS (SELECT 1 FROM AiteCode a "
                               "WHERE a.HinCode=TempTuikaAite.HinCode AND a.AiteCode=TempTuikaAite.AiteCode)"));
    tx.commit();

    db::Recordset row = db_.openRecordset(
        QStringLiteral("SELECT t.HinCode, t.Namae, t.AiteCode, ") + RegisteredCodeOf.arg(QStringLiteral("t.HinCode")) +
        QStringLiteral(" AS Registered FROM TempTuikaAite t WHERE t.Flag=0 ORDER BY t.HinCode"));
    // A row listed again keeps the mark it was given since: a product
    // unmarked by hand is not marked for registering by the next addition.
    const auto key = [](const AiteRow &r) { return r.hinCode + u'\n' + QString::number(int(r.state)) + u'\n' + r.aiteCode; };
    // The key includes the state, so a mark is carried over only while the product's situation is
    // unchanged. A row that was unregistered and is now registered elsewhere starts with its
    // default mark.
    QHash<QString, AiteMark> marks;
    for (const AiteRow &r : std::as_const(rows_)) marks.insert(key(r), r.mark);
    rows_.clear();
    const int n = row.recordCount();
    for (int i = 1; !row.eof(); row.moveNext(), ++i) {
        if (progress) progress(i, n);
        AiteRow r{AiteMark::None, row.text(QStringLiteral("HinCode")), row.text(QStringLiteral("Namae")),
                  AiteState::None, row.text(QStringLiteral("AiteCode"))};
        const QString registered = row.text(QStringLiteral("Registered"));
        // Only a product without any registration is marked for adding by itself. One registered
        // elsewhere stays unmarked, since saving an Add there would move it away from its present
        // code.
        if (registered.isEmpty()) {
            r.mark = AiteMark::Add;
        } else if (registered == r.aiteCode) {
            r.state = AiteState::Registered;
        } else {
            r.state = AiteState::Elsewhere;
            // The row now shows the code the product really has; the code asked for is no longer
            // in it, which is why saveMarks takes the target of a move from the field.
            r.aiteCode = registered;
        }
        // Must come after state and code are final, as both are part of the key. A remembered None
        // also wins over the default Add.
        if (const auto before = marks.constFind(key(r)); before != marks.cend()) r.mark = *before;
        rows_.push_back(r);
    }
    out.added = true;
    return out;
}

bool AiteCodeSheet::hasMarks() const {
    return std::any_of(rows_.cbegin(), rows_.cend(), [](const AiteRow &r) { return r.mark != AiteMark::None; });
}

// Row numbers count from 0, and one outside the list is ignored. A registered row can only be
// removed, an unregistered one only added, and one registered elsewhere goes from no mark to Add,
// to Remove and back to none.
void AiteCodeSheet::clickMark(int row) {
    if (row < 0 || row >= rows_.size()) return;
    AiteRow &r = rows_[row];
    switch (r.state) {
    case AiteState::None: r.mark = r.mark == AiteMark::Add ? AiteMark::None : AiteMark::Add; break;
    case AiteState::Registered: r.mark = r.mark == AiteMark::Remove ? AiteMark::None : AiteMark::Remove; break;
    case AiteState::Elsewhere:
        r.mark = r.mark == AiteMark::None ? AiteMark::Add
                 : r.mark == AiteMark::Add ? AiteMark::Remove
                                           : AiteMark::None;
        break;
    }
}

// Rows registered elsewhere are left alone, so a bulk check never moves a product from one code to
// another.
void AiteCodeSheet::checkAll() {
    for (AiteRow &r : rows_)
        if (r.state == AiteState::None) r.mark = AiteMark::Add;
}

void AiteCodeSheet::uncheckAll() {
    for (AiteRow &r : rows_) r.mark = AiteMark::None;
}

// The flag is passed by reference and flipped after each sort, so each heading remembers its own
// direction. Both directions use a strict comparison, as std::stable_sort requires; negating the
// ascending result would treat equal keys as smaller.
void AiteCodeSheet::sortBy(QString (AiteRow::*key)() const, bool &ascendingNext) {
    const bool ascending = ascendingNext;
    std::stable_sort(rows_.begin(), rows_.end(), [&](const AiteRow &a, const AiteRow &b) {
        const int c = QString::compare((a.*key)(), (b.*key)(), Qt::CaseSensitive);
        return ascending ? c < 0 : c > 0;
    });
    ascendingNext = !ascendingNext;
}

void AiteCodeSheet::sortByHinCode() { sortBy(&AiteRow::hinAiteKey, hinSorted_); }
void AiteCodeSheet::sortByAiteCode() { sortBy(&AiteRow::aiteHinKey, aiteSorted_); }

QString AiteCodeSheet::saveMarks(const QString &fieldCode) {
    const QString target = fieldCode.trimmed();
    // The field's code is needed only for moves. New registrations use the code in their own row,
    // so they can be saved with the field blank.
    const bool moves = std::any_of(rows_.begin(), rows_.end(), [](const AiteRow &r) {
        return r.state == AiteState::Elsewhere && r.mark == AiteMark::Add;
    });
    if (moves && target.isEmpty()) return QStringLiteral("相手先コードが入力されていません。");

    // Updating first and inserting only when no row was changed keeps a product from gaining a
    // second registration.
    const auto registerCode = [this](const QString &hin, const QString &code) {
        if (db_.execute(QStringLiteral("UPDATE AiteCode SET AiteCode=? WHERE HinCode=?"), {code, hin}) == 0)
            db_.execute(QStringLiteral("INSERT INTO AiteCode (HinCode, AiteCode) VALUES (?,?)"), {hin, code});
    };
    // The work is done on a copy, so an exception before the commit leaves rows_ with its old
    // states and marks.
    QVector<AiteRow> after = rows_;
    db::Transaction tx(db_);
    for (AiteRow &r : after) {
        const QString hin = storedCode(r.hinCode);
        if (r.mark == AiteMark::Add && r.state == AiteState::None) {
            registerCode(hin, r.aiteCode.trimmed());
            r.state = AiteState::Registered;
        } else if (r.mark == AiteMark::Add && r.state == AiteState::Elsewhere) {
            registerCode(hin, target);
            r.state = AiteState::Registered;
            r.aiteCode = target;
        } else if (r.mark == AiteMark::Remove) {
            // Both codes are in the condition, so the registration goes only if it is still the
            // one the row shows. For a row registered elsewhere that is the other code, not the
            // one in the field.
            db_.execute(QStringLiteral("DELETE FROM AiteCode WHERE HinCode=? AND AiteCode=?"),
                        {hin, r.aiteCode.trimmed()});
            // The code stays in the row, so marking it for adding again would register the product
            // under the code it just lost.
            r.state = AiteState::None;
        } else {
            continue;
        }
        r.mark = AiteMark::None;
    }
    tx.commit();
    rows_ = after;
    return {};
}

// Grouping gives a code shared by several products once.
QStringList aiteCodesInUse(db::Database &db) {
    QStringList codes;
    db.forEachRow(QStringLiteral("SELECT AiteCode FROM AiteCode WHERE AiteCode IS NOT NULL "
                                 "GROUP BY AiteCode ORDER BY AiteCode"),
                  {}, [&](const db::Recordset &row) { codes << row.text(QStringLiteral("AiteCode")); });
    return codes;
}

}  // namespace zv::products
