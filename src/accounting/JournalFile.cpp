/*
 * Builds the bookkeeping rows for one period and closing day and writes them as a comma-separated
 * file. WriteJournalFile checks the period, reads the target's name from a path file, then gathers
 * customer totals, supplier totals, receipts and payments, in that order. The four line builders
 * turn a figure into finished text fields through the shared layout in line(), while the stored
 * texts travel beside them unquoted for the lost-character report. All database reading ends
 * before the target is written, so a failed query returns without touching it.
 */
#include "accounting/JournalFile.h"

#include "foundation/CsvField.h"
#include "foundation/CsvLines.h"
#include "foundation/Dates.h"
#include "foundation/LostCharacters.h"
#include "foundation/PathFiles.h"
#include "foundation/Values.h"
#include "foundation/dbAccess.h"
#include "platform/SafeFiles.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <map>
#include <utility>

namespace zv::accounting {

namespace {

// A quoted empty field, quotes included, unlike the null string line() appends for a trailing
// comma.
const QString Empty = QStringLiteral("\"\"");
const QString NotTaxed = QStringLiteral("対象外");
constexpr int WesternYears = 2;  // the file always writes Western dates

QString date(const QDate &d) { return Utility::DateText(d, -1, WesternYears); }

// Fields 1 to 24 of a line, given fields 3 to 14 and the two tax fields.
QStringList line(const QStringList &threeToFourteen, const Currency &tax19, const Currency &tax20, bool trailingComma) {
    // The caller must pass exactly twelve fields: two go before them and ten after, which puts the
    // taxes at fields 19 and 20. One entry too few would shift every later field without an error.
    QStringList f{QStringLiteral("1000"), QStringLiteral("1")};
    f << threeToFourteen;
    f << QStringLiteral("0") << Empty << QStringLiteral("0") << QStringLiteral("0") << tax19.toString()
      << tax20.toString() << QStringLiteral("no") << QStringLiteral("no") << QStringLiteral("no") << Empty;
    // An empty 25th field leaves a comma at the end of the line; receipts and payments ask for it,
    // totals do not.
    if (trailingComma) f << QString();
    return f;
}

// A field by its number and, for the fields that hold stored text, its
// name in the bookkeeping package's terms.
QString fieldName(int index) {
    // Indexes count from 0 and the package's fields from 1, so DebitSub (4) is named as field 5.
    switch (index + 1) {
    case 5: return QStringLiteral("借方補助科目（5 項目目）");
    case 10: return QStringLiteral("貸方補助科目（10 項目目）");
    case 14: return QStringLiteral("摘要（14 項目目）");
    default: return QStringLiteral("%1 項目目").arg(index + 1);
    }
}

// A line of the file with the record it comes from, for the operator:
// what the record is ("得意先") and its partner's code.
struct JournalLine {
    QString what;
    long code = 0;
    QStringList fields;
    // The stored texts among the fields, as typed, by field index.
    QList<std::pair<int, QString>> texts;
};

// Field indexes of the stored texts.
constexpr int DebitSub = 4, CreditSub = 9, Remark = 13;

// With the prefix 売外 and a rate whose text is 10 this gives 売外10%; an untaxed figure's rate is
// never read.
QString rateClass(const PartnerFigure &f, const QString &prefix) {
    return f.taxed ? prefix + f.rate.toString() + QLatin1Char('%') : NotTaxed;
}

// The account of a receipt's or payment's kind, and its second field.
struct Account {
    QString name;
    // Goes into the line as it stands, so it must already be in written CSV form.
    QString sub;
};

// Kind 5 sets the receipt off against what is owed to the partner. Kinds without a case count as
// cash, among them kind 1, which the cash-settled figures carry.
Account receiptAccount(const CashFigure &r, const CompanyBanks &banks) {
    switch (r.kubun) {
    case 3: return {QStringLiteral("当座預金"), CsvField::written(banks.of(r.bankCode))};
    case 4: return {QStringLiteral("受取手形"), Empty};
    case 5: return {QStringLiteral("買掛金"), Empty};
    default: return {QStringLiteral("現金"), Empty};
    }
}

// A payment figure carries no bank of its own (CashFigures selects 0), so kind 3 always names the
// company's first bank.
Account paymentAccount(const CashFigure &p, const CompanyBanks &banks) {
    switch (p.kubun) {
    case 3: return {QStringLiteral("当座預金"), CsvField::written(banks.of(1))};
    case 4: return {QStringLiteral("支払手形"), Empty};
    case 5: return {QStringLiteral("売掛金"), Empty};
    case 6: return {QStringLiteral("支払手数料"), Empty};
    default: return {QStringLiteral("現金"), Empty};
    }
}

// A partner's total lines and, after them, the line that takes its
// cash-settled slips off its account as settled at once, as the ledgers
// count them: customers first, then suppliers, each by code.
QVector<JournalLine> partnerLines(const Session &session, bool customers, const JournalPeriod &period,
                                  const CompanyBanks &banks) {
    // Totals and cash lines arrive as two separate lists. The map brings them together by
    // ascending code, and filling it with totals first keeps the cash line last: a partner with
    // two taxed parts and cash-settled slips gets three lines in a row.
    std::map<long, QVector<JournalLine>> byPartner;
    const QString partner = customers ? QStringLiteral("得意先") : QStringLiteral("仕入先");
    const PartnerPeriod figures = BuildPartnerFigures(session, customers, period);
    for (const PartnerFigure &f : figures.totals)
        byPartner[f.code].push_back({partner, f.code,
                                     customers ? CustomerTotalLine(f, period.end) : SupplierTotalLine(f, period.end),
                                     {{Remark, f.ryaku}}});
    // Taken by copy because the remark is rewritten: the short name it arrives with gets the label
    // in front, and an empty name leaves the label alone without a trailing space.
    for (CashFigure c : figures.settledInCash) {
        const QString what = customers ? QStringLiteral("現金売上") : QStringLiteral("現金仕入");
        c.naiyo = c.naiyo.isEmpty() ? what : what + u' ' + c.naiyo;
        byPartner[c.partner].push_back({what + u' ' + partner, c.partner,
                                        customers ? ReceiptLine(c, banks) : PaymentLine(c, banks), {{Remark, c.naiyo}}});
    }
    QVector<JournalLine> lines;
    for (const auto &[code, own] : byPartner) lines += own;
    return lines;
}

QString pathFileError() { return QStringLiteral("%1 に出力ファイル名がありません。").arg(JournalPathFile); }

}  // namespace

CompanyBanks CompanyBanks::read(db::Database &db) {
    CompanyBanks b;
    auto com = db.openRecordset(QStringLiteral("SELECT Bank1, Bank2, Bank3, Bank4 FROM Com"));
    // The company row keeps a blank for a bank it has not named.
    if (!com.eof())
        for (int i = 0; i < 4; ++i) b.name[i] = com.text(QStringLiteral("Bank%1").arg(i + 1)).trimmed();
    return b;
}

// The amount includes the tax and is the same on both sides. The sale is the credit side, so its
// rate class stands in field 12 and its tax in field 20.
QStringList CustomerTotalLine(const PartnerFigure &f, const QDate &end) {
    const QString amount = f.amount.toString();
    return line({date(end), QStringLiteral("売掛金"), Empty, Empty, NotTaxed,
                 amount, QStringLiteral("売上高"), Empty, Empty, rateClass(f, QStringLiteral("売外")), amount,
                 CsvField::written(f.ryaku)},
                Currency(), f.tax, false);
}

// Mirrors the customer line: the purchase is the debit side, so the rate class moves to field 7
// and the tax to field 19.
QStringList SupplierTotalLine(const PartnerFigure &f, const QDate &end) {
    const QString amount = f.amount.toString();
    return line({date(end), QStringLiteral("仕入高"), Empty, Empty, rateClass(f, QStringLiteral("仕外")), amount,
                 QStringLiteral("買掛金"), Empty, Empty, NotTaxed, amount, CsvField::written(f.ryaku)},
                f.tax, Currency(), false);
}

// Both sides are marked as outside tax, since the total line has already booked it. The account's
// second field lands in field 5, which DebitSub must match.
QStringList ReceiptLine(const CashFigure &r, const CompanyBanks &banks) {
    const Account a = receiptAccount(r, banks);
    const QString amount = r.amount.toString();
    return line({date(r.date), a.name, a.sub, Empty, NotTaxed, amount, QStringLiteral("売掛金"), Empty, Empty, NotTaxed,
                 amount, CsvField::written(r.naiyo)},
                Currency(), Currency(), true);
}

// Here the kind's account is the credit side, so its second field lands in field 10, which
// CreditSub must match.
QStringList PaymentLine(const CashFigure &p, const CompanyBanks &banks) {
    const Account a = paymentAccount(p, banks);
    const QString amount = p.amount.toString();
    return line({date(p.date), QStringLiteral("買掛金"), Empty, Empty, NotTaxed, amount, a.name, a.sub, Empty, NotTaxed,
                 amount, CsvField::written(p.naiyo)},
                Currency(), Currency(), true);
}

QString CheckJournalPeriod(const JournalPeriod &p, JournalBox *box) {
    const auto refuse = [box](JournalBox which, const QString &why) {
        if (box) *box = which;
        return why;
    };
    // Both dates are checked before they are compared, so the order test sees real dates only.
    // Equal dates pass as a one-day period, and an accepted period leaves `box` unchanged.
    if (!p.start.isValid()) return refuse(JournalBox::Start, QStringLiteral("日付を正しく入力して下さい。"));
    if (!p.end.isValid()) return refuse(JournalBox::End, QStringLiteral("日付を正しく入力して下さい。"));
    if (p.start > p.end) return refuse(JournalBox::Start, QStringLiteral("開始日付が終了日付より後になっています。"));
    if (p.closingDay <= 0) return refuse(JournalBox::ClosingDay, QStringLiteral("締日を入力して下さい。"));
    return {};
}

JournalOutcome WriteJournalFile(const Session &session, const JournalPeriod &period,
                                const std::function<void()> &beforeCommit) {
    if (const QString why = CheckJournalPeriod(period); !why.isEmpty()) return {false, why};
    QString target;
    try {
        target = PathFiles::readItem(dbAccess::ProgramFolder(), JournalPathFile).trimmed();
    } catch (const db::DbError &) {
        return {false, QStringLiteral("%1 が見つかりません。").arg(JournalPathFile)};
    }
    // The name was trimmed, so an item of blanks alone is refused as well.
    if (target.isEmpty()) return {false, pathFileError()};
    target.replace('\\', '/');

    QVector<JournalLine> lines;
    try {
        const CompanyBanks banks = CompanyBanks::read(session.db());
        for (const bool customers : {true, false}) lines += partnerLines(session, customers, period, banks);
        // The bank name is noted only for kind 3; for other kinds field 5 holds a fixed empty
        // field, not stored text.
        for (const CashFigure &r : CashFigures(session, true, period))
            lines.push_back({QStringLiteral("入金 得意先"), r.partner, ReceiptLine(r, banks),
                             {{DebitSub, r.kubun == 3 ? banks.of(r.bankCode) : QString()}, {Remark, r.naiyo}}});
        for (const CashFigure &p : CashFigures(session, false, period))
            lines.push_back({QStringLiteral("支払 仕入先"), p.partner, PaymentLine(p, banks),
                             {{CreditSub, p.kubun == 3 ? banks.of(1) : QString()}, {Remark, p.naiyo}}});
    } catch (const db::DbError &e) {
        return {false, QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description())};
    }

    CsvLines file;
    LostCharacters lost;
    // Each record makes exactly one line, so n + 1 is its line number in the file.
    for (int n = 0; n < lines.size(); ++n) {
        for (const QString &field : lines[n].fields) file.plain(field);
        file.endLine();
        // Noted texts do not stop the file: they come back as the report of a successful outcome.
        for (const auto &[i, typed] : lines[n].texts)
            lost.note(QStringLiteral("%1 行目（%2 %3）").arg(n + 1).arg(lines[n].what).arg(lines[n].code), fieldName(i),
                      typed);
    }
    if (const QString why = LostCharacters::listRefusal(target); !why.isEmpty()) return {false, why};
    QString failed, hookFailed;
    const bool written = SafeFiles::replace(
        target,
        [&](const QString &path, QString *why) {
            if (!SafeFiles::bytesWriter(file.bytes())(path, why)) return false;
            try {
                // Runs once the bytes are written but before replace() returns. An exception from
                // it makes this writer fail, and so the whole outcome.
                if (beforeCommit) beforeCommit();
            } catch (const std::exception &e) {
                hookFailed = QStringLiteral("エラー：%1").arg(QString::fromUtf8(e.what()));
                return false;
            }
            return true;
        },
        &failed);
    // The hook's own message takes precedence, because a failed hook leaves `why` unset.
    if (!written) return {false, hookFailed.isEmpty() ? failed : hookFailed};
    return {true, {}, lost.report(target)};
}

}  // namespace zv::accounting
