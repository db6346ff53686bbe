/*
 * Reads, checks, saves and deletes customers and suppliers through one class whose customer_ flag
 * picks the table, field list, class field and messages. A save runs CheckEntry first, turns the
 * screen's entries into stored values, settles the closing day and the code inside a transaction,
 * and hands the row to table_. A deletion asks deletionRefusal in its own transaction and removes
 * the row only when no reason comes back. The flag is set at construction and never changes, so
 * one object serves one kind of partner.
 */
#include "masters/partners/PartnerRecords.h"

#include "foundation/Dates.h"
#include "foundation/ItemQueries.h"
#include "platform/db/Database.h"

namespace zv {

namespace {

constexpr auto Text = FieldType::Text;
constexpr auto Integer = FieldType::Integer;
constexpr auto Long = FieldType::Long;
constexpr auto Money = FieldType::Money;
constexpr auto Choice = FieldType::Choice;

// Only Text fields carry a byte count; the other types pass 0. The captions are Japanese literals,
// hence fromUtf8.
MasterField F(const char *name, FieldType type, int bytes, const char *caption) {
    return {QString::fromUtf8(name), type, bytes, QString::fromUtf8(caption)};
}

// These two names key both the screen's entries and the field lists. Register treats the two
// fields apart from the rest, so they must match the spelling in both lists.
const QString SimeField = QStringLiteral("Sime");
const QString CodeField = QStringLiteral("Code");

}  // namespace

// Built on the first call and kept until the program ends, so the reference that fields() hands on
// stays valid.
const QVector<MasterField> &PartnerRecords::customerFields() {
    static const QVector<MasterField> fields{
        F("Code", Long, 0, "コード"),           F("TbnCode", Choice, 0, "分類コード"),
        F("Kana", Text, 10, "ふりがな"),        F("Namae", Text, 20, "名称"),
        F("Tenmei", Text, 20, "店名"),          F("Ryaku", Text, 10, "略称"),
        F("ChiCode", Choice, 0, "地位コード"),  F("Ttantou", Text, 10, "担当者名"),
        F("KeishoCode", Choice, 0, "敬称"),     F("Tel", Text, 12, "電話番号"),
        F("Fax", Text, 12, "ＦＡＸ番号"),       F("Yubin", Text, 8, "郵便番号"),
        F("Addr1", Text, 30, "住所１"),         F("Addr2", Text, 30, "住所２"),
        F("TanCode", Choice, 0, "担当者"),      F("RCode", Integer, 0, "ランク"),
        F("Zeituuchi", Choice, 0, "税額通知"),  F("HsuType", Choice, 0, "端数処理ﾀｲﾌﾟ"),
        F("Hsu", Choice, 0, "端数処理"),        F("Sime", Integer, 0, "請求締日"),
        F("Shicode", Choice, 0, "支払コード"),  F("KTuki", Choice, 0, "回収月"),
        F("KHi", Integer, 0, "回収日"),         F("UMax", Money, 0, "月額最大売掛金"),
        F("CkuCode", Choice, 0, "地区コード"),  F("seikyu", Long, 0, "請求先コード"),
        F("BankCode", Integer, 0, "振込先銀行コード"),
    };
    return fields;
}

// Unlike the customer list this one holds SimeFlag, the choice that CheckEntry and Register read
// to tell whether the typed closing day counts.
const QVector<MasterField> &PartnerRecords::supplierFields() {
    static const QVector<MasterField> fields{
        F("Code", Long, 0, "コード"),           F("SbnCode", Choice, 0, "分類コード"),
        F("Kana", Text, 10, "ふりがな"),        F("Namae", Text, 20, "名称"),
        F("Tenmei", Text, 20, "店名"),          F("Ryaku", Text, 10, "略称"),
        F("ChiCode", Choice, 0, "地位コード"),  F("sTantou", Text, 10, "担当者名"),
        F("KeishoCode", Choice, 0, "敬称"),     F("Tel", Text, 12, "電話番号"),
        F("Fax", Text, 12, "ＦＡＸ番号"),       F("Yubin", Text, 8, "郵便番号"),
        F("Addr1", Text, 30, "住所１"),         F("Addr2", Text, 30, "住所２"),
        F("Zeituuchi", Choice, 0, "税額通知"),  F("HsuType", Choice, 0, "端数処理ﾀｲﾌﾟ"),
        F("Hsu", Choice, 0, "端数処理"),        F("SimeFlag", Choice, 0, "締日反映"),
        F("Sime", Integer, 0, "請求締日"),      F("Shicode", Choice, 0, "支払コード"),
        F("Bank", Text, 20, "振込先銀行"),      F("Mise", Text, 20, "支店"),
        F("Shurui", Choice, 0, "貯金種類"),     F("Koza", Text, 10, "口座番号"),
        F("BKana", Text, 20, "カナ名称"),       F("FCode", Choice, 0, "振込区分"),
        F("aCode", Choice, 0, "扱い"),          F("Tesuryo", Choice, 0, "手数料"),
        F("Saito", Integer, 0, "手形ｻｲﾄ"),      F("TanCode", Choice, 0, "担当者"),
        F("CkuCode", Choice, 0, "地区コード"),  F("Shiharai", Integer, 0, "支払先ｺｰﾄﾞ"),
    };
    return fields;
}

// Members are initialised in the order the class declares them, so customer_ must stay declared
// before table_, which picks its table by it.
PartnerRecords::PartnerRecords(db::Database &db, const QString &dealKind, int companySime)
    : db_(db),
      customer_(dealKind == QLatin1String("Tor")),
      companySime_(companySime),
      table_(db, customer_ ? QStringLiteral("Tor") : QStringLiteral("Sir")) {}

const QVector<MasterField> &PartnerRecords::fields() const {
    return customer_ ? customerFields() : supplierFields();
}

QString PartnerRecords::classField() const {
    return customer_ ? QStringLiteral("TbnCode") : QStringLiteral("SbnCode");
}

bool PartnerRecords::classesExist() const {
    // The query selects the constant 1, so a valid result means a row was found, whatever its
    // columns hold.
    return db_.scalar(customer_ ? QStringLiteral("SELECT 1 FROM Tbn LIMIT 1") : QStringLiteral("SELECT 1 FROM Sbn LIMIT 1"))
        .isValid();
}

QString PartnerRecords::missingClassMessage() const {
    return customer_ ? QStringLiteral("得意先分類が登録されていません。") : QStringLiteral("仕入先分類が登録されていません。");
}

// Stops at the first problem, so the order of the tests decides which field gets the focus. The
// closing day must be a readable number even where the box's figure will not be stored, and a
// customer's must not be 0 either.
std::optional<EntryError> PartnerRecords::CheckEntry(const Entries &entries) const {
    const std::optional<Currency> sime = typedEntry(entries.value(SimeField));
    if (!sime) return EntryError(SimeField, notANumberEntry(QStringLiteral("請求締日")));
    if (customer_ && sime->isZero()) return EntryError(SimeField, QStringLiteral("締日が記入されてません。"));
    // A closing day typed to be stored is a day of the month or 99, the
    // month's end: another figure would put the partner in no invoice run
    // and, a customer's day being kept once stored, could not be put right.
    // A customer's day already stored is kept whatever the box holds.
    bool typedDayStored = !customer_ && entries.value(QStringLiteral("SimeFlag")).toLongLong() == 2;
    if (customer_) {
        const std::optional<Currency> code = typedEntry(entries.value(CodeField));
        typedDayStored = !code || !code->isWhole() || fixedSime(code->truncated()) == 0;
    }
    if (typedDayStored) {
        // A fraction such as 20.5, or a figure of 100000 or more, is tested as day 0. The size is
        // checked before the cast so that the figure fits a long.
        const long day = sime->isWhole() && sime->abs() < Currency(100000) ? long(sime->truncated()) : 0;
        if (const QString why = Utility2::ClosingDayRefusal(day); !why.isEmpty()) return EntryError(SimeField, why);
    }
    // The company keeps four bank accounts: a customer pays into one of
    // them, 1 to 4, or none (0).
    if (customer_) {
        // The whole-number test is needed beside the range: 2.5 lies between 0 and 4 but names no
        // account.
        const std::optional<Currency> bank = typedEntry(entries.value(QStringLiteral("BankCode")));
        if (!bank || !bank->isWhole() || *bank < Currency(0) || Currency(4) < *bank)
            return EntryError(QStringLiteral("BankCode"), QStringLiteral("振込先銀行コードは 1 から 4 まで（なしは 0）で入力してください。"));
    }
    // A missing entry and text that is no number convert to 0 as well, so they are refused like an
    // unchosen class.
    if (entries.value(classField()).toLongLong() == 0)
        return EntryError(classField(), QStringLiteral("分類コードが設定されていません。"));
    return std::nullopt;
}

int PartnerRecords::fixedSime(qint64 code) const {
    if (!customer_) return 0;
    return int(table_.storedValue(code, SimeField).toLongLong());
}

// The entries are checked before the transaction opens, and the commit comes last, so an exception
// on the way leaves it unreached.
SaveOutcome PartnerRecords::Register(bool isNew, const Entries &entries) {
    if (const auto problem = CheckEntry(entries)) throw *problem;
    const QVector<MasterField> &list = fields();
    qint64 code = storedValue(fieldNamed(list, CodeField), entries.value(CodeField)).toLongLong();
    // Code and Sime are named apart because they are settled below: the code goes to save as its
    // own argument, and the closing day is set once it is decided.
    FieldValues values = storedValues(list, entries, {CodeField, SimeField});

    db::Transaction tx(db_);
    QVariant sime;
    if (customer_) {
        // With 20 stored and 25 in the box, 20 is written again; with 0 stored, 25 is written. A
        // new customer skips the lookup, since its code may by now belong to another customer
        // whose day must not be taken over.
        const int fixed = isNew ? 0 : fixedSime(code);
        sime = fixed != 0 ? QVariant(qlonglong(fixed)) : storedValue(fieldNamed(list, SimeField), entries.value(SimeField));
    } else if (entries.value(QStringLiteral("SimeFlag")).toLongLong() == 2) {
        sime = storedValue(fieldNamed(list, SimeField), entries.value(SimeField));
    } else {
        // The box is ignored here: 25 typed while the company closes on the 20th stores 20.
        sime = qlonglong(companySime_);
    }
    values.set(SimeField, sime);

    // Code 0 is no partner: a new one without a code takes the next free code.
    const bool noCode = isNew && code == 0;
    if (noCode) code = table_.nextCode();
    SaveOutcome out = table_.save(code, isNew, values);
    // save is given a code that was just looked up and may see nothing to renumber, so noCode is
    // added for the caller to tell the user the number.
    out.renumbered = out.renumbered || noCode;
    tx.commit();
    return out;
}

QString PartnerRecords::renumberedMessage(qint64 code) { return zv::renumberedMessage(QStringLiteral("マスター"), code); }

// Tests slips, then a customer's delivery destinations, then balances, and returns the message of
// the first hit.
QString PartnerRecords::deletionRefusal(qint64 code) const {
    static const QStringList customerSlips{QStringLiteral("Dur"), QStringLiteral("Dcr"), QStringLiteral("Mit"),
                                           QStringLiteral("Dny")};
    static const QStringList supplierSlips{QStringLiteral("Dsr"), QStringLiteral("Dhr"), QStringLiteral("Dsh")};
    const QString partnerField = customer_ ? QStringLiteral("TorCode") : QStringLiteral("SirCode");
    for (const QString &slips : customer_ ? customerSlips : supplierSlips) {
        // A table or column name cannot be a bound parameter, so both go into the text from the
        // fixed lists above; only the code is bound.
        const QVariant hit = db_.scalar(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2=? LIMIT 1").arg(db::quoteIdent(slips), partnerField), {code});
        if (hit.isValid())
            return customer_ ? QStringLiteral("この得意先が伝票に存在するので、削除は出来ません。")
                             : QStringLiteral("この仕入先が伝票に存在するので、削除は出来ません。");
    }
    if (customer_ && Utility3::TorHasNou(db_, long(code)))
        return QStringLiteral("この得意先に納入先が登録されているので、削除は出来ません。");
    // A balance brought in from the year before (of the partner or of a
    // delivery place of its own) is found in the totals by the master's
    // row: without it the balance lists and ledgers would lose it.
    const QString totals = customer_ ? QStringLiteral("Tto") : QStringLiteral("Tsi");
    // The second text reads the table with D appended, TtoD or TsiD. Any balance other than 0
    // blocks the deletion, so -500 counts as much as 500.
    for (const QString &balance : {QStringLiteral("SELECT 1 FROM %1 WHERE %2=? AND Zan<>0 LIMIT 1"),
                                   QStringLiteral("SELECT 1 FROM %1D WHERE %2=? AND Zenkaigaku<>0 LIMIT 1")})
        if (db_.scalar(balance.arg(totals, partnerField), {code}).isValid())
            return customer_ ? QStringLiteral("この得意先には残高があるので、削除は出来ません。")
                             : QStringLiteral("この仕入先には残高があるので、削除は出来ません。");
    return {};
}

DeleteOutcome PartnerRecords::deleteRec(qint64 code) {
    db::Transaction tx(db_);
    DeleteOutcome out;
    out.refusal = deletionRefusal(code);
    // When the refusal is empty and deleted is still false, there was no such row.
    if (out.refusal.isEmpty()) out.deleted = table_.remove(code);
    tx.commit();
    return out;
}

QString PartnerRecords::deleteQuestion() const {
    return customer_ ? QStringLiteral("この得意先を削除しますか？") : QStringLiteral("この仕入先を削除しますか？");
}

QString PartnerRecords::CompanyAccountText(qint64 bankCode) const {
    // The number becomes part of a column name, so the range test keeps the query to koza1 to
    // koza4; 0, no account, returns before any query.
    if (bankCode < 1 || bankCode > 4) return {};
    const QVariant v = db_.scalar(QStringLiteral("SELECT koza%1 FROM Com").arg(bankCode));
    return v.isNull() ? QString() : v.toString();
}

// This and SirRyaku name their table themselves instead of using table_, so both work whichever
// kind of partner the object was made for.
QString PartnerRecords::TorRyaku(qint64 code) const {
    const QVariant v = db_.scalar(QStringLiteral("SELECT Ryaku FROM Tor WHERE Code=?"), {code});
    return v.isNull() ? QString() : v.toString();
}

QString PartnerRecords::SirRyaku(qint64 code) const {
    const QVariant v = db_.scalar(QStringLiteral("SELECT Ryaku FROM Sir WHERE Code=?"), {code});
    return v.isNull() ? QString() : v.toString();
}

}  // namespace zv
