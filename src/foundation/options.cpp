#include "foundation/options.h"

#include "foundation/ChoiceLists.h"
#include "foundation/comboSetting.h"

#include <QComboBox>

namespace zv::options {

void FillCombo(QComboBox *list, ChoiceQuery query) {
    ChoiceLists::read(list, query.master, [rows = std::move(query.rows)](QComboBox *l) {
        l->clear();
        for (const ChoiceEntry &choice : rows()) l->addItem(choice.text, QVariant(choice.code));
        l->setCurrentIndex(-1);
    });
}

void ClearCombo(QComboBox *list) {
    ChoiceLists::forget(list);
    list->clear();
}

void FillBgrCombo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Bgr"))); }
void FillBumCombo(db::Database &db, int bgrCode, QComboBox *list) {
    FillCombo(list, MasterChoices::departments(db, bgrCode));
}
void FillDaiCombo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::largeClasses(db)); }
void FillChuCombo(db::Database &db, int daiCode, QComboBox *list) {
    FillCombo(list, MasterChoices::middleClasses(db, daiCode));
}
void FillShoCombo(db::Database &db, int daiCode, int chuCode, QComboBox *list) {
    FillCombo(list, MasterChoices::smallClasses(db, daiCode, chuCode));
}
void FillTbnCombo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Tbn"))); }
void FillTorCombo(db::Database &db, int tbnCode, QComboBox *list) { FillCombo(list, MasterChoices::customers(db, tbnCode)); }
void FillSbnCombo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Sbn"))); }
void FillSirCombo(db::Database &db, int sbnCode, QComboBox *list) { FillCombo(list, MasterChoices::suppliers(db, sbnCode)); }
void FillMakCombo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Mak"))); }
void FillTniCombo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Tni"))); }
void FillTn1Combo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Tn1"))); }
void FillTn2Combo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Tn2"))); }
void FillTorTenmeiCombo(db::Database &db, int tbnCode, QComboBox *list) {
    FillCombo(list, MasterChoices::customersWithStore(db, tbnCode));
}
void FillNouCombo(db::Database &db, QComboBox *list, long torCode) {
    FillCombo(list, MasterChoices::deliveryPlaces(db, torCode));
}

void FillRemitKindCombo(QComboBox *list) { comboSetting::FillFixed(list, {"電信", "文書"}); }
void FillPayeeBankCombo(QComboBox *list) { comboSetting::FillFixed(list, {"同銀行", "他銀行", "他支局"}); }
void FillRoundingModeCombo(QComboBox *list) { comboSetting::FillFixed(list, {"切り捨て", "四捨五入", "切り上げ"}); }
void FillUseCombo(QComboBox *list) { comboSetting::FillFixed(list, {"使わない", "使う"}); }
void FillDoCombo(QComboBox *list) { comboSetting::FillFixed(list, {"する", "しない"}); }

}  // namespace zv::options
