/*
 * Fills combo boxes with name and code pairs, either from master queries or from fixed texts. The
 * master fillers hand a ChoiceQuery to FillCombo, which passes ChoiceLists a fill function to run
 * for the list. The fixed lists go through comboSetting instead and need no database.
 */
#include "foundation/options.h"

#include "foundation/ChoiceLists.h"
#include "foundation/comboSetting.h"

#include <QComboBox>

namespace zv::options {

bool FillCombo(QComboBox *list, ChoiceQuery query, Reading reading) {
    // A held list returns before anything is touched, so its chosen entry survives. Leaving a
    // class box unchanged at 3, for example, asks for the same key again and gives false.
    if (reading == Reading::UnlessHeld && ChoiceLists::holds(list, query.key)) return false;
    ChoiceLists::read(
        list, query.master,
        [rows = std::move(query.rows)](QComboBox *l) {
            // The same function serves later readings, so old entries must go first or they would
            // appear twice.
            l->clear();
            for (const ChoiceEntry &choice : rows()) l->addItem(choice.text, QVariant(choice.code));
            // Qt normally selects the first entry added to an empty box; without this the operator
            // would seem to have chosen it.
            l->setCurrentIndex(-1);
        },
        query.key);
    return true;
}

void ClearCombo(QComboBox *list) {
    ChoiceLists::forget(list);
    list->clear();
}

void FillBgrCombo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Bgr"))); }
void FillBumCombo(db::Database &db, int bgrCode, QComboBox *list) {
    // No Reading is passed, so the list is read even for an unchanged bgrCode, and the chosen
    // department is lost.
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
bool FillTorCombo(db::Database &db, int tbnCode, QComboBox *list, Reading reading) {
    return FillCombo(list, MasterChoices::customers(db, tbnCode), reading);
}
void FillSbnCombo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Sbn"))); }
bool FillSirCombo(db::Database &db, int sbnCode, QComboBox *list, Reading reading) {
    return FillCombo(list, MasterChoices::suppliers(db, sbnCode), reading);
}
void FillMakCombo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Mak"))); }
void FillTniCombo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Tni"))); }
void FillTn1Combo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Tn1"))); }
void FillTn2Combo(db::Database &db, QComboBox *list) { FillCombo(list, MasterChoices::byCode(db, QStringLiteral("Tn2"))); }
bool FillTorTenmeiCombo(db::Database &db, int tbnCode, QComboBox *list, Reading reading) {
    return FillCombo(list, MasterChoices::customersWithStore(db, tbnCode), reading);
}
bool FillNouCombo(db::Database &db, QComboBox *list, long torCode, Reading reading) {
    return FillCombo(list, MasterChoices::deliveryPlaces(db, torCode), reading);
}

// Position decides the code in these fixed lists: a text inserted before others shifts their
// codes.
void FillRemitKindCombo(QComboBox *list) { comboSetting::FillFixed(list, {"電信", "文書"}); }
void FillPayeeBankCombo(QComboBox *list) { comboSetting::FillFixed(list, {"同銀行", "他銀行", "他支局"}); }
void FillRoundingModeCombo(QComboBox *list) { comboSetting::FillFixed(list, {"切り捨て", "四捨五入", "切り上げ"}); }
void FillUseCombo(QComboBox *list) { comboSetting::FillFixed(list, {"使わない", "使う"}); }
// Here the affirmative する comes first and is 1, while in FillUseCombo 使う is 2.
void FillDoCombo(QComboBox *list) { comboSetting::FillFixed(list, {"する", "しない"}); }

}  // namespace zv::options
