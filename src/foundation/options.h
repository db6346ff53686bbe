#pragma once
// Selection lists filled from master tables. Each entry shows a name and
// carries the row's numeric code as its item data, in the query's order;
// after filling nothing is selected.

#include <QString>
#include <QVariantList>

class QComboBox;

namespace zv::options {

// Fills the list from a query on MasterDB: `textField` through
// NullToEmpty as the text, `dataField` as the item data.
void FillComboSql(QComboBox *list, const QString &sql, const QString &textField, const QString &dataField,
                  const QVariantList &params = {});
// Removes every entry.
void ClearCombo(QComboBox *list);

void FillBgrCombo(QComboBox *list);
void FillBumCombo(int bgrCode, QComboBox *list);
void FillDaiCombo(QComboBox *list);
void FillChuCombo(int daiCode, QComboBox *list);
void FillShoCombo(int daiCode, int chuCode, QComboBox *list);
void FillTbnCombo(QComboBox *list);
// Class 0: every customer (supplier), in reading order.
void FillTorCombo(int tbnCode, QComboBox *list);
void FillSbnCombo(QComboBox *list);
void FillSirCombo(int sbnCode, QComboBox *list);
void FillMakCombo(QComboBox *list);
void FillTanCombo(QComboBox *list);
void FillTakCombo(QComboBox *list);
void FillTniCombo(QComboBox *list);
void FillTn1Combo(QComboBox *list);
void FillTn2Combo(QComboBox *list);
void FillCkuCombo(QComboBox *list);
void FillChiCombo(QComboBox *list);
// Customers with their store name: "Namae･Tenmei" when Tenmei is not blank.
void FillTorTenmeiCombo(int tbnCode, QComboBox *list);
// The delivery places of one customer: "Ryaku Tenmei", in code order.
void FillNouCombo(QComboBox *list, long torCode);

// Fixed lists: the first entry is selected, item data 1, 2, 3...
void FillRemitKindCombo(QComboBox *list);     // 電信, 文書
void FillPayeeBankCombo(QComboBox *list);     // 同銀行, 他銀行, 他支局
void FillRoundingModeCombo(QComboBox *list);  // 切り捨て, 四捨五入, 切り上げ
void FillUseCombo(QComboBox *list);           // 使わない, 使う
void FillDoCombo(QComboBox *list);            // する, しない

}  // namespace zv::options
