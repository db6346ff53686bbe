#pragma once
// Fixed selection lists and the helpers that move codes between a list
// and a table field. A fixed list carries the codes 1, 2, 3... in the
// order shown (the account-type list alone 0, 1, 2) and starts with its
// first entry selected; these codes are what the masters and slips store.

#include <QString>
#include <QVariant>
#include <initializer_list>

class QComboBox;

namespace zv::comboSetting {

// Sets the item data of entry i to i + 1.
void NumberItemData(QComboBox *list);
// Appends one entry.
void AddItemData(QComboBox *list, const QString &text, long itemData);
// Empties the list, adds the entries numbered 1, 2, 3... and selects the first.
void FillFixed(QComboBox *list, std::initializer_list<const char *> entries);

void FillRoundingUnitCombo(QComboBox *list);  // 円未満, 10円未満, 百円未満, 千円未満
void FillHonorificCombo(QComboBox *list);     // 様, 御中
void FillCollectMonthCombo(QComboBox *list);  // 当月, 翌月, 翌々月
void FillCreditCashCombo(QComboBox *list);    // 売掛, 現金
// 現金, 小切手, 振込, 手形, 相殺, 調整.
void FillPayKindCombo(QComboBox *list);
void FillHinRuleCombo(QComboBox *list);       // "", 割引禁止, マイナス, 計量
void FillBaraCaseCombo(QComboBox *list);      // バラ, ケース
void FillZeiFlagCombo(QComboBox *list);       // 外税, 内税, 非課税
void FillReflectCombo(QComboBox *list);       // 反映しない, 反映する
void FillKozaTypeCombo(QComboBox *list);      // "" 0, 普通 1, 当座 2
void FillFeeBearerCombo(QComboBox *list);     // 相手, 当社
void FillZeiCalcCombo(QComboBox *list);       // 請求書毎, 納品書毎, 明細行毎, 免税
void FillBillToCombo(QComboBox *list);        // 得意先, 納入先
void FillCalendarCombo(QComboBox *list);      // 和暦, 西暦
// The order choice of the period summaries: "ｺｰﾄﾞ順" and, by kind
// ("URI", "TAN", "KAI"), the choices of that summary.
void FillSortOrderCombo(QComboBox *list, const QString &kind);

}  // namespace zv::comboSetting

namespace zv::Utility {

// The first entry whose item data equals the code; -1 when none carries it.
int IndexOfItemData(const QComboBox *list, const QVariant &code);
// Selects the first entry whose item data equals the code; none when no
// entry carries it.
void SelectByItemData(QComboBox *list, const QVariant &code);
// The item data of the selected entry; 0 when nothing is selected.
long SelectedItemData(const QComboBox *list);
// The text of the first entry with that item data; "" when none.
QString ComboTextOfItemData(const QComboBox *list, const QVariant &code);

}  // namespace zv::Utility
