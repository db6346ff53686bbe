#pragma once
// Line remarks: one row per stored line of a sales, purchase or estimate
// slip, in the kind's remark table (DudB, DsdB, MtdB), keyed like the
// line. Orders keep none: for them a remark is always "".

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::slips {

struct SlipKind;

// The remark of line `eda`; "" when there is none.
QString LoadLineRemark(db::Database &db, const SlipKind &kind, long dno, int eda, int office);

}  // namespace zv::slips
