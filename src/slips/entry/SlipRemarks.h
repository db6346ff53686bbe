#pragma once
// Line remarks: one row per stored line of a sales, purchase or estimate
// slip, in the kind's remark table (DudB, DsdB, MtdB), keyed like the
// line. Orders keep none: for them both procedures do nothing.

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::slips {

struct SlipKind;

// Writes the remark of line `eda` (an empty remark as one blank).
void SaveLineRemark(db::Database &db, const SlipKind &kind, long dno, int eda, int office, const QString &remark);
// The remark of line `eda`; "" when there is none.
QString LoadLineRemark(db::Database &db, const SlipKind &kind, long dno, int eda, int office);
// Removes the remark rows of lines beyond `lastEda` (all of them for 0).
void DeleteLineRemarksAfter(db::Database &db, const SlipKind &kind, long dno, int office, int lastEda);

}  // namespace zv::slips
