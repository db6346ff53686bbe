/*
 * Moves the running menu to another fiscal year. The helpers list the years on offer, copy the
 * running session, open the chosen year's databases into the copy and read its company values;
 * switchTo runs these steps in order. The menu's session is replaced only after the opening has
 * succeeded and the open work forms have agreed to close, so an earlier failure leaves the current
 * year in force.
 */
#include "shell/Nendo_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/ListBoxKeys.h"
#include "foundation/PathFiles.h"
#include "foundation/WindowFocus.h"
#include "foundation/RateUnit.h"
#include "foundation/dbAccess.h"
#include "foundation/slipAtatch.h"
#include "platform/db/ServerYear.h"
#include "shell/DispatchRegistry.h"
#include "shell/ExitActions.h"
#include "shell/MenuOffices.h"
#include "shell/MenuSession.h"
#include "shell/StartUpSettings.h"
#include "shell/main_menu.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv {

namespace NendoSwitch {

// With currentYear 2024 the loop tries 1995/SLIP.MDB up to 2027/SLIP.MDB. A folder of that name
// does not count, since isFile must hold.
QList<long> yearsWithSlipDatabase(const QString &slipBase, int currentYear) {
    QList<long> years;
    for (long year = FirstYear; year <= currentYear + 3; ++year) {
        const QString slip = PathFiles::resolveNoCase(slipBase, QString::number(year) + QStringLiteral("/SLIP.MDB"));
        if (QFileInfo(slip).isFile()) years << year;
    }
    return years;
}

namespace {
// Checks the master file first, then the slip file, and names the first one missing in a DbError,
// which switchTo shows to the operator.
void requireYearFiles(const Session &year) {
    for (const QString &file : {dbAccess::MasterDbPath(year, year.gNendo), dbAccess::SlipDbPath(year.gNendo)})
        if (!QFileInfo(file).isFile())
            throw db::DbError(db::err::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(file));
}
}  // namespace

QList<long> yearsToOffer(const Session &running, int currentYear) {
    if (dbAccess::OnServer(running)) {
        QList<long> years = db::serverYears(running.db());
        // Cuts the server's list to the same range that the file search covers.
        years.removeIf([&](long year) { return year < FirstYear || year > currentYear + 3; });
        return years;
    }
    return yearsWithSlipDatabase(PathFiles::readBaseFolder(dbAccess::ProgramFolder(), QStringLiteral("PATHSLIP")),
                                 currentYear);
}

// Both database handles are dropped from the copy so that it cannot go on using the databases of
// the year being left. The running session is only read.
Session yearSession(const Session &running, long year) {
    Session made = running;
    made.MasterDB.reset();
    made.SlipDB.reset();
    made.gNendo = year;
    return made;
}

bool openYearDatabases(Session &year) {
    // Whether the year lies on a server is asked as the running year was
    // opened: by the workstation's settings database.
    const bool onServer = dbAccess::ServerConnection().has_value();
    if (!onServer) requireYearFiles(year);
    // ProgramEnd from an open procedure becomes false here, so a failed switch does not end the
    // program. A DbError is not caught and goes on to the caller.
    try {
        dbAccess::ReopenMasterDB(year);
        if (!onServer) {
            // The order counts: the slip database must be open before its tables are attached, and
            // its own handle is released only after that.
            dbAccess::OpenSlipDB(year);
            slipAtatch::AttachSlipTables(year);
            year.SlipDB.reset();
        }
        RateUnit::ConvertLearnedRatesToPercent(year.db());
        return true;
    } catch (const ProgramEnd &) {
        return false;  // the open procedure has shown its error box
    }
}

// The year and the latest year are saved and put back around the start-up reads, so nothing those
// reads store there can replace the operator's choice.
void readYearValues(Session &year) {
    const long chosen = year.gNendo;
    const long latest = year.gLatestNendo;
    StartUpSettings::ReadCompany(year);
    StartUpSettings::ReadTaxRateRows(year);
    year.gNendo = chosen;
    year.gLatestNendo = latest;
}

void makeWorkingYear(Session &running, Session year) {
    // Must be worked out before the running session is overwritten. Leaving 2024 while the latest
    // year is 2024 gives 2024; leaving 2023 with the same latest year gives 0.
    year.gCounterNendo = running.gNendo == running.gLatestNendo ? running.gNendo : 0;
    year.SlipDB.reset();
    running = std::move(year);
}

}  // namespace NendoSwitch

Nendo_frm::Nendo_frm(const ScreenOpening &opening)
    : Nendo_frm(NendoSwitch::yearsToOffer(opening.session, QDate::currentDate().year()),
                NendoSwitch::openYearDatabases, opening.menu) {}

// The menu may be null; the set button then closes the window without opening any year.
Nendo_frm::Nendo_frm(const QList<long> &years, YearOpener opener, MenuSession *menu)
    : opener_(std::move(opener)), menu_(menu) {
    setWindowTitle(QStringLiteral("対象年度"));
    auto *title = new QLabel(QStringLiteral("対象の年度を変更します。"), this);
    note_ = new QLabel(QStringLiteral("一時的に年度を変更します。"), this);
    cbox_ = new QComboBox(this);
    cbox_->setObjectName(QStringLiteral("cbox"));
    cbox_->setEditable(false);
    cbox_->installEventFilter(this);
    Utility::AnswerKeysLeftByControls(this);  // Esc on a button too
    command_[0] = new QPushButton(QStringLiteral("設定"), this);
    command_[1] = new QPushButton(QStringLiteral("キャンセル"), this);
    for (int i = 0; i < 2; ++i) {
        command_[i]->setObjectName(QStringLiteral("Command%1").arg(i));
        connect(command_[i], &QPushButton::clicked, this, [this, i] { Command_Click(i); });
    }
    ListBoxKeys::onEnter(cbox_, [this] { command_[0]->setFocus(); });

    // The year travels as item data, so Command_Click reads back a number and does not parse the
    // shown text.
    for (long year : years) cbox_->addItem(QString::number(year), qlonglong(year));
    // With no years the list has no current index, and Command_Click then only closes the window.
    if (years.isEmpty()) note_->setText(QStringLiteral("切り替えられる年度のデータがありません。"));
    else cbox_->setCurrentIndex(0);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(command_[0]);
    buttons->addWidget(command_[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(note_);
    layout->addWidget(cbox_);
    layout->addLayout(buttons);
    cbox_->setFocus();
}

// Handles Esc on the window itself, and Esc or Enter on the list before the combo box acts on
// them. Returning true stops the key there.
bool Nendo_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == this && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (watched == cbox_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            command_[0]->setFocus();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Nendo_frm::Command_Click(int index) {
    // A year that could not be opened, or a switch refused at an open
    // screen's question, leaves the window for another choice.
    if (index == 0 && cbox_->currentIndex() >= 0 && !switchTo(cbox_->currentData().toLongLong())) return;
    close();
}

bool Nendo_frm::switchTo(long year) {
    MenuSession *menu = menu_;
    if (!menu) return true;
    // Made from the menu's session as it is now, so nothing the menu
    // changed since this window opened is lost.
    Session chosen = NendoSwitch::yearSession(menu->session(), year);
    bool opened = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // readYearValues returns nothing, so the comma operator supplies the true. It is skipped
        // when the opener returned false, and a DbError it throws reaches the same handler.
        opened = opener_(chosen) && (NendoSwitch::readYearValues(chosen), true);
    } catch (const db::DbError &e) {
        // Override cursors stack, so each one set needs one restore. It comes before the alert so
        // that the message box does not appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        Utility::Alert(QStringLiteral("%1年度のデータベースを開けません。\n%2").arg(year).arg(e.description()));
        return false;
    }
    QApplication::restoreOverrideCursor();
    if (!opened) return false;
    // Asked only once the new year is open, so a year that fails to open costs the operator no
    // open form. A refusal discards the chosen session and leaves the menu's untouched.
    if (!menu->exits().closeWorkForms(this)) return false;
    NendoSwitch::makeWorkingYear(menu->session(), std::move(chosen));
    // Offices are the year's: one the chosen year lacks would number and
    // file its slips under no office.
    const int offices = Utility::KeepOfficeInYear(menu->session());
    menu->menu().SetOffice(menu->session().gEigName, offices > 1);
    menu->menu().SetNendo(menu->session().gNendo);
    menu->menu().SetCompanyName(menu->session().gCompanyName);
    return true;
}

namespace {
const bool nendoRegistered =
    ScreenRegistry::add(QStringLiteral("Nendo_frm"), [](const ScreenOpening &o) { return new Nendo_frm(o); });
}

}  // namespace zv
