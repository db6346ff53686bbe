/*
 * Sets up the shared class master screen for the three levels of product classes. The kind in the
 * opening picks the word used in the title and the name captions, and the base class does the work
 * on the rows. The family description, the field list, the two shelf combos and the names of the
 * parent classes are supplied here.
 */
#include "masters/products/Bunnrui_frm.h"

#include "foundation/Lookups.h"
#include "foundation/options.h"
#include "shell/DispatchRegistry.h"

#include <QComboBox>
#include <QLabel>

namespace zv {

namespace {

ClassMasterScreen::Family bunnruiFamily() {
    return {QStringLiteral("Bunnrui_frm"), QStringLiteral("分類"), QStringLiteral("メニューに戻る(Esc)"),
            {QStringLiteral("Dai"), QStringLiteral("Chu"), QStringLiteral("Sho")},
            {QStringLiteral("大分類コード"), QStringLiteral("中分類コード"), QStringLiteral("小分類コード")}};
}

// Any kind other than "Chu" and "Sho" gets the word for the large class. An unknown kind gets no
// further than the base constructor, which throws.
QString levelWord(const QString &kind) {
    if (kind == QLatin1String("Chu")) return QStringLiteral("中分類");
    if (kind == QLatin1String("Sho")) return QStringLiteral("小分類");
    return QStringLiteral("大分類");
}

// Three code boxes come before these items, so the reading is item 3 and its descriptor becomes
// "03_S10". The two combos become cbox[0] and cbox[1] in this order.
QVector<MasterScreen::ItemDesign> fieldItems(const QString &word) {
    return {
        {QStringLiteral("ふりがな"), QStringLiteral("S10"), QStringLiteral("Kana"), false, BinderField::Reading},
        {word + QStringLiteral("名"), QStringLiteral("S20"), QStringLiteral("Namae")},
        {word + QStringLiteral("略称"), QStringLiteral("S10"), QStringLiteral("Ryaku")},
        {QStringLiteral("Ａﾗﾝｸ販売掛率"), QStringLiteral("N##0.00"), QStringLiteral("Kake1")},
        {QStringLiteral("Ｂﾗﾝｸ販売掛率"), QStringLiteral("N##0.00"), QStringLiteral("Kake2")},
        {QStringLiteral("Ｃﾗﾝｸ販売掛率"), QStringLiteral("N##0.00"), QStringLiteral("Kake3")},
        {QStringLiteral("Ｄﾗﾝｸ販売掛率"), QStringLiteral("N##0.00"), QStringLiteral("Kake4")},
        {QStringLiteral("Ｅﾗﾝｸ販売掛率"), QStringLiteral("N##0.00"), QStringLiteral("Kake5")},
        {QStringLiteral("棚番１"), {}, QStringLiteral("Tn1Code"), true},
        {QStringLiteral("棚番２"), {}, QStringLiteral("Tn2Code"), true},
    };
}


const bool bunnruiRegistered =
    ScreenRegistry::add(QStringLiteral("Bunnrui_frm"), [](const ScreenOpening &o) { return new Bunnrui_frm(o); });

}  // namespace

Bunnrui_frm::Bunnrui_frm(const ScreenOpening &opening)
    : ClassMasterScreen(opening.session, bunnruiFamily(), opening.kind, fieldItems(levelWord(opening.kind))) {
    title->setText(levelWord(kind()) + QStringLiteral("マスター"));
    options::FillTn1Combo(session_.db(), cbox[0]);
    options::FillTn2Combo(session_.db(), cbox[1]);
}

// A middle class is named by its large class code and its own code together: with 2 and 5 in the
// boxes, level 1 asks for class 5 under 2. Small classes are never parents, so level 2 needs no
// case.
QString Bunnrui_frm::parentName(int level) const {
    if (level == 0) return options::DaiName(session_.db(), int(levelCode(0)));
    return options::ChuName(session_.db(), int(levelCode(0)), int(levelCode(1)));
}

}  // namespace zv
