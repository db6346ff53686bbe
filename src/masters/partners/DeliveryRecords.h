#pragma once
// Delivery destinations (Nou) of customers, numbered per customer from 1.
// Rules kept here:
//  - a new destination whose number another workstation took meanwhile
//    is stored under the customer's highest number + 1, and one saved
//    without a number gets that number; the caller tells it;
//  - a destination is written only for a customer on file;
//  - a destination named on a sales slip or a receipt is not deleted.

#include "masters/partners/CodedTable.h"
#include "masters/partners/MasterFields.h"
#include "masters/partners/PartnerRecords.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVector>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv {

class DeliveryRecords {
public:
    explicit DeliveryRecords(db::Database &db);

    // The fields in write order: TorCode, Code, Kana … SeiFlag, CkuCode.
    static const QVector<MasterField> &fields();

    // The customer's name; nullopt when no customer has the code.
    std::optional<QString> customerName(qint64 torCode) const;
    // The customer's highest destination number + 1; 1 when it has none.
    qint64 NextCode(qint64 torCode) const;
    bool exists(qint64 torCode, qint64 code) const;
    // The stored destination with all its fields; empty when there is none.
    db::Recordset record(qint64 torCode, qint64 code) const;

    // Writes the destination of the entries ("TorCode" and "Code" the two
    // code boxes' texts). isNew: the screen shows no stored destination.
    // Throws EntryError for a customer not on file.
    SaveOutcome Register(bool isNew, const Entries &entries);
    // "納入先は、No.<code>で登録しました。"
    static QString renumberedMessage(qint64 code);
    // "得意先コード 12 の得意先は登録されていません。" and where the
    // customers are registered.
    static QString unknownCustomerMessage(qint64 torCode);

    // Why the destination may not be deleted; empty when it may.
    QString deletionRefusal(qint64 torCode, qint64 code) const;
    DeleteOutcome deleteRec(qint64 torCode, qint64 code);

private:
    db::Database &db_;
    CodedTable table_;
};

}  // namespace zv
