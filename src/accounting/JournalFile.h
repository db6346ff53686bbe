#pragma once
// The journal import file for the bookkeeping package, one file per
// closing day: one line per customer total, supplier total, receipt and
// payment of a period of the partners of that closing day (so the files
// of every closing day hold each receipt and payment once), 24 fields
// each, written as foundation/CsvLines.h writes a file. After a partner's
// totals, what its cash-settled slips brought in cash, as a receipt
// (payment) in cash on the period's last day, so that a cash sale leaves
// its account as the ledgers leave it. A text stands in its field as
// foundation/CsvField.h writes it; a character the code page lacks goes
// as "?", one whose bytes read back as another as those bytes, and each,
// as each line break and tab, is reported with its line and field
// (foundation/LostCharacters.h). The file is written whole under a
// temporary name and then put in place of the old one, so a run that
// fails leaves the earlier file as it was.

#include "accounting/JournalFigures.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zv::accounting {

// The path file naming the journal file, in the program's folder.
inline const QString JournalPathFile = QStringLiteral("弥生会計パス.TXT");

// The company's banks 1 to 4 as the company row names them ("" unnamed).
struct CompanyBanks {
    QString name[4];
    QString of(int code) const { return code >= 1 && code <= 4 ? name[code - 1] : QString(); }
    static CompanyBanks read(db::Database &db);
};

// The fields of the lines of the figures of a period, as written (a
// receipt's or payment's line ends with a comma: an empty field last).
QStringList CustomerTotalLine(const PartnerFigure &f, const QDate &end);
QStringList SupplierTotalLine(const PartnerFigure &f, const QDate &end);
QStringList ReceiptLine(const CashFigure &r, const CompanyBanks &banks);
QStringList PaymentLine(const CashFigure &p, const CompanyBanks &banks);

struct JournalOutcome {
    bool written = false;
    QString message;  // why not, for the operator
    // Written: the lines and fields the file does not give back as typed
    // (foundation/LostCharacters.h); empty when none.
    QString notice = {};
};

// The whole run: the period's figures of the session's books, then the
// file named in the path file. `beforeCommit` runs once every line is
// written and before the file takes the old one's place (a test stops the
// run there).
JournalOutcome WriteJournalFile(const Session &session, const JournalPeriod &period,
                                const std::function<void()> &beforeCommit = {});

// The entry a refusal of the run names.
enum class JournalBox { None, Start, End, ClosingDay };
// Why the entries cannot be run, with the entry to mend in `box`; "" when
// they can. A closing day of 0 (the box left blank) is no partner's: the
// run would write nothing.
QString CheckJournalPeriod(const JournalPeriod &period, JournalBox *box = nullptr);

}  // namespace zv::accounting
