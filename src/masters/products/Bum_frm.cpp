/*
 * Sets up the shared class master screen for department groups and departments. The kind in the
 * opening decides the title and the captions, while the base class builds the boxes and does the
 * lookup, saving and deleting. What is left here is the family description, the field list, the
 * filling of the four combos and the name of the parent group.
 */
#include "masters/products/Bum_frm.h"

#include "foundation/Lookups.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "shell/DispatchRegistry.h"

#include <QComboBox>
#include <QLabel>

namespace zv {

namespace {

// The two lists run in parallel, outermost level first. A kind's position is its level, so "Bgr"
// is level 0 and "Bum" is level 1 with the group as its parent.
ClassMasterScreen::Family bumFamily() {
    return {QStringLiteral("Bum_frm"), QStringLiteral("部門"), QStringLiteral("メニューに戻る(Esc)"),
            {QStringLiteral("Bgr"), QStringLiteral("Bum")},
            {QStringLiteral("部門ｸﾞﾙｰﾌﾟｺｰﾄﾞ"), QStringLiteral("部門コード")}};
}

// The combos' order here is their index in cbox, which the constructor relies on when filling
// them. Their descriptors stay empty because the base class writes the item number there; with two
// code boxes in front, the reading becomes "02_S10" and the first combo "5".
QVector<MasterScreen::ItemDesign> fieldItems(bool groups) {
    return {
        {QStringLiteral("ふりがな"), QStringLiteral("S10"), QStringLiteral("Kana"), false, BinderField::Reading},
        {groups ? QStringLiteral("部門ｸﾞﾙｰﾌﾟ名") : QStringLiteral("部門名"), QStringLiteral("S20"),
         QStringLiteral("Namae")},
        {groups ? QStringLiteral("部門ｸﾞﾙｰﾌﾟ略称") : QStringLiteral("部門略称"), QStringLiteral("S10"),
         QStringLiteral("Ryaku")},
        {QStringLiteral("性格ﾌﾗｸﾞ"), {}, QStringLiteral("Flag"), true},
        {QStringLiteral("税ﾌﾗｸﾞ"), {}, QStringLiteral("ZeiFlag"), true},
        {QStringLiteral("Ａﾗﾝｸ販売掛率"), QStringLiteral("N##0.00"), QStringLiteral("Kake1")},
        {QStringLiteral("Ｂﾗﾝｸ販売掛率"), QStringLiteral("N##0.00"), QStringLiteral("Kake2")},
        {QStringLiteral("Ｃﾗﾝｸ販売掛率"), QStringLiteral("N##0.00"), QStringLiteral("Kake3")},
        {QStringLiteral("Ｄﾗﾝｸ販売掛率"), QStringLiteral("N##0.00"), QStringLiteral("Kake4")},
        {QStringLiteral("Ｅﾗﾝｸ販売掛率"), QStringLiteral("N##0.00"), QStringLiteral("Kake5")},
        {QStringLiteral("棚番  １"), {}, QStringLiteral("Tn1Code"), true},
        {QStringLiteral("棚番  ２"), {}, QStringLiteral("Tn2Code"), true},
    };
}


const bool bumRegistered =
    ScreenRegistry::add(QStringLiteral("Bum_frm"), [](const ScreenOpening &o) { return new Bum_frm(o); });

}  // namespace

Bum_frm::Bum_frm(const ScreenOpening &opening)
    : ClassMasterScreen(opening.session, bumFamily(), opening.kind, fieldItems(opening.kind == QLatin1String("Bgr"))) {
    title->setText(kind() == QLatin1String("Bgr") ? QStringLiteral("部門グループマスター") : QStringLiteral("部門マスター"));
    comboSetting::FillHinRuleCombo(cbox[0]);
    comboSetting::FillZeiFlagCombo(cbox[1]);
    options::FillTn1Combo(session_.db(), cbox[2]);
    options::FillTn2Combo(session_.db(), cbox[3]);
}

// The level is ignored because a department has one parent, the group at level 0, and a group has
// none.
QString Bum_frm::parentName(int) const { return Utility::NameByCode(session_.db(), QStringLiteral("Bgr"), levelCode(0)).toString(); }

}  // namespace zv
