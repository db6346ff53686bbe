/*
 * Reads, checks and writes the slip counters kept in an office's row. load remembers the numbers
 * it saw in stored_; reuseWarnings uses them to tell which counters were changed, and save to
 * notice that the row has changed in the meantime. The values given to both must be Count numbers
 * in the order of Counters, as read leaves them on success.
 */
#include "shell/SlipNumbers.h"

#include "foundation/NumberRefusals.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"


namespace zv {

const SlipNumbers::Counter SlipNumbers::Counters[Count] = {
    {"MitNo", "見積伝票No", "Mit"}, {"DcrNo", "注文伝票No", "Dcr"}, {"DhrNo", "発注伝票No", "Dhr"},
    {"DsrNo", "仕入伝票No", "Dsr"}, {"DurNo", "売上伝票No", "Dur"}, {"DshNo", "支払伝票No", "Dsh"},
    {"DnyNo", "入金伝票No", "Dny"}, {"SeikyuNo", "請求書No", nullptr},
};

SlipNumbers::SlipNumbers(db::Database &db, int office) : db_(db), office_(office) {}

bool SlipNumbers::load() {
    const db::Recordset rs = db_.openRecordset(QStringLiteral("SELECT * FROM Eig WHERE Code = ?"), {office_});
    // Cleared before the row is tested, so a missing office leaves an empty list, not old numbers.
    stored_.clear();
    if (rs.isEmpty()) return false;
    officeName_ = rs.text(QStringLiteral("Namae")).trimmed();
    for (const Counter &c : Counters) stored_ << rs.integer(QLatin1String(c.field));
    return true;
}

std::optional<SlipNumbers::Problem> SlipNumbers::read(const QStringList &texts, QVector<qint64> &values) {
    values.clear();
    for (int i = 0; i < Count; ++i) {
        // Read as every figure box reads what is typed: a whole number of at
        // most nine digits.
        const std::optional<Currency> typed = NumberRefusals::typedFigure(texts.value(i));
        // Whatever is not accepted becomes 0 and fails the test below: 12.5 and 1234567890 end
        // there, as does a typed 0.
        const qint64 v = typed && typed->isWhole() && *typed <= Currency(999999999) ? typed->truncated() : 0;
        if (v < 1)
            return Problem{i, QStringLiteral("「%1」には1以上の整数を入力してください。").arg(QString::fromUtf8(Counters[i].caption))};
        values << v;
    }
    return std::nullopt;
}

qint64 SlipNumbers::highestStored(const Counter &c) const {
    // A counter without a slip table, such as SeikyuNo, or whose table does not exist gives 0 and
    // so raises no warning, since values are at least 1.
    if (!c.slips || !db_.tableExists(QLatin1String(c.slips))) return 0;
    // A posted slip keeps its number negated.
    return db_.scalar(QStringLiteral("SELECT MAX(ABS(Dno)) FROM %1 WHERE EigCode = ?").arg(QLatin1String(c.slips)),
                      {office_})
        .toLongLong();
}

QStringList SlipNumbers::reuseWarnings(const QVector<qint64> &values) const {
    QStringList out;
    for (int i = 0; i < Count; ++i) {
        // Unchanged counters are not asked about. With slips stored up to 120, a changed value of
        // 120 warns and 121 does not.
        if (values[i] == stored_.value(i)) continue;
        const qint64 highest = highestStored(Counters[i]);
        if (values[i] <= highest)
            out << QStringLiteral("「%1」の%2は登録済みの伝票番号(%3まで)と重なります。保存してよろしいですか？")
                       .arg(QString::fromUtf8(Counters[i].caption))
                       .arg(values[i])
                       .arg(highest);
    }
    return out;
}

SlipNumbers::Save SlipNumbers::save(const QVector<qint64> &values) {
    db::Transaction tx(db_);
    // load overwrites stored_, so the earlier numbers are copied first. Reading the row again
    // inside the transaction catches a change made while the operator was typing; both early
    // returns leave the row unwritten, and after ChangedElsewhere stored_ holds the new numbers.
    const QVector<qint64> before = stored_;
    if (!load()) return Save::NoOffice;
    if (stored_ != before) return Save::ChangedElsewhere;
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < Count; ++i) {
        sets << QLatin1String(Counters[i].field) + QStringLiteral(" = ?");
        params << values[i];
    }
    params << office_;
    db_.execute(QStringLiteral("UPDATE Eig SET %1 WHERE Code = ?").arg(sets.join(QStringLiteral(", "))), params);
    tx.commit();
    stored_ = values;
    return Save::Saved;
}

}  // namespace zv
