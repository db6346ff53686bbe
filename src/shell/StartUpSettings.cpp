/*
 * Turns stored rows into typed session values: the settings of zSysFunc, the company row Com and
 * the tax-rate rows of UserOP. Settings are loaded once into a map by code, and the table macro
 * then sends each member to the readSetting overload of its type, with a reading that says how
 * missing, Null and numeric contents count. Values that do not convert are thrown as database
 * errors, which the caller's start-up handling shows. ChooseSettingsSource must run before the
 * settings are read, and ReadCompany before ReadTaxRateRows, which may fall back on the company's
 * rate.
 */
#include "shell/StartUpSettings.h"

#include "foundation/Session.h"
#include "foundation/Values.h"
#include "foundation/dbAccess.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QHash>
#include <optional>

namespace zv::StartUpSettings {

namespace {

const QString kSource = QStringLiteral("Zorvek");
constexpr int TypeMismatch = 13;
constexpr int Overflow = 6;
constexpr int InvalidUseOfNull = 94;

// Throws a DbError carrying the number, its text and, in brackets, the value or field at fault. It
// does not return, so callers need no path after it.
[[noreturn]] void fail(int number, const QString &what) {
    static const QHash<int, QString> texts = {
        {TypeMismatch, QStringLiteral("型が一致しません。")},
        {Overflow, QStringLiteral("オーバーフローしました。")},
        {InvalidUseOfNull, QStringLiteral("Null の使い方が不正です。")},
    };
    throw db::DbError(number, texts.value(number) + QStringLiteral("(") + what + QStringLiteral(")"), kSource);
}

// A whole number of the engine's conversion: blanks around and thousands
// separators allowed, a fraction rounded half to even.
qint64 wholeNumber(const QVariant &value, qint64 lo, qint64 hi, const QString &what) {
    QString text = value.toString().trimmed();
    // With "1,234.5" the comma goes, 1234.5 is parsed, and rounding half to even gives 1234.
    text.remove(QLatin1Char(','));
    Currency c;
    if (!Currency::parse(text, &c)) fail(TypeMismatch, what + QStringLiteral(": '") + value.toString() + '\'');
    const qint64 v = c.toLong();
    // The range is tested after rounding: 32767.5 becomes 32768 and overflows a 16-bit setting.
    if (v < lo || v > hi) fail(Overflow, what);
    return v;
}

// Takes the same notation as wholeNumber but keeps the fraction and tests no range.
Currency currencyOf(const QVariant &value, const QString &what) {
    QString text = value.toString().trimmed();
    text.remove(QLatin1Char(','));
    Currency c;
    if (!Currency::parse(text, &c)) fail(TypeMismatch, what + QStringLiteral(": '") + value.toString() + '\'');
    return c;
}

// "yyyymmdd" as "yyyy/mm/dd" (first four, characters 5-6, last two).
QString slashedDate(const QString &eight) {
    // "20240331" becomes "2024/03/31". A text of the wrong length is not refused here: "2024"
    // gives "2024//24", which dateOf then finds invalid.
    return eight.left(4) + '/' + eight.mid(4, 2) + '/' + eight.right(2);
}

QDate dateOf(const QString &slashed) { return QDate::fromString(slashed, QStringLiteral("yyyy/MM/dd")); }

// The settings rows by code, Contents kept as stored (Null stays Null).
class SettingsRows {
public:
    explicit SettingsRows(db::Database &source) {
        source.forEachRow(QStringLiteral("SELECT * FROM zSysFunc ORDER BY Code"), {}, [&](const db::Recordset &r) {
            const qint64 code = r.integer(QStringLiteral("Code"));
            // The first row read for a code wins; later rows with the same code are ignored.
            if (!rows_.contains(code)) rows_.insert(code, r.value(QStringLiteral("contents")));
        });
    }
    bool isEmpty() const { return rows_.isEmpty(); }
    // Keeps two cases apart: no value at all means the row is missing, while a null QVariant means
    // the row is there with Null contents.
    std::optional<QVariant> row(int code) const {
        const auto it = rows_.constFind(code);
        if (it == rows_.cend()) return std::nullopt;
        return *it;
    }
    // A missing row and a Null both read as empty text here; callers that must tell them apart ask
    // presence() or row().
    QString text(int code) const { return dbAccess::NullToEmpty(row(code).value_or(QVariant())).toString(); }
    double number(int code) const { return Utility::NumVal(text(code)); }

    // True for a row with Null contents too, as just the existence of the row counts.
    bool presence(int code) const { return row(code).has_value(); }
    bool numberOne(int code) const { return presence(code) && number(code) == 1.0; }
    bool switchOn(int code) const { return presence(code) && number(code) != 0.0; }
    // A 16-bit whole number; a Null counts as 0 unless it is not allowed.
    std::optional<int> whole(int code, bool nullIsZero = true) const {
        const auto v = row(code);
        // Nothing is returned for a missing row, so the caller's value_or keeps the default.
        if (!v) return std::nullopt;
        const QString what = QStringLiteral("設定 %1").arg(code);
        if (v->isNull()) {
            if (!nullIsZero) fail(InvalidUseOfNull, what);
            return 0;
        }
        return int(wholeNumber(*v, -32768, 32767, what));
    }

private:
    QHash<qint64, QVariant> rows_;
};

// Switches are stored as -1 for on and 0 for off, and other code compares with -1, so a plain 1
// would not count as on.
int onOff(bool on) { return on ? -1 : 0; }

}  // namespace

void ChooseSettingsSource(Session &session) {
    // One row is enough to tell; the scalar is invalid when the table holds none.
    const bool empty = !session.db().scalar(QStringLiteral("SELECT 1 FROM zSysFunc LIMIT 1")).isValid();
    session.gSettingsFromSettingsDB = empty ? -1 : 0;
    if (empty) dbAccess::OpenSettingsDB(session);
}

QString OpeningPicture(const Session &session) {
    const QVariant v =
        dbAccess::SettingsSource(session).scalar(QStringLiteral("SELECT contents FROM zSysFunc WHERE Code=?"), {653});
    // A missing row gives an invalid value, which ends as an empty text just as a Null does.
    return dbAccess::NullToEmpty(v).toString().trimmed();
}

void ReadCompany(Session &session) {
    CompanyValues &c = session.company();
    db::Recordset com = session.db().openRecordset(QStringLiteral("SELECT * FROM Com"));
    if (com.isEmpty())
        throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("カレント レコードがありません。(Com)"),
                          kSource);
    com.moveFirst();
    // ReadTaxRateRows uses this rate as the rate after the change when row 726 is missing, and
    // replaces it when it has to create the rows.
    c.gTaxRateBefore = Currency::fromVariant(dbAccess::NullToZero(com.value(QStringLiteral("Zeiritu"))));

    const QString sKai = com.text(QStringLiteral("SKai"));
    const QString eKai = com.text(QStringLiteral("EKai"));
    const QString start = slashedDate(sKai);
    // An unreadable start date leaves the member as it was, whereas an unreadable end date stops
    // the start, since the accounting months below depend on it.
    if (dateOf(start).isValid()) c.gFiscalStartDate = start;
    const QString end = slashedDate(eKai);
    const QDate endDate = dateOf(end);
    if (!endDate.isValid()) fail(TypeMismatch, QStringLiteral("Com.EKai: '%1'").arg(eKai));
    c.gFiscalEndDate = end;

    // A period that does not end on a month's last day closes on a day of
    // the month, so its first accounting month is the next one.
    int startMonth = int(Utility::NumVal(sKai.mid(4, 2)));
    // A period from 2023/03/21 to 2024/03/20 starts in month 3 but ends before the 31st, so the
    // first accounting month is 4 and the last 3.
    if (endDate.day() != endDate.daysInMonth()) ++startMonth;
    // A start on December 21 gives 13, which wraps to month 1; the last month is then 12.
    if (startMonth > 12) startMonth -= 12;
    c.gFiscalStartMonth = startMonth;
    c.gFiscalEndMonth = startMonth + 11 > 12 ? startMonth - 1 : startMonth + 11;

    // The year is the one in which the period starts: "20230401" gives 2023, even for the months
    // of 2024.
    session.gNendo = long(Utility::NumVal(sKai.trimmed().left(4)));
    session.gLatestNendo = session.gNendo;
    session.gCounterNendo = 0;

    // Reads a field that must hold a 16-bit whole number; a Null is an error naming the field, not
    // a 0.
    auto required = [&](const char *field) {
        const QVariant v = com.value(QString::fromLatin1(field));
        const QString what = QStringLiteral("Com.") + QString::fromLatin1(field);
        if (v.isNull()) fail(InvalidUseOfNull, what);
        return int(wholeNumber(v, -32768, 32767, what));
    };
    c.gCalendarMode = required("Hiz");
    c.gCompanySime = required("Sime");
    c.gHsuType = int(com.integer(QStringLiteral("HsuType")));
    c.gHsu = int(com.integer(QStringLiteral("Hsu")));
    c.gCompanyName = com.text(QStringLiteral("Kaisya"));
}

namespace {

// How the contents of a row become a member's value. Workstation and Unstored match no case in the
// overloads below, so such members keep their defaults.
enum class Reading {
    NumberOneFlag,
    NumberOneAsOne,
    Switch,
    Presence,
    Whole,
    WholeNotNull,
    Text,
    Scale,
    LineCount,
    CostCustomer,
    CostRate,
    Workstation,
    Unstored
};

// The overloads are chosen by the member's type, and a reading that does not fit the type leaves
// the member alone. In this one the flag readings write 0 for a missing row, while Whole,
// WholeNotNull and LineCount keep the default.
void readSetting(const SettingsRows &rows, int code, Reading reading, int &member) {
    switch (reading) {
    case Reading::NumberOneFlag: member = onOff(rows.numberOne(code)); break;
    case Reading::NumberOneAsOne: member = rows.numberOne(code) ? 1 : 0; break;
    case Reading::Switch: member = onOff(rows.switchOn(code)); break;
    case Reading::Presence: member = onOff(rows.presence(code)); break;
    case Reading::Whole: member = rows.whole(code).value_or(member); break;
    case Reading::WholeNotNull: member = rows.whole(code, false).value_or(member); break;
    case Reading::LineCount:
        if (rows.presence(code)) {
            // The number is written out with four decimals so that it never takes exponent form,
            // then rounded and range-checked like other whole numbers.
            const int count = int(wholeNumber(QString::number(rows.number(code), 'f', 4), -32768, 32767,
                                              QStringLiteral("設定 %1").arg(code)));
            // A stored 0 means 15 lines; a missing row keeps the default instead.
            member = count == 0 ? 15 : count;
        }
        break;
    default: break;
    }
}

// Members of this type hold 32-bit values: a missing row keeps the default and a Null gives 0.
void readSetting(const SettingsRows &rows, int code, Reading reading, long &member) {
    if (reading != Reading::CostCustomer) return;
    if (const auto v = rows.row(code))
        member = v->isNull() ? 0
                             : long(wholeNumber(*v, -2147483648LL, 2147483647LL, QStringLiteral("設定 %1").arg(code)));
}

void readSetting(const SettingsRows &rows, int code, Reading reading, Currency &member) {
    if (reading == Reading::Scale) {
        if (!rows.presence(code)) return;
        const Currency scale = Utility::NumCur(rows.text(code));
        // A scale of zero is replaced by 1, so a stored row cannot leave a zero factor.
        member = scale.isZero() ? Currency(1) : scale;
    } else if (reading == Reading::CostRate && rows.presence(104)) {
        // The rate counts just when row 104 exists as well. It is stored as a percentage and kept
        // as a fraction, so 70 becomes 0.7; a Null gives 0.
        if (const auto rate = rows.row(code))
            member = rate->isNull() ? Currency()
                                    : currencyOf(*rate, QStringLiteral("設定 %1").arg(code)) / Currency(100);
    }
}

void readSetting(const SettingsRows &rows, int code, Reading reading, QString &member) {
    // Unlike the numeric readings, a missing row gives an empty text here and not the default.
    if (reading == Reading::Text) member = rows.text(code);
}

}  // namespace

Settings ReadSettings(db::Database &source) {
    Settings s;
    const SettingsRows rows(source);
    // A source without rows leaves the defaults whole; without this return the flag and text
    // readings would overwrite them with 0 and empty text.
    if (rows.isEmpty()) return s;
// Expands to one readSetting call per entry of the settings table; type and init are not used
// here.
#define ZORVEK_READ_SETTING(code, reading, type, member, init) readSetting(rows, code, Reading::reading, s.member);
    ZORVEK_SETTINGS(ZORVEK_READ_SETTING)
#undef ZORVEK_READ_SETTING
    return s;
}

void ReadSettings(Session &session) {
    Settings &s = session.settings();
    // The session's settings are replaced in one assignment after the reading has succeeded, so a
    // row that fails to convert leaves them untouched. Server mode must be set after it, or the
    // assignment would reset it.
    s = ReadSettings(dbAccess::SettingsSource(session));
    // Server mode is the workstation's: its own settings database holds row
    // 384, whatever the year's settings hold.
    s.gSqlServerMode = onOff(dbAccess::ServerConnection().has_value());
}

void ReadTaxRateRows(Session &session) {
    db::Database &master = session.db();
    CompanyValues &c = session.company();
    // A row's contents (Null as empty), or nothing when the row is missing.
    auto userOp = [&](int code) -> std::optional<QString> {
        const db::Recordset rs =
            master.openRecordset(QStringLiteral("SELECT contents FROM UserOP WHERE Code=?"), {code});
        if (rs.isEmpty()) return std::nullopt;
        return rs.text(QStringLiteral("contents"));
    };
    const std::optional<QString> changeRow = userOp(725);
    if (!changeRow) {
        // Row 725 marks the set as present, so it must not be stored without the other two writes:
        // a later start would find it and skip them. One transaction holds them together.
        db::Transaction tx(master);
        master.execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (?, ?)"),
                       {725, QStringLiteral("19970331")});
        // Row 726 may exist without row 725; it is then updated, so that no second row with its
        // code appears.
        if (userOp(726))
            master.execute(QStringLiteral("UPDATE UserOP SET contents=? WHERE Code=?"), {QStringLiteral("5"), 726});
        else
            master.execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (?, ?)"),
                           {726, QStringLiteral("5")});
        master.execute(QStringLiteral("UPDATE Com SET Zeiritu=?"), {3});
        tx.commit();
        // The session gets the values just written, and is changed after the commit, so a failed
        // write leaves it as it was.
        c.gTaxChangeDate = QDate(1997, 3, 31);
        c.gTaxRateBefore = Currency(3);
        c.gTaxRateAfter = Currency(5);
        return;
    }
    const QDate change = dateOf(slashedDate(*changeRow));
    if (!change.isValid()) fail(TypeMismatch, QStringLiteral("UserOP 725: '%1'").arg(*changeRow));
    c.gTaxChangeDate = change;
    // Without a row 726 the rate does not change on that date.
    const std::optional<QString> rateRow = userOp(726);
    // A row 726 that is there but holds no number is an error; just a missing row takes the
    // earlier rate.
    c.gTaxRateAfter = rateRow ? currencyOf(*rateRow, QStringLiteral("UserOP 726")) : c.gTaxRateBefore;
}

}  // namespace zv::StartUpSettings
