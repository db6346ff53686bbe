#include "shell/StartUpSettings.h"

#include "foundation/Global.h"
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
    text.remove(QLatin1Char(','));
    Currency c;
    if (!Currency::parse(text, &c)) fail(TypeMismatch, what + QStringLiteral(": '") + value.toString() + '\'');
    const qint64 v = c.toLong();
    if (v < lo || v > hi) fail(Overflow, what);
    return v;
}

Currency currencyOf(const QVariant &value, const QString &what) {
    QString text = value.toString().trimmed();
    text.remove(QLatin1Char(','));
    Currency c;
    if (!Currency::parse(text, &c)) fail(TypeMismatch, what + QStringLiteral(": '") + value.toString() + '\'');
    return c;
}

// "yyyymmdd" as "yyyy/mm/dd" (first four, characters 5-6, last two).
QString slashedDate(const QString &eight) {
    return eight.left(4) + '/' + eight.mid(4, 2) + '/' + eight.right(2);
}

QDate dateOf(const QString &slashed) { return QDate::fromString(slashed, QStringLiteral("yyyy/MM/dd")); }

// The settings rows by code, Contents kept as stored (Null stays Null).
class SettingsRows {
public:
    explicit SettingsRows(db::Database &source) {
        source.forEachRow(QStringLiteral("SELECT * FROM zSysFunc ORDER BY Code"), {}, [&](const db::Recordset &r) {
            const qint64 code = r.integer(QStringLiteral("Code"));
            if (!rows_.contains(code)) rows_.insert(code, r.value(QStringLiteral("contents")));
        });
    }
    bool isEmpty() const { return rows_.isEmpty(); }
    std::optional<QVariant> row(int code) const {
        const auto it = rows_.constFind(code);
        if (it == rows_.cend()) return std::nullopt;
        return *it;
    }
    QString text(int code) const { return dbAccess::NullToEmpty(row(code).value_or(QVariant())).toString(); }
    double number(int code) const { return Utility::NumVal(text(code)); }

    bool presence(int code) const { return row(code).has_value(); }
    bool numberOne(int code) const { return presence(code) && number(code) == 1.0; }
    bool switchOn(int code) const { return presence(code) && number(code) != 0.0; }
    // A 16-bit whole number; a Null counts as 0 unless it is not allowed.
    std::optional<int> whole(int code, bool nullIsZero = true) const {
        const auto v = row(code);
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

int onOff(bool on) { return on ? -1 : 0; }

}  // namespace

void ChooseSettingsSource() {
    const bool empty = !MasterDB->scalar(QStringLiteral("SELECT 1 FROM zSysFunc LIMIT 1")).isValid();
    gSettingsFromSettingsDB = empty ? -1 : 0;
    if (empty) dbAccess::OpenSettingsDB();
}

QString OpeningPicture() {
    const QVariant v =
        dbAccess::SettingsSource().scalar(QStringLiteral("SELECT contents FROM zSysFunc WHERE Code=?"), {653});
    return dbAccess::NullToEmpty(v).toString().trimmed();
}

void ReadCompany() {
    db::Recordset com = MasterDB->openRecordset(QStringLiteral("SELECT * FROM Com"));
    if (com.isEmpty())
        throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("カレント レコードがありません。(Com)"),
                          kSource);
    com.moveFirst();
    gTaxRateBefore = Currency::fromVariant(dbAccess::NullToZero(com.value(QStringLiteral("Zeiritu"))));

    const QString sKai = com.text(QStringLiteral("SKai"));
    const QString eKai = com.text(QStringLiteral("EKai"));
    const QString start = slashedDate(sKai);
    if (dateOf(start).isValid()) gFiscalStartDate = start;
    const QString end = slashedDate(eKai);
    const QDate endDate = dateOf(end);
    if (!endDate.isValid()) fail(TypeMismatch, QStringLiteral("Com.EKai: '%1'").arg(eKai));
    gFiscalEndDate = end;

    // A period that does not end on a month's last day closes on a day of
    // the month, so its first accounting month is the next one.
    int startMonth = int(Utility::NumVal(sKai.mid(4, 2)));
    if (endDate.day() != endDate.daysInMonth()) ++startMonth;
    if (startMonth > 12) startMonth -= 12;
    gFiscalStartMonth = startMonth;
    gFiscalEndMonth = startMonth + 11 > 12 ? startMonth - 1 : startMonth + 11;

    gNendo = long(Utility::NumVal(sKai.trimmed().left(4)));
    gLatestNendo = gNendo;
    gCounterNendo = 0;

    auto required = [&](const char *field) {
        const QVariant v = com.value(QString::fromLatin1(field));
        const QString what = QStringLiteral("Com.") + QString::fromLatin1(field);
        if (v.isNull()) fail(InvalidUseOfNull, what);
        return int(wholeNumber(v, -32768, 32767, what));
    };
    gCalendarMode = required("Hiz");
    gCompanySime = required("Sime");
    gHsuType = int(com.integer(QStringLiteral("HsuType")));
    gHsu = int(com.integer(QStringLiteral("Hsu")));
    gCompanyName = com.text(QStringLiteral("Kaisya"));
}

void ReadSettings() {
    resetSettingsToDefaults();
    // Server mode is the workstation's: its own settings database holds row
    // 384, whatever the year's settings hold.
    gSqlServerMode = onOff(dbAccess::ServerConnection().has_value());
    const SettingsRows rows(dbAccess::SettingsSource());
    if (rows.isEmpty()) return;

    if (rows.presence(1)) {
        const Currency scale = Utility::NumCur(rows.text(1));
        gScreenScale = scale.isZero() ? Currency(1) : scale;
    }
    gPrintPreview = onOff(rows.numberOne(2));
    gSlipIssuer = rows.whole(5, false).value_or(0);
    gInvoiceIssuer = rows.whole(6, false).value_or(0);
    gLogoOnForms = onOff(rows.switchOn(19));
    gInvoiceLinePerSlip = onOff(rows.switchOn(24));
    gInvoiceByCollectionDay = onOff(rows.switchOn(50));
    gListPriceOnSlips = onOff(rows.switchOn(86));
    gMonthEndClosing = onOff(rows.switchOn(99));
    gShelfCodesAsNumbers = rows.numberOne(102) ? 1 : 0;
    if (const auto customer = rows.row(104)) {
        gCostPriceCustomer = customer->isNull()
                                 ? 0
                                 : long(wholeNumber(*customer, -2147483648LL, 2147483647LL, QStringLiteral("設定 104")));
        if (const auto rate = rows.row(105))
            gCostPriceRate = rate->isNull() ? Currency() : currencyOf(*rate, QStringLiteral("設定 105")) / Currency(100);
    }
    gZipToAddress = onOff(rows.numberOne(109));
    gDaylyItemsAlt = onOff(rows.switchOn(114));
    gPassword = rows.text(123);
    gInvoicePerCustomer = onOff(rows.switchOn(191));
    gLogNewSlips = onOff(rows.switchOn(195));
    gPriceMemoryMode = rows.whole(201).value_or(0);
    gSTankaByGroup = onOff(rows.switchOn(214));
    gLineImport = onOff(rows.switchOn(228));
    gZandakaOfficeScope = onOff(rows.switchOn(298));
    gSlipLayout = gSlipLayoutSetting = rows.whole(301).value_or(0);
    gInvoiceLayout = rows.whole(302).value_or(0);
    gTransferLayout = rows.whole(303).value_or(0);
    gLeaderOnlyLedger = onOff(rows.switchOn(319));
    gDotPrinterOption = onOff(rows.presence(400));
    gCommonExcelSlip = onOff(rows.presence(401));
    for (int i = 0; i < 3; ++i) gCommonExcelInvoice[i] = onOff(rows.presence(402 + i));
    gIchigenCustomers = onOff(rows.switchOn(701));
    gExtendedProductList = onOff(rows.switchOn(724));
    gCustomerNameLabels = onOff(rows.switchOn(725));
    gProductLookupRyaku = onOff(rows.switchOn(819));
    gReducedPrint = onOff(rows.switchOn(823));
    gExcelDirectCells = onOff(rows.switchOn(825));
    gHideSlipTransfer = onOff(rows.switchOn(828));
    gHistoryMenus = onOff(rows.presence(888));
    gSlipHeaderText = rows.text(909);
    gLedgerByClosingDay = onOff(rows.switchOn(920));
    gLineRemarks = onOff(rows.switchOn(3051));
    if (rows.presence(3061)) {
        const int count = int(wholeNumber(QString::number(rows.number(3061), 'f', 4), -32768, 32767,
                                          QStringLiteral("設定 3061")));
        gSlipLineCount = count == 0 ? 15 : count;
    }
    gLongProductNames = onOff(rows.switchOn(3071));
    gPriceListPrint = onOff(rows.switchOn(4021));
    gReducedAreaCut = onOff(rows.switchOn(4041));
    gDecimalQuantities = onOff(rows.switchOn(4824));
    gTwoDecimalAmounts = onOff(rows.switchOn(6587));
    gReceiptIssue = onOff(rows.numberOne(7741));
}

void ReadTaxRateRows() {
    db::Database &master = *MasterDB;
    // A row's contents (Null as empty), or nothing when the row is missing.
    auto userOp = [&](int code) -> std::optional<QString> {
        const db::Recordset rs =
            master.openRecordset(QStringLiteral("SELECT contents FROM UserOP WHERE Code=?"), {code});
        if (rs.isEmpty()) return std::nullopt;
        return rs.text(QStringLiteral("contents"));
    };
    const std::optional<QString> changeRow = userOp(725);
    if (!changeRow) {
        db::Transaction tx(master);
        master.execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (?, ?)"),
                       {725, QStringLiteral("19970331")});
        if (userOp(726))
            master.execute(QStringLiteral("UPDATE UserOP SET contents=? WHERE Code=?"), {QStringLiteral("5"), 726});
        else
            master.execute(QStringLiteral("INSERT INTO UserOP (Code, contents) VALUES (?, ?)"),
                           {726, QStringLiteral("5")});
        master.execute(QStringLiteral("UPDATE Com SET Zeiritu=?"), {3});
        tx.commit();
        gTaxChangeDate = QDate(1997, 3, 31);
        gTaxRateBefore = Currency(3);
        gTaxRateAfter = Currency(5);
        return;
    }
    const QDate change = dateOf(slashedDate(*changeRow));
    if (!change.isValid()) fail(TypeMismatch, QStringLiteral("UserOP 725: '%1'").arg(*changeRow));
    gTaxChangeDate = change;
    // Without a row 726 the rate does not change on that date.
    const std::optional<QString> rateRow = userOp(726);
    gTaxRateAfter = rateRow ? currencyOf(*rateRow, QStringLiteral("UserOP 726")) : gTaxRateBefore;
}

}  // namespace zv::StartUpSettings
