#pragma once
// The code-keyed master tables kept on one screen shape: the seven small
// code tables (units, two shelf codes, customer and supplier classes,
// districts, titles of contact persons) on ms_frm, the couriers on
// Tak_frm and the staff on Tan_frm. Each kind names its table, its
// captions and its boxes; the records and the screen follow from that.

#include "masters/partners/CodedTable.h"
#include "masters/partners/MasterFields.h"

#include <QString>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv {

struct CodeMasterItem {
    CodeMasterItem(QString descriptor, QString caption, QString field, bool hidden = false, QString displayMask = {})
        : descriptor(std::move(descriptor)), caption(std::move(caption)), field(std::move(field)),
          hidden(hidden), displayMask(std::move(displayMask)) {}
    QString descriptor;   // the binder's box descriptor: "00_N####0", "02_S20"
    QString caption;      // the label beside the box
    QString field;        // the stored field
    bool hidden = false;  // the kind has no such field
    QString displayMask;  // how a stored number is shown; empty: as a plain number
};

struct CodeMasterKind {
    QString kindCode;   // the KindCode the menu sets, and the table's name
    QString formName;   // the screen that keeps it
    QString menuTitle;  // the menu entry that opens it
    QString title;      // the screen's title
    QVector<CodeMasterItem> items;  // in entry order; item 0 is the code
    QString renumberWord;           // the table's word in "…は、No.n で登録しました。"
    QString deleteQuestion;         // follows the name in the delete question
    int codeWarningAbove = 0;       // leaving the code box warns above it; 0: no check

    // The stored fields (hidden items left out), Code first.
    QVector<MasterField> fields() const;
};

const QVector<CodeMasterKind> &codeMasterKinds();
// The kind of that KindCode (any letter case); nullptr when there is none.
const CodeMasterKind *codeMasterKind(const QString &kindCode);

// Saving and deleting the rows of one kind.
class CodeMasterRecords {
public:
    CodeMasterRecords(db::Database &db, const CodeMasterKind &kind);

    const CodeMasterKind &kind() const { return kind_; }
    qint64 NextCode() const { return table_.nextCode(); }
    // Writes the row of the entries (the code under "Code"). isNew: the
    // screen shows no stored row, so a code taken meanwhile is renumbered.
    // Throws EntryError for a code or number beyond 16 bits.
    SaveOutcome Register(bool isNew, const Entries &entries);
    bool deleteRec(qint64 code) { return table_.remove(code); }
    // The message that tells the code a renumbered row got.
    QString renumberedMessage(qint64 code) const;

private:
    const CodeMasterKind &kind_;
    QVector<MasterField> fields_;
    CodedTable table_;
};

}  // namespace zv
