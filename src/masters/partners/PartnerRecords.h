#pragma once
// Customers (Tor) and suppliers (Sir): their record formats and the rules
// every save and deletion of them follows. The customer and supplier
// screen works through this class; any value from a screen arrives as
// Entries (box texts, combo item data) by field name.
//
// Rules kept here:
//  - a new partner whose code another workstation took meanwhile is
//    stored under the highest code + 1, and the caller tells that code;
//  - a customer's closing day, once stored other than 0, never changes;
//  - a supplier stores its own closing day only under 締日反映 "反映する",
//    else the company's;
//  - the class is required, and so is a customer's closing day;
//  - a partner named on a slip, receipt or payment of the year, or a
//    customer that still has delivery destinations, is not deleted.

#include "masters/partners/CodedTable.h"
#include "masters/partners/MasterFields.h"

#include <QString>
#include <QVector>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv {

struct DeleteOutcome {
    bool deleted = false;
    QString refusal;  // why the row was kept; empty when it went or was not there
};

class PartnerRecords {
public:
    // dealKind "Tor" works on customers; any other value on suppliers.
    // A supplier saved without a closing day of its own takes the
    // company's, companySime.
    PartnerRecords(db::Database &db, const QString &dealKind, int companySime);

    bool isCustomer() const { return customer_; }
    // The fields in the order a save writes them (27 for Tor, 32 for Sir).
    const QVector<MasterField> &fields() const;
    static const QVector<MasterField> &customerFields();
    static const QVector<MasterField> &supplierFields();
    // The class field: TbnCode or SbnCode.
    QString classField() const;

    qint64 NextCode() const { return table_.nextCode(); }
    bool exists(qint64 code) const { return table_.exists(code); }

    // At least one partner class exists (Tbn for customers, Sbn for
    // suppliers); the screen does not open without one.
    bool classesExist() const;
    // "得意先分類が登録されていません。" / "仕入先分類が登録されていません。"
    QString missingClassMessage() const;

    // The required entries: a customer's closing day, a day of the month
    // or 99 (as a supplier's own), a customer's bank account 0 to 4, then
    // the class.
    // The first one missing, with the field to put the focus on.
    std::optional<EntryError> CheckEntry(const Entries &entries) const;

    // The customer's stored closing day when it is fixed (not 0); 0 when
    // it may still be chosen or the customer is not on file.
    int fixedSime(qint64 code) const;

    // Writes the partner of the entries ("Code" the code box's text).
    // isNew: the screen shows no stored partner, so a code taken meanwhile
    // (or code 0) gets the next free code. Throws EntryError when a
    // required entry is missing or a value cannot be stored.
    SaveOutcome Register(bool isNew, const Entries &entries);
    // "マスターは、No.<code>で登録しました。"
    static QString renumberedMessage(qint64 code);

    // Why the partner may not be deleted; empty when it may.
    QString deletionRefusal(qint64 code) const;
    // Deletes the partner unless a slip or destination names it (tested
    // again in the deleting transaction).
    DeleteOutcome deleteRec(qint64 code);
    // "この得意先を削除しますか？" / "この仕入先を削除しますか？"
    QString deleteQuestion() const;

    // The name labels beside three code boxes of the screen:
    // the company account a customer pays into (Com koza1 to koza4 for
    // bank codes 1 to 4, "" for any other), and the short name of the
    // customer (Tor) or supplier (Sir) of a code ("" when there is none).
    QString CompanyAccountText(qint64 bankCode) const;
    QString TorRyaku(qint64 code) const;
    QString SirRyaku(qint64 code) const;

private:
    db::Database &db_;
    bool customer_;
    int companySime_;
    CodedTable table_;
};

}  // namespace zv
