#include "accounting/ReceivableLedger.h"
#include "accounting/AccountingMonths.h"
#include "billing/invoices/ReceiptNote.h"

#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "foundation/NumberRefusals.h"
#include "foundation/Values.h"
#include "foundation/dbAccess.h"
#include "ledgers/engine/ClosingBalance.h"
#include "platform/db/Recordset.h"
#include "print/ListPrint.h"
#include "print/PB.h"
#include "print/QuantityMask.h"
#include "slips/print/MeiTable.h"

namespace zv::accounting {

namespace {

const QString NextYear = QStringLiteral("nextyear");
const QString LastYear = QStringLiteral("lastyear");
const QString LedgerAmountMask = QStringLiteral("##,###,###,###");

constexpr int LedgerGap = 120;
const QString S = QStringLiteral("S"), N = QStringLiteral("N");
// The product's name and its size's in columns of their own; with the
// long product names (fifty bytes) in one column, the size after a colon,
// so that a name that fills its field is printed whole.
QVector<ListPrint::Column> columns(bool longProductNames, bool decimalQuantities) {
    QVector<ListPrint::Column> c{
        {QStringLiteral("月日"), QStringLiteral("@0"), S, QStringLiteral("5"), LedgerGap},
        {QStringLiteral("伝票No"), QStringLiteral("@1"), N, QStringLiteral("######"), LedgerGap},
        {QStringLiteral("区分"), QStringLiteral("@2"), S, QStringLiteral("6"), LedgerGap},
    };
    if (longProductNames)
        c << ListPrint::Column{QStringLiteral("商品名"), QStringLiteral("@6"), S, QStringLiteral("71"), LedgerGap};
    else
        c << ListPrint::Column{QStringLiteral("商品名"), QStringLiteral("HinNamae"), S, QStringLiteral("30"), LedgerGap}
          << ListPrint::Column{QStringLiteral("サイズ名"), QStringLiteral("SizNamae"), S, QStringLiteral("20"), LedgerGap};
    // A quantity with its decimal when quantities take one: 1.5 never
    // prints as 2.
    c << ListPrint::Column{QStringLiteral("数量"), QStringLiteral("Suu"), N,
                           print::QuantityMask(QStringLiteral("######"), decimalQuantities), LedgerGap}
      << ListPrint::Column{QStringLiteral("単位"), QStringLiteral("@3"), S, QStringLiteral("4"), LedgerGap}
      // A unit price with its two decimals, as the slip takes it.
      << ListPrint::Column{QStringLiteral("単価"), QStringLiteral("UTanka"), N, QStringLiteral("###,###,##0.00"), LedgerGap}
      << ListPrint::Column{QStringLiteral("売上額"), QStringLiteral("@4"), N, LedgerAmountMask, LedgerGap}
      << ListPrint::Column{QStringLiteral("入金額"), QStringLiteral("@5"), N, LedgerAmountMask, LedgerGap};
    return c;
}

// Receipts of the ledger: a place's own, or for the customer's ledger
// those entered for the customer and for its places billed with it.
// `notCarried`: the previous year's receipts it counted to its month 13,
// which this year holds, left out.
QString receiptsSql(const QString &prefix, bool own, bool notCarried) {
    const QString place = own ? QStringLiteral("(c.NouCode = 0 OR COALESCE(n.SeiFlag, 1) <> 2)")
                              : QStringLiteral("c.NouCode = ?");
    return QStringLiteral(
               "SELECT '*' AS UriFlag, c.Dno, c.Eda, c.Hizuke, c.Kubun, "
               "%3 AS HinNamae, "
               "' ' AS SizNamae, NULL AS Suu, NULL AS UTanka, c.NGaku AS UGaku, 0 AS TniCode, c.NGaku AS Ngaku, "
               "c.Nnaiyo AS Nnaiyo "
               "FROM %1Dny c LEFT JOIN Nou n ON n.TorCode = c.TorCode AND n.Code = c.NouCode "
               "WHERE c.TorCode = ? AND %2 AND c.EigCode = ? AND c.Eda >= 0 AND c.Hizuke >= ? AND c.Hizuke <= ?%4")
        .arg(prefix, place, invoices::ReceiptNoteSql(QStringLiteral("c.Kubun"), QStringLiteral("TRIM(COALESCE(c.Nnaiyo, ''))")),
             notCarried ? QStringLiteral(" AND c.Getudo <> 13") : QString());
}

// Sales lines: a place's slips of both settlements; the customer's own
// slips on account, with those of its places billed with it; the slips as
// they now stand (a negated copy, numbered below 0, waits for the ledger
// run and is none).
QString salesSql(const QString &prefix, bool own, bool notCarried) {
    const QString place = own ? QStringLiteral("h.Kubun = 0 AND COALESCE(n.SeiFlag, 1) <> 2")
                              : QStringLiteral("h.NouCode = ?");
    return QStringLiteral(
               "SELECT NULL AS UriFlag, d.Dno, d.Eda, d.Hizuke, d.Kubun + 1 AS Kubun, d.HinNamae, d.SizNamae, d.Suu, "
               "d.UTanka, d.UGaku, d.TniCode, NULL AS Ngaku, NULL AS Nnaiyo "
               "FROM %1Dud d JOIN %1Dur h ON h.Dno = d.Dno AND h.EigCode = d.EigCode "
               "LEFT JOIN Nou n ON n.TorCode = h.TorCode AND n.Code = h.NouCode "
               "WHERE h.TorCode = ? AND %2 AND d.EigCode = ? AND h.Dno > 0 AND d.Hizuke >= ? AND d.Hizuke <= ?%3")
        .arg(prefix, place, notCarried ? QStringLiteral(" AND d.Getudo <> 13") : QString());
}

}  // namespace

QVector<LedgerKey> LedgerKeys(db::Database &db, const QString &fromCode, const QString &toCode, QString *why) {
    // An empty code is -1; *ok false for text that is no whole number, read
    // as the code boxes read what is typed.
    const auto whole = [](const QString &text, bool *ok) {
        *ok = true;
        if (NumberRefusals::plainTypedText(text).isEmpty()) return -1LL;
        const std::optional<Currency> code = NumberRefusals::typedFigure(text);
        *ok = code && code->isWhole();
        return *ok ? qlonglong(code->truncated()) : -1LL;
    };
    bool okFrom = false, okTo = false;
    const qlonglong from = whole(fromCode, &okFrom);
    qlonglong to = whole(toCode, &okTo);
    if (!okFrom || !okTo) {
        if (why) *why = QStringLiteral("得意先コードは数字で入力して下さい。");
        return {};
    }
    if (to < 0) to = from;
    QVector<LedgerKey> keys;
    const QString range = from < 0 ? QString() : QStringLiteral(" WHERE t.Code >= ? AND t.Code <= ?");
    const QVariantList params = from < 0 ? QVariantList{} : QVariantList{from, to};
    db.forEachRow(QStringLiteral("SELECT t.Code, n.Code AS Place FROM Tor t "
                                        "LEFT JOIN Nou n ON n.TorCode = t.Code AND n.SeiFlag = 2%1 "
                                        "ORDER BY t.Code, n.Code")
                             .arg(range),
                         params, [&](const db::Recordset &r) {
                             const long code = long(r.integer(QStringLiteral("Code")));
                             if (keys.isEmpty() || keys.last().customer != code) keys.append({code, 0});
                             if (!r.isNull(QStringLiteral("Place")))
                                 keys.append({code, long(r.integer(QStringLiteral("Place")))});
                         });
    return keys;
}

namespace {

// The customer's code in the head: whole, right-aligned to six places. A
// seven-digit code takes the room before the name rather than lose its
// first digit (a code of the master's box has at most seven).
QString customerCode(long code) { return QString::number(code).rightJustified(6, QLatin1Char(' ')); }

}  // namespace

NextYearSlips::NextYearSlips(const Session &session, int month) {
    // Without a next year yet, the working year's slips alone.
    const long nextYear = session.gNendo + 1;
    if (month == session.gFiscalEndMonth)
        slips_.emplace(session.db(), nextYear, NextYear, [nextYear] { return dbAccess::SlipDbPath(nextYear); });
}

ReceivableLedgerPrint::ReceivableLedgerPrint(const Session &session)
    : session_(session), job_(PrintOptions::of(session)) {}

QString NextYearSlips::tables() const { return slips_ ? slips_->prefix() : QString(); }

PreviousYearSlips::PreviousYearSlips(const Session &session, int month) {
    const long lastYear = session.gNendo - 1;
    if (ClosingDayMonths(session) && month == session.gFiscalStartMonth)
        slips_.emplace(session.db(), lastYear, LastYear, [lastYear] { return dbAccess::SlipDbPath(lastYear); });
}

QString PreviousYearSlips::tables() const { return slips_ ? slips_->prefix() : QString(); }

bool ReceivableLedgerPrint::BuildJob(const LedgerKey &key, int month, const QString &monthText,
                                     const QString &nextYearSlips, const QString &lastYearSlips) {
    // The period the head's accounting-month row sums: the lines of the
    // page add up to its figures.
    const MonthPeriod period = AccountingMonthPeriod(session_, month);
    const bool own = key.place == 0;
    QStringList parts;
    QVariantList params;
    const auto add = [&](const QString &sql) {
        parts << sql;
        params << qlonglong(key.customer);
        if (!own) params << qlonglong(key.place);
        params << session_.gEigCode << db::dateParam(period.first) << db::dateParam(period.last);
    };
    struct Source {
        QString prefix;
        bool notCarried;
    };
    QVector<Source> sources{{QString(), false}};
    if (!nextYearSlips.isEmpty()) sources.append({nextYearSlips, false});
    if (!lastYearSlips.isEmpty()) sources.append({lastYearSlips, true});
    for (const Source &source : sources) {
        add(receiptsSql(source.prefix, own, source.notCarried));
        add(salesSql(source.prefix, own, source.notCarried));
    }
    // The ledger's rows go through the connection's work table Mei.
    MeiTable::Prepare(session_.db());
    session_.db().execute(QStringLiteral("INSERT INTO Mei (UriFlag, Dno, Eda, Hizuke, Kubun, HinNamae, SizNamae, Suu, "
                                     "UTanka, UGaku, TniCode, Ngaku, Nnaiyo) ") +
                          parts.join(QStringLiteral(" UNION ALL ")),
                      params);
    auto rows = std::make_shared<db::Recordset>(
        session_.db().openRecordset(QStringLiteral("SELECT * FROM Mei ORDER BY Hizuke, Dno, Eda")));
    if (rows->eof()) return false;

    lastDate_ = QDate(1800, 1, 1);
    lastDno_ = -1;
    // Each ledger of a run is a print of its own; only its first page
    // number follows on from the ledger before.
    job_ = PrintJobState(PrintOptions::of(session_));
    ListPrint::Begin(job_, rows, this, paper());
    job_.OwnerFooter = true;
    job_.PageNo = lastPage + 1;
    ListPrint::AddColumns(job_, columns(session_.gLongProductNames != 0, session_.gDecimalQuantities != 0));
    ListPrint::AddTitle(job_, QStringLiteral("売掛台帳  %1月度").arg(monthText), 12);
    QStringList lines;
    auto head = session_.db().openRecordset(
        QStringLiteral("SELECT d.*, t.Namae AS TorNamae, n.Namae AS NouNamae FROM TtoD d JOIN Tor t ON t.Code = d.TorCode "
                       "LEFT JOIN Nou n ON n.TorCode = d.TorCode AND n.Code = d.NouCode "
                       "WHERE d.TorCode = ? AND d.NouCode = ? AND d.Getudo = ? AND d.EigCode = ?"),
        {qlonglong(key.customer), qlonglong(key.place), 200 + month, session_.gEigCode});
    if (!head.eof()) {
        const auto amount = [&](const char *field) { return head.currency(QString::fromLatin1(field)); };
        const Currency balance = ledgers::ClosingBalance(
            {amount("Zenkaigaku"), amount("KTotal"), amount("Zeigaku"), amount("NTotal")});
        QString name = head.text(QStringLiteral("TorNamae"));
        if (!own) name += ' ' + head.text(QStringLiteral("NouNamae"));
        lines << QStringLiteral("<FREE>240,600,") + customerCode(key.customer)
              << QStringLiteral("<FREE>1240,600,") + name
              << QStringLiteral("<FREE>240,1080,前月繰越：") + Utility::RightFormat(amount("Zenkaigaku"), LedgerAmountMask)
              << QStringLiteral("<FREE>3740,1080,売上合計：") + Utility::RightFormat(amount("KTotal"), LedgerAmountMask)
              << QStringLiteral("<FREE>7240,1080,消費税：") + Utility::RightFormat(amount("Zeigaku"), LedgerAmountMask)
              << QStringLiteral("<FREE>10740,1080,入金額：") + Utility::RightFormat(amount("NTotal"), LedgerAmountMask)
              << QStringLiteral("<FREE>14240,1080,売掛残高：") + Utility::RightFormat(balance, LedgerAmountMask);
    }
    ListPrint::AddLines(job_, lines);
    ListPrint::AddRows(job_, 240, 1680, 12);
    return true;
}

QStringList IssueLedgers(const Session &session, const QVector<LedgerKey> &keys, int month, const QString &monthText,
                         const std::function<bool()> &choosePrinter, const std::function<void(PrintJobState &)> &send,
                         const std::function<void(int, int)> &progress) {
    QStringList errors;
    NextYearSlips nextYear(session, month);
    PreviousYearSlips lastYear(session, month);
    ReceivableLedgerPrint ledger(session);
    bool printerChosen = false;
    for (int i = 0; i < keys.size(); ++i) {
        if (progress) progress(i + 1, int(keys.size()));
        try {
            if (!ledger.BuildJob(keys[i], month, monthText, nextYear.tables(), lastYear.tables())) continue;
            if (!printerChosen && !(printerChosen = choosePrinter())) break;
            send(ledger.job());
        } catch (const std::exception &e) {
            errors << PB::ErrorMessage(e);
        }
    }
    return errors;
}

QVariant ReceivableLedgerPrint::alpha(int index) {
    lastPage = job_.PageNo;
    const db::Recordset &r = *job_.Data;
    const bool receipt = r.text(QStringLiteral("UriFlag")) == QLatin1String("*");
    switch (index) {
    case 0: {
        const QDate d = r.date(QStringLiteral("Hizuke"));
        const QString shown = d == lastDate_ ? QString() : d.toString(QStringLiteral("MM/dd"));
        lastDate_ = d;
        return shown;
    }
    case 1: {
        const long dno = long(r.integer(QStringLiteral("Dno")));
        const QVariant shown = dno == lastDno_ ? QVariant(QString()) : QVariant(qlonglong(dno));
        lastDno_ = dno;
        return shown;
    }
    case 2: {
        const qint64 kind = r.integer(QStringLiteral("Kubun"));
        if (receipt) return kind >= 1 && kind <= 6 ? QStringLiteral("入金") : QString();
        static const char *const sales[] = {"売上", "返品", "値引", "経費"};
        return kind >= 1 && kind <= 4 ? QString::fromUtf8(sales[kind - 1]) : QString();
    }
    case 3: {
        const long code = long(r.integer(QStringLiteral("TniCode")));
        auto it = units_.find(code);
        if (it == units_.end()) {
            const QString unit = Utility::NameByCode(session_.db(), QStringLiteral("Tni"), code).toString();
            it = units_.insert(code, unit == QLatin1String("NoMatch") ? QString() : unit);
        }
        return it.value();
    }
    case 4: return receipt ? QVariant(QString()) : r.currency(QStringLiteral("UGaku")).toVariant();
    case 5: return receipt ? r.currency(QStringLiteral("UGaku")).toVariant() : QVariant(QString());
    case 6: {
        const QString name = r.text(QStringLiteral("HinNamae"));
        const QString size = r.text(QStringLiteral("SizNamae")).trimmed();
        return receipt || size.isEmpty() ? name : name + QLatin1Char(':') + size;
    }
    default: return QString();
    }
}

}  // namespace zv::accounting
