/*
 * Fills combo boxes whose item data holds a numeric code, and translates between that code and the
 * selected entry. The Fill functions replace a list's contents, mostly through one routine that
 * numbers the entries by position. The lookups compare item data rather than text or index, so a
 * list must be filled before a code can be selected in it.
 */
#include "foundation/comboSetting.h"

#include "foundation/Values.h"

#include <QComboBox>

namespace zv::comboSetting {

void NumberItemData(QComboBox *list) {
    for (int i = 0; i < list->count(); ++i) list->setItemData(i, QVariant(qlonglong(i + 1)));
}

void AddItemData(QComboBox *list, const QString &text, long itemData) {
    list->addItem(text, QVariant(qlonglong(itemData)));
}

void FillFixed(QComboBox *list, std::initializer_list<const char *> entries) {
    list->clear();
    for (const char *e : entries) list->addItem(QString::fromUtf8(e));
    // Position decides the code, so a new entry belongs at the end: one put in before "手  形", now
    // 4, would make it 5 while stored rows still say 4.
    NumberItemData(list);
    list->setCurrentIndex(0);
}

void FillRoundingUnitCombo(QComboBox *list) { FillFixed(list, {"円未満", "10円未満", "百円未満", "千円未満"}); }
void FillHonorificCombo(QComboBox *list) { FillFixed(list, {"様", "御中"}); }
void FillCollectMonthCombo(QComboBox *list) { FillFixed(list, {"当月", "翌月", "翌々月"}); }
void FillCreditCashCombo(QComboBox *list) { FillFixed(list, {"売掛", "現金"}); }
void FillPayKindCombo(QComboBox *list) {
    FillFixed(list, {"現  金", "小切手", "振  込", "手  形", "相  殺", "調  整"});
}
void FillHinRuleCombo(QComboBox *list) { FillFixed(list, {"", "割引禁止", "マイナス", "計量"}); }
void FillBaraCaseCombo(QComboBox *list) { FillFixed(list, {"バラ", "ケース"}); }
void FillZeiFlagCombo(QComboBox *list) { FillFixed(list, {"外税", "内税", "非課税"}); }
void FillReflectCombo(QComboBox *list) { FillFixed(list, {"反映しない", "反映する"}); }

void FillKozaTypeCombo(QComboBox *list) {
    // Numbered by hand because the blank entry carries 0 here; FillFixed would give it 1, as in
    // FillHinRuleCombo.
    list->clear();
    AddItemData(list, QString(), 0);
    AddItemData(list, QStringLiteral("普通"), 1);
    AddItemData(list, QStringLiteral("当座"), 2);
    list->setCurrentIndex(0);
}

void FillFeeBearerCombo(QComboBox *list) { FillFixed(list, {"相手", "当社"}); }
void FillZeiCalcCombo(QComboBox *list) { FillFixed(list, {"請求書毎", "納品書毎", "明細行毎", "免税"}); }
void FillBillToCombo(QComboBox *list) { FillFixed(list, {"得意先", "納入先"}); }
void FillCalendarCombo(QComboBox *list) { FillFixed(list, {"和暦", "西暦"}); }

void FillSortOrderCombo(QComboBox *list, const QString &kind) {
    if (kind == QLatin1String("URI") || kind == QLatin1String("TAN"))
        FillFixed(list, {"ｺｰﾄﾞ順", "売上順", "全ての得意先"});
    else if (kind == QLatin1String("KAI"))
        FillFixed(list, {"ｺｰﾄﾞ順", "買上順", "全ての仕入先"});
    else
        FillFixed(list, {"ｺｰﾄﾞ順"});
}

}  // namespace zv::comboSetting

namespace zv::Utility {

int IndexOfItemData(const QComboBox *list, const QVariant &code) {
    const qlonglong want = Currency::fromVariant(code).toLong();
    // An entry without item data reads as 0 and so matches code 0; among duplicate codes the
    // lowest index wins.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toLongLong() == want) return i;
    return -1;
}

// An unmatched code passes -1, which clears the selection, and SelectedItemData then gives 0.
void SelectByItemData(QComboBox *list, const QVariant &code) { list->setCurrentIndex(IndexOfItemData(list, code)); }

long SelectedItemData(const QComboBox *list) {
    const int i = list->currentIndex();
    return i < 0 ? 0 : long(list->itemData(i).toLongLong());
}

QString ComboTextOfItemData(const QComboBox *list, const QVariant &code) {
    const int i = IndexOfItemData(list, code);
    return i < 0 ? QString("") : list->itemText(i);
}

}  // namespace zv::Utility
