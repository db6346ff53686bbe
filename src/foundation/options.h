#pragma once
// Selection lists filled from the masters. Each entry shows a name and
// carries the row's numeric code as its item data, in the query's order;
// after filling nothing is selected. The rows come from the queries of
// MasterChoices.h (or an area's own), and the lists are read through
// ChoiceLists, which reads them again when the screen is shown again or a
// code is missing.

#include "foundation/MasterChoices.h"

class QComboBox;

namespace zv::db {
class Database;
}

namespace zv::options {

// Whether a list is read in any case, or only when it does not hold the
// entries of that very query already: a list that hangs on the choice in
// another box (the partners of a class, the places of a customer) is read
// unless held when that box is left, so the box left as it stands keeps
// the entry chosen in the list.
enum class Reading { Always, UnlessHeld };

// Fills the list with the rows `query` reads and keeps the query for
// reading it again; true when it was read.
bool FillCombo(QComboBox *list, ChoiceQuery query, Reading reading = Reading::Always);
// Removes every entry; the list is filled by hand from now on.
void ClearCombo(QComboBox *list);

// The lists many screens share, each of its MasterChoices query.
void FillBgrCombo(db::Database &db, QComboBox *list);
void FillBumCombo(db::Database &db, int bgrCode, QComboBox *list);
void FillDaiCombo(db::Database &db, QComboBox *list);
void FillChuCombo(db::Database &db, int daiCode, QComboBox *list);
void FillShoCombo(db::Database &db, int daiCode, int chuCode, QComboBox *list);
void FillTbnCombo(db::Database &db, QComboBox *list);
// Class 0: every customer (supplier), in reading order.
bool FillTorCombo(db::Database &db, int tbnCode, QComboBox *list, Reading reading = Reading::Always);
void FillSbnCombo(db::Database &db, QComboBox *list);
bool FillSirCombo(db::Database &db, int sbnCode, QComboBox *list, Reading reading = Reading::Always);
void FillMakCombo(db::Database &db, QComboBox *list);
void FillTniCombo(db::Database &db, QComboBox *list);
void FillTn1Combo(db::Database &db, QComboBox *list);
void FillTn2Combo(db::Database &db, QComboBox *list);
// Customers with their store name: "Namae･Tenmei" when Tenmei is not blank.
bool FillTorTenmeiCombo(db::Database &db, int tbnCode, QComboBox *list, Reading reading = Reading::Always);
// The delivery places of one customer: "Ryaku Tenmei", in code order.
bool FillNouCombo(db::Database &db, QComboBox *list, long torCode, Reading reading = Reading::Always);

// Fixed lists: the first entry is selected, item data 1, 2, 3...
void FillRemitKindCombo(QComboBox *list);     // 電信, 文書
void FillPayeeBankCombo(QComboBox *list);     // 同銀行, 他銀行, 他支局
void FillRoundingModeCombo(QComboBox *list);  // 切り捨て, 四捨五入, 切り上げ
void FillUseCombo(QComboBox *list);           // 使わない, 使う
void FillDoCombo(QComboBox *list);            // する, しない

}  // namespace zv::options
