#pragma once
// Which lines carry consumption tax (the rule below), and the tax of
// partners taxed per invoice (Zeituuchi 1): computed on the month's sum of their tax-added lines on account, one sum for the
// lines dated up to the tax change day at the old rate and one for the
// later lines at the new rate, each rounded by the partner's unit and
// mode. A posting that changes such a month adds the tax of the sums as
// they now stand less the tax of the sums as they stood, both taken from
// the stored lines, so a month posted in several runs ends with the tax
// of one run over all its lines.

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace zv {
struct CompanyValues;
struct Session;
}

namespace zv::ledgers {

// Which lines carry tax, one rule for every figure that holds it: the
// ledger's month rows (and the invoices printed from them), the running
// period's row 101, the accounting months, the journal file and a sales
// slip printed as an invoice. By the partner's notice unit (TaxNoticeUnit),
// the line's tax kind (TaxKind) and its slip's settlement (1 cash, any
// other on account):
//   - A tax-included line (TaxKind 2): the tax it stores, which its price
//     holds.
//   - A line with tax added or typed by hand (TaxKind 1, 4) of a
//     cash-settled slip: the tax it stores. A cash slip is taxed per slip
//     at the counter, its amount with that tax is taken as cash received,
//     and so the tax is owed too: left out, the account would end in
//     credit by the tax of every cash sale.
//   - A partner taxed per invoice (notice 1): a tax-added line on account
//     adds its amount to one sum for the lines dated up to the tax change
//     day and one for the later lines, each sum taxed at its rate and
//     rounded by the partner's unit and mode (the tax the line stores is
//     not used); tax typed by hand on account: none.
//   - An exempt partner (notice 4): tax added or typed by hand on account:
//     none. The slip screen keeps no tax on them for such a partner either.
//   - Any other partner: tax added or typed by hand, the tax it stores.
//   - A non-taxable line (TaxKind 3) or one without a tax kind: none.
// A line that carries no tax is an untaxed amount (the journal's untaxed
// part). The figures differ only in the lines they read, which the
// callers name: the ledger takes a month code's posted lines and dates the
// change by the line, the accounting months a period's lines by the
// line's date and date the change by the slip, row 101 the slips listed
// for the running period, the journal a closing period's slips by the
// slip's date, and the printed slip its own lines by its date.

// The notice units the rule tells apart.
enum class TaxNotice { PerInvoice, Exempt, Other };
inline constexpr int TaxNoticeCount = 3;
TaxNotice TaxNoticeOf(int zeituuchi);
// SQL: the number of the notice unit (TaxNotice) of a partner whose
// Zeituuchi is the SQL `notice` (Null counting as 0).
QString TaxNoticeSql(const QString &notice);

// How a line carries tax.
enum class TaxShare {
    None,         // no tax: an untaxed amount
    InvoiceRate,  // its amount joins the sums taxed at the invoice's rate
    Stored,       // the tax it stores
};
// The rule.
TaxShare TaxShareOf(TaxNotice notice, int zeiFlag, int settle);

// The terms a slip's taxes follow: its partner's notice unit (Zeituuchi:
// 1 per invoice, 2 per delivery note, 3 per line, 4 exempt, any other
// as per line), rounding unit and mode, its settlement (1 cash, any other
// on account) and date.
struct SlipTaxTerms {
    int notice = 0;
    int unit = 0;
    int mode = 0;
    int settle = 0;
    QDate date;
};
// A line as the rule reads it: its tax kind, its amount (with its tax for
// a tax-included line) and the tax typed by hand on it.
struct SlipTaxLine {
    int zeiFlag = 0;
    Currency amount;
    Currency typed;
};
// What a line stores.
struct SlipLineTax {
    Currency net;
    Currency tax;
};
// Whether a line of tax kind `zeiFlag` on a slip of a partner of `notice`
// settled so (1 cash, any other on account) stores a tax (SlipLineTaxes):
// a partner taxed per invoice or exempt keeps none on its lines but what a
// tax-included amount holds; any other line where the rule takes the tax
// it stores.
bool SlipLineKeepsTax(TaxNotice notice, int zeiFlag, int settle);

// The net amount and tax each line of one slip stores, in the lines'
// order: one rule for every slip made (on the slip screen of every kind,
// by slip receiving, as a discount slip), the rule above with the
// partner's notice unit and the slip's settlement:
//   - a line whose share is None or InvoiceRate stores no tax (the invoice
//     taxes the amounts of the latter);
//   - a partner taxed per invoice or exempt keeps no tax on its lines but
//     what a tax-included amount holds, in cash as on account;
//   - any other line whose share is Stored: a tax-included line the tax
//     its amount holds, a line with tax typed by hand the tax typed, a
//     tax-added line the tax of its amount. Tax-added lines are taxed
//     line by line, except for a partner taxed per delivery note: the sum
//     of the slip's tax-added lines is taxed once and the tax carried on
//     the first of them, the others storing none.
// Every tax at the rate of the slip's date (the change day itself still
// the old one), rounded by the partner's unit and mode. A line's net
// amount is its amount less the tax a tax-included line holds. Throws
// CurrencyOverflow when a tax leaves the range of money.
QVector<SlipLineTax> SlipLineTaxes(const Session &session, const SlipTaxTerms &terms, const QVector<SlipTaxLine> &lines);

// Where a caller's query holds a line's figures: SQL expressions of its
// tax kind, settlement (1 cash, any other on account), amount and stored
// tax.
struct InvoiceTaxColumns {
    QString zeiFlag;
    QString settle;
    QString amount;
    QString tax;
};

// SQL forms of the rule, made from TaxShareOf. The notice is an SQL
// expression of the partner's Zeituuchi (Null counting as 0).
// True for a line whose share is `share`.
QString TaxShareSql(const QString &notice, TaxShare share, const InvoiceTaxColumns &line);
QString TaxShareSql(TaxNotice notice, TaxShare share, const InvoiceTaxColumns &line);
// The amount a line adds to the sums taxed at the invoice's rate, 0 for
// a line outside them.
QString InvoiceTaxedAmount(const QString &notice, const InvoiceTaxColumns &line);
// The tax a line brings as it stores it.
QString StoredTaxOwed(const QString &notice, const InvoiceTaxColumns &line);
QString StoredTaxOwed(TaxNotice notice, const InvoiceTaxColumns &line);
// The amount of a line that carries no tax, 0 for one that carries some.
QString UntaxedAmount(const QString &notice, const InvoiceTaxColumns &line);
// The cash a cash-settled slip's line brings at once: its amount with the
// tax it stores; 0 for a line of a slip on account.
QString CashSettledAmount(const InvoiceTaxColumns &line);

// A partner's sums over the lines the rule names.
struct InvoiceTaxSums {
    Currency taxedBefore;  // tax-added amounts on account up to the change day (per invoice)
    Currency taxedAfter;   // the same after it
    Currency stored;       // the tax the lines bring as they store it
    InvoiceTaxSums &operator+=(const InvoiceTaxSums &other);
};

// The tax the sums owe: each taxed sum at its rate rounded by the
// partner's unit and mode, plus the stored tax.
Currency InvoiceTaxOf(const CompanyValues &company, const InvoiceTaxSums &sums, int unit, int mode);

struct LedgerSide;
struct PostingContext;

struct LineStates;
// The weights of the ledger before and after a run posting `mark`;
// `everyLineGathered` when the run gathered every line of the side's table
// (a year's first run), `negatedCopies` unless every line the table holds
// has a positive slip number, none a negated copy (then no gathered line
// counted before the run and each counts after it: its weights there are
// 0 and 1).
LineStates RunStates(int mark, bool everyLineGathered = false, bool negatedCopies = true);
// Those of a rebuilt month, which starts from nothing: before, none; after,
// the posted lines.
LineStates RebuildStates();

// SQL giving each stored line (aliased l) its weight in a state of the
// ledger: 1 counted, -1 counted negated (a negated copy stands for the old
// figures it takes back), 0 not counted. Made by the engine alone
// (RunStates, RebuildStates).
struct LineStates {
    const QString before;
    const QString after;
    // The same weights for the side's gathered lines (on the copy aliased
    // l) when they are every line the table stores, else empty: the
    // months' sums are then taken from the gathered copy, read once from
    // end to end, instead of each month's lines fetched again one by one.
    const QString gatheredBefore;
    const QString gatheredAfter;

private:
    LineStates(QString before, QString after, QString gatheredBefore = {}, QString gatheredAfter = {});
    friend LineStates RunStates(int mark, bool everyLineGathered, bool negatedCopies);
    friend LineStates RebuildStates();
};

// SQL true for a posted line (aliased l) whose amount joins the invoice's
// taxed sums (were its partner taxed per invoice): the lines whose month
// sums carry the invoice tax.
QString InvoiceTaxedLine();

// The month's sums the invoice tax is taken from, each side of the change
// day, as the ledger stood (Old) and as the run leaves it (New).
inline const QStringList InvoiceTaxMonthSums{QStringLiteral("OldEarly"), QStringLiteral("OldLate"),
                                             QStringLiteral("NewEarly"), QStringLiteral("NewLate")};

// When the side's gathered lines are every line stored (`states` has the
// gathered weights), the grouping of the lines by their slip header's
// partner (on the gathered copy aliased l, headed lines only) takes the
// invoice tax's month sums with its other sums: the items
// "SUM(...) AS <InvoiceTaxMonthSums>" of the lines whose amounts join them
// on slips whose line partner is the header's. Empty otherwise: the months
// are read again from the stored lines.
QStringList GroupedInvoiceTaxSums(const PostingContext &c, const LineStates &states);

// For every partner, delivery place, office and month code among the
// side's gathered lines that holds lines taxed per invoice, adds the
// change of the month's invoice tax into the scratch table lrPartRaw (P, N,
// E, G, Zeigaku). The line sums by the slip header's partner are in
// lrPartRaw already: with them the month sums of GroupedInvoiceTaxSums
// when it gave them, which are all the change needs (where they are all
// nil, so is the change). Else their Invoiced is 1 where a group holds
// such lines, and only the lines of those months are read, found by the
// partner every line carries with its slip's.
void AddInvoiceTaxChanges(const PostingContext &c, const LedgerSide &side, const LineStates &states);

}  // namespace zv::ledgers
