/*
 * Describes each code-keyed master as data (boxes, captions, stored fields, messages) and turns
 * such a description into the field list a save needs. The kinds are built on the first call of
 * codeMasterKinds() and then stay unchanged, so screens and records can hold references to them.
 * CodeMasterRecords takes its fields and table name from one kind. Its Register converts the typed
 * entries by those fields, then hands the code and the values to the CodedTable, which settles
 * between update, insert and renumbering.
 */
#include "masters/partners/CodeMasterKinds.h"

#include "foundation/Values.h"

namespace zv {

namespace {

// Shared by the small tables and the couriers; the staff kind carries its own wording.
const QString AskDelete = QStringLiteral("を削除してよろしいですか？");

// The small code tables share their boxes; units have no reading and no
// short name, and their name takes four bytes.
CodeMasterKind smallTable(const QString &kind, const QString &menu, const QString &title,
                          const QString &codeLabel, const QString &nameLabel, const QString &shortLabel) {
    // Units keep all four items, with two merely marked hidden, so that a position means the same
    // field in each small table: 2 is the name for units as well.
    const bool unit = kind == QLatin1String("Tni");
    // The closing 32000 is the limit for the code box: 32000 passes, while 32001 brings the
    // warning and keeps the user in the box.
    return {kind,
            QStringLiteral("ms_frm"),
            menu,
            title,
            {
                {QStringLiteral("00_N####0"), codeLabel, QStringLiteral("Code")},
                {QStringLiteral("01_S10"), QStringLiteral("ふりがな"), QStringLiteral("Kana"), unit},
                {unit ? QStringLiteral("02_S04") : QStringLiteral("02_S20"), nameLabel, QStringLiteral("Namae")},
                {QStringLiteral("03_S10"), shortLabel, QStringLiteral("Ryaku"), unit},
            },
            QStringLiteral("マスター"),
            AskDelete,
            32000};
}

// Code has to come first in each kind: Register reads it by fields_.first(), and the screen
// applies the code limit to item 0.
QVector<CodeMasterKind> makeKinds() {
    QVector<CodeMasterKind> kinds{
        smallTable(QStringLiteral("Tni"), QStringLiteral("単位"), QStringLiteral("単位マスター登録"),
                   QStringLiteral("単位コード"), QStringLiteral("単位名"), QString()),
        smallTable(QStringLiteral("Tn1"), QStringLiteral("棚番１"), QStringLiteral("棚番１マスター登録"),
                   QStringLiteral("棚番"), QStringLiteral("棚名"), QStringLiteral("棚名略称")),
        smallTable(QStringLiteral("Tn2"), QStringLiteral("棚番２"), QStringLiteral("棚番２マスター登録"),
                   QStringLiteral("棚番"), QStringLiteral("棚名"), QStringLiteral("棚名略称")),
        smallTable(QStringLiteral("Sbn"), QStringLiteral("仕入先別分類"), QStringLiteral("仕入先分類マスター登録"),
                   QStringLiteral("コード"), QStringLiteral("分類名"), QStringLiteral("分類略称")),
        smallTable(QStringLiteral("Tbn"), QStringLiteral("得意先分類"), QStringLiteral("得意先分類マスター登録"),
                   QStringLiteral("コード"), QStringLiteral("分類名"), QStringLiteral("分類略称")),
        smallTable(QStringLiteral("Cku"), QStringLiteral("地区"), QStringLiteral("地区マスター登録"),
                   QStringLiteral("コード"), QStringLiteral("地区名称"), QStringLiteral("地区略称")),
        smallTable(QStringLiteral("Chi"), QStringLiteral("地位"), QStringLiteral("地位マスター登録"),
                   QStringLiteral("コード"), QStringLiteral("地位名"), QStringLiteral("地位略称")),
    };
    // The closing 0 turns the code limit off, so leaving the code box raises no warning on this
    // screen.
    kinds << CodeMasterKind{QStringLiteral("Tak"),
                            QStringLiteral("Tak_frm"),
                            QStringLiteral("宅配"),
                            QStringLiteral("宅配マスター"),
                            {
                                {QStringLiteral("00_N##"), QStringLiteral("宅配コード"), QStringLiteral("Code"), false,
                                 QStringLiteral("##")},
                                {QStringLiteral("01_S10"), QStringLiteral("ふりがな"), QStringLiteral("Kana")},
                                {QStringLiteral("02_S20"), QStringLiteral("宅配名"), QStringLiteral("Namae")},
                                {QStringLiteral("03_S10"), QStringLiteral("宅配名略称"), QStringLiteral("Ryaku")},
                                {QStringLiteral("04_S12"), QStringLiteral("集荷依頼電番号"), QStringLiteral("Tel")},
                                {QStringLiteral("05_S12"), QStringLiteral("問合せ電話番号"), QStringLiteral("ToiTel")},
                                {QStringLiteral("06_S8"), QStringLiteral("郵便番号"), QStringLiteral("Yubin")},
                                {QStringLiteral("07_S30"), QStringLiteral("住所１"), QStringLiteral("Addr1")},
                                {QStringLiteral("08_S30"), QStringLiteral("住所２"), QStringLiteral("Addr2")},
                            },
                            QStringLiteral("宅配マスター"),
                            AskDelete,
                            0};
    // The level makes a second numeric item beside the code, so the kind of an item must be told
    // from its descriptor, not from its position. Its mask "###" leaves the box empty for a stored
    // 0.
    kinds << CodeMasterKind{QStringLiteral("Tan"),
                            QStringLiteral("Tan_frm"),
                            QStringLiteral("担当者"),
                            QStringLiteral("担当者"),
                            {
                                {QStringLiteral("00_N####0"), QStringLiteral("コード"), QStringLiteral("Code")},
                                {QStringLiteral("01_S10"), QStringLiteral("ﾌﾘｶﾞﾅ"), QStringLiteral("Kana")},
                                {QStringLiteral("02_S20"), QStringLiteral("担当者名"), QStringLiteral("Namae")},
                                {QStringLiteral("03_S10"), QStringLiteral("担当者略名"), QStringLiteral("Ryaku")},
                                {QStringLiteral("04_N###"), QStringLiteral("レベル"), QStringLiteral("TanLevel"), false,
                                 QStringLiteral("###")},
                            },
                            QStringLiteral("担当者"),
                            QStringLiteral("を削除してもよろしいですか？"),
                            0};
    return kinds;
}

// "NN_S20": a text of 20 bytes; "NN_N…": a 16-bit whole number.
MasterField fieldOf(const CodeMasterItem &item) {
    // Skips the "NN_" in front: "02_S20" leaves "S20", which gives a text of size 20, and
    // "00_N####0" leaves "N####0", which gives an integer. The pattern after the N plays no part
    // in storing.
    const QString kindAndSize = item.descriptor.mid(3);
    if (kindAndSize.startsWith('S')) return {item.field, FieldType::Text, kindAndSize.mid(1).toInt(), item.caption};
    return {item.field, FieldType::Integer, 0, item.caption};
}

}  // namespace

// Built anew on each call, in item order. For units the result is Code and Namae alone, so a save
// never names the two columns that table lacks.
QVector<MasterField> CodeMasterKind::fields() const {
    QVector<MasterField> out;
    for (const CodeMasterItem &item : items)
        if (!item.hidden) out << fieldOf(item);
    return out;
}

// The static local is filled once, on first use. Nothing may add to the list later: growing it
// could move the elements and break the references that screens and records hold.
const QVector<CodeMasterKind> &codeMasterKinds() {
    static const QVector<CodeMasterKind> kinds = makeKinds();
    return kinds;
}

// Blanks around the code are dropped from the argument too, so " tni " finds "Tni".
const CodeMasterKind *codeMasterKind(const QString &kindCode) {
    for (const CodeMasterKind &k : codeMasterKinds())
        if (k.kindCode.compare(kindCode.trimmed(), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

// Keeps a reference to the kind, which must therefore outlive this object. No parent field is
// passed, so the rows are keyed by Code alone.
CodeMasterRecords::CodeMasterRecords(db::Database &db, const CodeMasterKind &kind)
    : kind_(kind), fields_(kind.fields()), table_(db, kind.kindCode) {}

// The code travels apart from the other values because CodedTable writes the Code column itself; a
// second Code among the values would name that column twice in the INSERT. The conversion comes
// before the save, so an entry refused there leaves the table untouched.
SaveOutcome CodeMasterRecords::Register(bool isNew, const Entries &entries) {
    const qint64 code = storedValue(fields_.first(), entries.value(QStringLiteral("Code"))).toLongLong();
    const FieldValues values = storedValues(fields_, entries, {QStringLiteral("Code")});
    return table_.save(code, isNew, values);
}

// The zv:: is needed: inside the class the plain name finds this one-argument member, which hides
// the free function with two.
QString CodeMasterRecords::renumberedMessage(qint64 code) const {
    return zv::renumberedMessage(kind_.renumberWord, code);
}

}  // namespace zv
