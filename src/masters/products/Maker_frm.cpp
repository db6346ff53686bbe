/*
 * Runs the entry dialogue for one row of the Mak table on top of the shared master screen. The
 * constructor describes the items, has the base class build and bind them, and then fills the
 * three lists and opens a recordset ordered by code. Two paths lead to the data: Display() and
 * deleteRec() take the current row of rs_, while saving and removing go through table_. Because of
 * that, rs_ has to stand on the wanted row before either of the two is called.
 */
#include "masters/products/Maker_frm.h"

#include "foundation/ChoiceLists.h"
#include "foundation/Dialogs.h"
#include "foundation/Help_frm.h"
#include "foundation/MasterChoices.h"
#include "foundation/TextBox.h"
#include "foundation/Values.h"
#include "foundation/ZipAddress.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "shell/DispatchRegistry.h"

#include <QComboBox>
#include <QLabel>

namespace zv {

namespace {

// Positions in the list that items() returns. A row inserted there shifts the ones after it, and
// these numbers have to move along.
enum Items { NameItem = 2, ChiItem = 4, ZipItem = 8, AddrItem = 9 };

// The order is the entry order and also numbers the controls: the combo boxes at 4, 16 and 17
// become cbox[0], cbox[1] and cbox[2]. The field names must equal those of the Mak kind, since
// values are matched to items by name.
QVector<MasterScreen::ItemDesign> items() {
    // rate(11, "A", "Kake1") gives the caption "販売掛率 A %" and the descriptor "11_N##0.00".
    const auto rate = [](int item, const char *rank, const char *field) {
        return MasterScreen::ItemDesign{QStringLiteral("販売掛率 %1 %").arg(QLatin1String(rank)),
                                      QStringLiteral("%1_N##0.00").arg(item), QString::fromLatin1(field)};
    };
    // The code names no field, so entries() and show() pass it by; Register() and Display() handle
    // ebox[0] themselves.
    return {
        {QStringLiteral("コード"), QStringLiteral("00_N####0"), {}},
        {QStringLiteral("ふりがな"), QStringLiteral("01_S10"), QStringLiteral("Kana"), false, BinderField::Reading},
        {QStringLiteral("ﾒｰｶｰ名"), QStringLiteral("02_S20"), QStringLiteral("Namae")},
        {QStringLiteral("ﾒｰｶｰ略称"), QStringLiteral("03_S10"), QStringLiteral("Ryaku")},
        {QStringLiteral("担当地位"), QStringLiteral("4"), QStringLiteral("ChiCode"), true},
        {QStringLiteral("担当者"), QStringLiteral("05_S10"), QStringLiteral("Mtantou")},
        {QStringLiteral("電話番号"), QStringLiteral("06_S12"), QStringLiteral("Tel")},
        {QStringLiteral("ﾌｧｯｸｽ番号"), QStringLiteral("07_S12"), QStringLiteral("Fax")},
        {QStringLiteral("郵便番号"), QStringLiteral("08_S8"), QStringLiteral("Yubin")},
        {QStringLiteral("住所１"), QStringLiteral("09_S30"), QStringLiteral("Addr1")},
        {QStringLiteral("住所２"), QStringLiteral("10_S30"), QStringLiteral("Addr2")},
        rate(11, "A", "Kake1"),
        rate(12, "B", "Kake2"),
        rate(13, "C", "Kake3"),
        rate(14, "D", "Kake4"),
        rate(15, "E", "Kake5"),
        {QStringLiteral("棚番１"), QStringLiteral("16"), QStringLiteral("Tn1Code"), true},
        {QStringLiteral("棚番２"), QStringLiteral("17"), QStringLiteral("Tn2Code"), true},
    };
}

long makerCode(const TextBox *box) { return long(box->number().toLong()); }

// Wanted for its initialiser alone, which enters the screen's factory under its name during static
// initialisation.
const bool makerRegistered =
    ScreenRegistry::add(QStringLiteral("Maker_frm"), [](const ScreenOpening &o) { return new Maker_frm(o); });

}  // namespace

Maker_frm::Maker_frm(const ScreenOpening &opening)
    : MasterScreen(opening.session, QStringLiteral("Maker_frm"), QStringLiteral("メーカー")) {
    title->setText(QStringLiteral("メーカーマスター"));
    table_ = std::make_unique<products::MasterTable>(session_.db(), products::masterKind(QStringLiteral("Mak")));
    // From item 11, the first rate, the items stand in the second column. The combo boxes exist
    // only after this call, so the lists are filled below it.
    buildItems(items(), mBureaucrat::Binding::CodeKeyed, QStringLiteral("Mak"), 11);
    options::FillCombo(cbox[0], MasterChoices::byCode(session_.db(), QStringLiteral("Chi")));
    options::FillTn1Combo(session_.db(), cbox[1]);
    options::FillTn2Combo(session_.db(), cbox[2]);
    rs_ = session_.db().openTable(QStringLiteral("Mak"), {}, {}, QStringLiteral("Code"));
}

bool Maker_frm::Register(const QString &aMode) {
    // Only the mode "NEW" adds a row; any other text is passed on as an update.
    const products::MasterSave saved =
        table_->save(makerCode(ebox[0]), aMode == QLatin1String("NEW"), entries(table_->kind()));
    if (saved.result == products::MasterSave::Result::Refused) {
        Utility::Alert(saved.message);
        return false;
    }
    return true;
}

QString Maker_frm::renumberedMessage(long code) const { return table_->kind().renumberedMessage(code); }

void Maker_frm::Display() {
    ebox[0]->setText(rs_.text(QStringLiteral("Code")));
    show(table_->kind(), table_->valuesOf(rs_));
}

// The code comes from the recordset's row, not from the code box. Use by products is tested before
// the question, so nobody confirms a delete that cannot happen. The removal can still answer InUse
// after the question, and then shows the same message.
bool Maker_frm::deleteRec() {
    const long code = long(rs_.integer(QStringLiteral("Code")));
    const products::MasterKind &k = table_->kind();
    if (table_->inUse(code)) {
        Utility::Alert(k.inUseMessage);
        return false;
    }
    if (!Utility::ConfirmRisky(k.deleteQuestion, QStringLiteral("はい"), QStringLiteral("いいえ"))) return false;
    switch (table_->remove(code)) {
    case products::MasterDelete::Deleted: rs_.requery(); return true;
    case products::MasterDelete::InUse: Utility::Alert(k.inUseMessage); return false;
    case products::MasterDelete::NotStored: return false;
    }
    return false;
}

// F6 in the combo box returns true even when the lookup ends without a choice. Enter in the zip
// box returns false after filling the address, so the key is still passed on as unhandled.
bool Maker_frm::formKeyDown(int item, int &key, Qt::KeyboardModifiers) {
    if (item == ChiItem && key == Qt::Key_F6) {
        if (const auto chosen = Help_frm::choose(this, session_, QStringLiteral("Chi"), {}, {}, true))
            ChoiceLists::choose(cbox[0], qlonglong(Utility::NumVal(*chosen)));
        return true;
    }
    if (item == ZipItem && key == Qt::Key_Return && session_.gZipToAddress) {
        TextBox *addr = static_cast<TextBox *>(control(AddrItem));
        // An address already typed is kept; only a blank one is filled from the zip code.
        if (addr->text().trimmed().isEmpty())
            addr->setText(Utility3::AddrOfZip(session_, Utility::DigitChars(static_cast<TextBox *>(control(ZipItem))->text()), this));
    }
    return false;
}

bool Maker_frm::itemLeaving(int item) {
    if (item == NameItem) copyNameToShortName();
    return true;
}

}  // namespace zv
