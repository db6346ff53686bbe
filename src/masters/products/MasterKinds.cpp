/*
 * Describes six master tables as data, so that one set of code can serve them all. Small builders
 * make single fields, these are joined into three field lists (departments, classes, makers), and
 * makeKinds() adds keys, code limits and messages. masterKind() builds the whole set on its first
 * call and afterwards only searches it.
 */
#include "masters/products/MasterKinds.h"

#include <stdexcept>

namespace zv::products {

namespace {

// The limit counts bytes, not characters: in code page 932 a kanji takes two, so 20 bytes hold ten
// of them.
MasterField textField(const char *name, int bytes) { return {QString::fromLatin1(name), FieldKind::Text, bytes}; }
MasterField money(const char *name) { return {QString::fromLatin1(name), FieldKind::Money, 0}; }
MasterField number(const char *name) { return {QString::fromLatin1(name), FieldKind::Number, 0}; }

QVector<MasterField> rates() {
    return {money("Kake1"), money("Kake2"), money("Kake3"), money("Kake4"), money("Kake5")};
}

// The limits 10, 20 and 10 are repeated in the maker screen's descriptors "01_S10", "02_S20" and
// "03_S10"; change both together.
QVector<MasterField> names() { return {textField("Kana", 10), textField("Namae", 20), textField("Ryaku", 10)}; }

// Departments and groups: names, product rule, tax kind, rates, shelves.
QVector<MasterField> departmentFields() {
    QVector<MasterField> f = names();
    // Flag and ZeiFlag are all that sets this list apart from classFields().
    f << number("Flag") << number("ZeiFlag") << rates() << number("Tn1Code") << number("Tn2Code");
    return f;
}

// Classes: names, rates, shelves.
QVector<MasterField> classFields() {
    QVector<MasterField> f = names();
    f << rates() << number("Tn1Code") << number("Tn2Code");
    return f;
}

// Each name here is also the field of an item on the maker screen. A name changed on one side only
// is skipped without an error when values are read or shown.
QVector<MasterField> makerFields() {
    QVector<MasterField> f = names();
    f << number("ChiCode") << textField("Mtantou", 10) << textField("Tel", 12) << textField("Fax", 12) << textField("Yubin", 8)
      << textField("Addr1", 30) << textField("Addr2", 30) << rates() << number("Tn1Code") << number("Tn2Code");
    return f;
}

// The entries are filled by position, in the order of MasterKind's members. The last four are all
// strings, so two of them swapped would still compile and show the wrong text.
QVector<MasterKind> makeKinds() {
    const QString departmentInUse = QStringLiteral("この部門ｸﾞﾙｰﾌﾟ、部門は商品に存在するので、削除は出来ません。");
    const QString departmentQuestion = QStringLiteral("この部門ｸﾞﾙｰﾌﾟ、部門を削除しても良いですか？");
    const QString classInUse = QStringLiteral("この分類は商品に存在するので、削除はできません。");
    const QString classQuestion = QStringLiteral("この分類を削除しても良いですか？");
    const QString classSaved = QStringLiteral("で登録されました。");
    const QString departmentSaved = QStringLiteral("で保存されました。");
    // Key and usage fields pair up by position. For "Bum", BgrCode and Code are found in a product
    // as BgrCode and BumCode; two keys mean one parent, and the last, Code, is the row's own.
    return {
        {QStringLiteral("Mak"), QStringLiteral("Mak"), {QStringLiteral("Code")}, {QStringLiteral("MakCode")}, 99999,
         makerFields(), QStringLiteral("メーカーは、No."), QStringLiteral(" で登録しました。"),
         QStringLiteral("このメーカーが商品マスターに存在するので、削除はできません。"),
         QStringLiteral("このメーカーを削除しましすか?")},
        {QStringLiteral("Bgr"), QStringLiteral("Bgr"), {QStringLiteral("Code")}, {QStringLiteral("BgrCode")}, 999,
         departmentFields(), QStringLiteral("部門ｸﾞﾙｰﾌﾟは、No."), departmentSaved, departmentInUse,
         departmentQuestion},
        {QStringLiteral("Bum"), QStringLiteral("Bum"), {QStringLiteral("BgrCode"), QStringLiteral("Code")},
         {QStringLiteral("BgrCode"), QStringLiteral("BumCode")}, 999, departmentFields(), QStringLiteral("部門は、No."),
         departmentSaved, departmentInUse, departmentQuestion},
        {QStringLiteral("Dai"), QStringLiteral("Dai"), {QStringLiteral("DaiCode")}, {QStringLiteral("DaiCode")}, 999,
         classFields(), QStringLiteral("大分類は、No."), classSaved, classInUse, classQuestion},
        {QStringLiteral("Chu"), QStringLiteral("Chu"), {QStringLiteral("DaiCode"), QStringLiteral("ChuCode")},
         {QStringLiteral("DaiCode"), QStringLiteral("ChuCode")}, 999, classFields(), QStringLiteral("中分類は、No."),
         classSaved, classInUse, classQuestion},
        {QStringLiteral("Sho"), QStringLiteral("Sho"),
         {QStringLiteral("DaiCode"), QStringLiteral("ChuCode"), QStringLiteral("ShoCode")},
         {QStringLiteral("DaiCode"), QStringLiteral("ChuCode"), QStringLiteral("ShoCode")}, 999, classFields(),
         QStringLiteral("小分類は、No."), classSaved, classInUse, classQuestion},
    };
}

}  // namespace

// Code 12 of "Mak" reads "メーカーは、No.12 で登録しました。"; the space before "で" belongs to the suffix, and
// the department and class suffixes have none.
QString MasterKind::renumberedMessage(long code) const {
    return renumberedPrefix + QString::number(code) + renumberedSuffix;
}

const MasterKind &masterKind(const QString &kindCode) {
    // Built once and never changed afterwards, so callers may keep the returned reference.
    static const QVector<MasterKind> kinds = makeKinds();
    for (const MasterKind &k : kinds)
        if (k.kindCode == kindCode) return k;
    // The comparison is exact, so "mak" ends here as well. A wrong kind code is a programming
    // error, not something a user can enter.
    throw std::invalid_argument("unknown master kind: " + kindCode.toStdString());
}

}  // namespace zv::products
