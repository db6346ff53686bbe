#pragma once
// The fiscal-year switch: the operator picks a year among those whose
// slip database exists (on a server: whose schemas are there), and the
// menu works on that year's databases for the rest of the run (no path
// file is written, so the next start opens the year the path files
// name). A session is made for the chosen year and its databases are
// opened into it while the menu's session stays as it is: a year whose
// files are missing or damaged is reported and the current year stays.
// The open work forms are asked to close first, since they work on the
// year being left; one that refuses keeps the current year. The new
// year's session then becomes the menu's, and the menu shows the year
// and the company of its databases. The session holds what start-up
// reads of a year from the year chosen: its fiscal period (which the
// slips' months and the ledger run take), its company values and its tax
// rates, as when the program starts in that year.
//
//   Enter in the list   moves to "設定"
//   Esc anywhere        leaves, nothing changes
//   "設定"              switches to the selected year
//   "キャンセル"        leaves, nothing changes

#include "foundation/Session.h"

#include <QList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace zv {

class MenuSession;
struct ScreenOpening;

// Opens the databases of the session's year (gNendo) into it as the
// program works on them: the year's master file with its slip tables
// linked in. Changes nothing of the running menu. Throws DbError for a
// failure to report; returns false for one the operator has been told of
// already.
using YearOpener = std::function<bool(Session &year)>;

namespace NendoSwitch {
constexpr long FirstYear = 1995;
// The session of another year: the running one's office, company values
// and settings, that year, and no database open yet.
Session yearSession(const Session &running, long year);
// The program's own opener: the year's MASTER.MDB and SLIP.MDB found by
// the path files (both must be there), opened by the open procedures
// (which repair a damaged file) and linked; on a server a connection to
// the server's year.
bool openYearDatabases(Session &year);
// The years from 1995 to three years after `currentYear` whose folder
// under the slip base holds a SLIP.MDB (any letter case), ascending.
QList<long> yearsWithSlipDatabase(const QString &slipBase, int currentYear);
// The years the switch offers, 1995 to three years after `currentYear`:
// those on the server when `running` works on one, else those under the
// PATHSLIP base.
QList<long> yearsToOffer(const Session &running, int currentYear);
// What start-up reads of a year besides its databases, read from the
// year opened into `year`: the company row (the fiscal period and its
// months, the closing day, the calendar, the company's name...) and the
// tax-rate rows. The year and the start year stay as they are.
void readYearValues(Session &year);
// Makes the opened year the running one: the counter year is the year
// left when that was the start year, else 0.
void makeWorkingYear(Session &running, Session year);
}  // namespace NendoSwitch

class Nendo_frm : public QWidget {
    Q_OBJECT
public:
    // The years of yearsToOffer up to three after this one; the year
    // chosen becomes the opening menu's.
    explicit Nendo_frm(const ScreenOpening &opening);
    Nendo_frm(const QList<long> &years, YearOpener opener, MenuSession *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Command_Click(int index);
    // True when the menu works in `year` now (or no menu waits for it).
    bool switchTo(long year);

    YearOpener opener_;
    MenuSession *menu_;
    QComboBox *cbox_;
    QLabel *note_;
    QPushButton *command_[2];
};

}  // namespace zv
