/*
 * Reads, saves and deletes rows of the table Nou, each found by a customer code and a number
 * within that customer. Register converts the screen's entries first, then checks the customer,
 * settles the number and writes, all in one transaction. deleteRec works the same way, with its
 * refusal test and the removal in one transaction. Both writers share table_, whose parent has to
 * be set to the customer before each use, while the const lookups build a CodedTable of their own.
 */
#include "masters/partners/DeliveryRecords.h"

#include "foundation/MasterPlaces.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv {

namespace {

MasterField DeliveryField(const char *name, FieldType type, int bytes, const char *caption) {
    return {QString::fromUtf8(name), type, bytes, QString::fromUtf8(caption)};
}

const QString TorField = QStringLiteral("TorCode");
const QString DeliveryCodeField = QStringLiteral("Code");

}  // namespace

const QVector<MasterField> &DeliveryRecords::fields() {
    // The names serve both as columns and as keys of the Entries map, and the order is the one in
    // which storedValues lists names and values. A byte limit counts for Text only, so the other
    // types carry 0.
    static const QVector<MasterField> list{
        DeliveryField("TorCode", FieldType::Long, 0, "得意先コード"), DeliveryField("Code", FieldType::Long, 0, "納入先コード"),
        DeliveryField("Kana", FieldType::Text, 10, "ふりがな"),       DeliveryField("Namae", FieldType::Text, 20, "納入先名"),
        DeliveryField("Ryaku", FieldType::Text, 10, "納入先略称"),    DeliveryField("Tenmei", FieldType::Text, 20, "店名"),
        DeliveryField("ChiCode", FieldType::Choice, 0, "担当者地位"), DeliveryField("Ntantou", FieldType::Text, 10, "担当者"),
        DeliveryField("KeishoCode", FieldType::Choice, 0, "敬称コード"), DeliveryField("Yubin", FieldType::Text, 8, "郵便番号"),
        DeliveryField("Addr1", FieldType::Text, 30, "住所１"),        DeliveryField("Addr2", FieldType::Text, 30, "住所２"),
        DeliveryField("Tel", FieldType::Text, 12, "電話番号"),        DeliveryField("Fax", FieldType::Text, 12, "ＦＡＸ番号"),
        DeliveryField("SeiFlag", FieldType::Choice, 0, "請求先"),     DeliveryField("CkuCode", FieldType::Choice, 0, "地区コード"),
    };
    return list;
}

DeliveryRecords::DeliveryRecords(db::Database &db) : db_(db), table_(db, QStringLiteral("Nou"), TorField) {}

db::Recordset DeliveryRecords::record(qint64 torCode, qint64 code) const {
    return db_.openRecordset(QStringLiteral("SELECT * FROM Nou WHERE TorCode = ? AND Code = ?"), {torCode, code});
}

std::optional<QString> DeliveryRecords::customerName(qint64 torCode) const {
    db::Recordset rs = db_.openRecordset(QStringLiteral("SELECT Code,Namae FROM Tor WHERE Code = ?"), {torCode});
    if (rs.isEmpty()) return std::nullopt;
    return rs.text(QStringLiteral("Namae"));
}

qint64 DeliveryRecords::NextCode(qint64 torCode) const {
    // A local table leaves the parent set in table_ untouched by a mere lookup.
    CodedTable t(db_, QStringLiteral("Nou"), TorField);
    t.setParent(torCode);
    return t.nextCode();
}

bool DeliveryRecords::exists(qint64 torCode, qint64 code) const {
    CodedTable t(db_, QStringLiteral("Nou"), TorField);
    t.setParent(torCode);
    return t.exists(code);
}

SaveOutcome DeliveryRecords::Register(bool isNew, const Entries &entries) {
    // The entries are converted before the transaction starts: a code that is no number, or is out
    // of range, throws here with nothing begun. A blank code becomes 0.
    const qint64 torCode = storedValue(fieldNamed(fields(), TorField), entries.value(TorField)).toLongLong();
    qint64 code = storedValue(fieldNamed(fields(), DeliveryCodeField), entries.value(DeliveryCodeField)).toLongLong();
    // The two key columns stay out of the values, since they reach the table as its parent and as
    // the code.
    const FieldValues values = storedValues(fields(), entries, {TorField, DeliveryCodeField});

    db::Transaction tx(db_);
    if (!customerName(torCode))
        throw EntryError(TorField, unknownCustomerMessage(torCode));
    table_.setParent(torCode);
    // Destination 0 stands for the customer itself on slips and totals:
    // a destination saved without a number takes the next free one.
    const bool noCode = isNew && code <= 0;
    if (noCode) code = table_.nextCode();
    SaveOutcome out = table_.save(code, isNew, values);
    // A number given here counts as renumbered too, so that the caller announces it. With 7 as the
    // customer's highest number, a blank code is saved as 8 and the message names 8.
    out.renumbered = out.renumbered || noCode;
    tx.commit();
    return out;
}

QString DeliveryRecords::renumberedMessage(qint64 code) { return zv::renumberedMessage(QStringLiteral("納入先"), code); }

QString DeliveryRecords::unknownCustomerMessage(qint64 torCode) {
    return MasterPlaces::registerFirst(QStringLiteral("得意先コード %1 の得意先は登録されていません。").arg(torCode),
                                       QStringLiteral("Tor"));
}

QString DeliveryRecords::deletionRefusal(qint64 torCode, qint64 code) const {
    // Both codes have to match, because each customer has its own numbering and the same number
    // exists under others. The table name is put in by arg, as a placeholder can only stand for a
    // value.
    for (const char *slips : {"Dur", "Dny"}) {
        const QVariant hit =
            db_.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE TorCode=? AND NouCode=? LIMIT 1").arg(QLatin1String(slips)),
                       {torCode, code});
        if (hit.isValid()) return QStringLiteral("この納入先が伝票に存在するので、削除はできません。");
    }
    // A balance brought in from the year before on the place's own rows of
    // the totals: the lists find the place by its master row.
    for (const char *balance : {"SELECT 1 FROM Tto WHERE TorCode=? AND NouCode=? AND Zan<>0 LIMIT 1",
                                "SELECT 1 FROM TtoD WHERE TorCode=? AND NouCode=? AND Zenkaigaku<>0 LIMIT 1"})
        if (db_.scalar(QLatin1String(balance), {torCode, code}).isValid())
            return QStringLiteral("この納入先には残高があるので、削除はできません。");
    return {};
}

DeleteOutcome DeliveryRecords::deleteRec(qint64 torCode, qint64 code) {
    db::Transaction tx(db_);
    DeleteOutcome out;
    // Asked again inside the transaction even if the caller has asked before: a slip may have been
    // entered in the meantime.
    out.refusal = deletionRefusal(torCode, code);
    if (out.refusal.isEmpty()) {
        table_.setParent(torCode);
        out.deleted = table_.remove(code);
    }
    // Also reached after a refusal, when there is nothing to write.
    tx.commit();
    return out;
}

}  // namespace zv
