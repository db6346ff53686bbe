#pragma once
// Opening the fiscal year's databases. MasterDB is one connection: the
// year's MASTER.MDB, with the year's SLIP.MDB attached by slipAtatch so
// unqualified names reach masters and slips alike. The path files of the
// program's folder say where the files lie:
//   year folders ("NENDO" present): PATHMASTER base + year + /MASTER.MDB
//   single folder:                  PATHMASTER base + MASTER/MASTER.MDB
//   slip file (both layouts):       PATHSLIP base + year + /SLIP.MDB
// The settings database MOKREL.MDB lies in the user's configuration folder.

#include "platform/db/Database.h"

#include <QString>
#include <functional>
#include <optional>

namespace zv {

struct Session;

// Thrown where the program has to end after telling the user why (the
// error box was shown). The start-up and the menu catch it and end the
// program with the exit code; library code never exits by itself.
struct ProgramEnd {
    int exitCode;
};

namespace dbAccess {

// The folder the program runs in, where its path files lie.
QString ProgramFolder();

// The folder of the settings database: the one the services of the work
// at hand name (Services::settingsFolder), else the user's configuration
// folder.
QString SettingsFolder();
QString SettingsDbPath();

// File names by the path files, the session's gYearFolders and the year given.
QString MasterDbPath(const Session &session, long year);
QString SlipDbPath(long year);

// The open procedures. Each opens its file shared and writable, in
// write-ahead-log mode, and reads its table catalogue; the pages of the
// tables of a file in that mode are not checked here (that is the repair
// command's and the background check's work), so opening does not grow
// with the year. A file not yet in that mode (new, copied back, compacted)
// is checked whole before its mode is changed, which writes into it. When
// the engine reports the file damaged (error 3343) the operator is told
// what a repair would lose and asked (RepairWithConsent); a repaired file
// is opened again (at most MaxRepairs times), a declined repair ends the
// program with the file untouched. Any other failure, a missing path
// file or database file among them, shows the "エラー番号 " box and
// throws ProgramEnd. An error of the repair itself reaches the caller.
// In server mode (row 384 in the workstation's settings database) MasterDB
// is a connection to the server's year instead, made within the connect
// time-out; a server that cannot be reached or refuses shows the error
// box with the server's own message and throws ProgramEnd.
// Each works on the session it is given: the one start-up makes, or the
// new year's that the year switch makes.
// OpenMasterDB sets gYearFolders, gNendo (year folders) and MasterDB; a
// workstation whose folder holds no PATHMASTER is refused (DbError) with
// what is missing and the line that writes the server setting again when
// its settings database holds no server setting, or when it has none and
// its folder holds only the NENDO that names a year (no path file, no
// folder of that year), as `--workstation` leaves it.
void OpenMasterDB(Session &session);
void ReopenMasterDB(Session &session);  // by the session's gYearFolders and gNendo
void OpenSlipDB(Session &session);      // SlipDB of the session's gNendo
void OpenSettingsDB(Session &session);  // SettingsDB
constexpr int MaxRepairs = 2;

// Server mode: the connection string kept in row 384 of the workstation's
// settings database (no password in it: the server's password file or the
// environment give it). Nothing only when the workstation works with
// files: its settings database is not there or, sound as its damage check
// finds it, holds no row 384; and the workstation's last start was not on
// a server (no LastOpenedYear, readable or not). Every other case throws
// DbError naming what stands in the way, with how to make the settings again
// (BeyondRepairAdvice, WorkstationCommand): a settings database that
// cannot be read or fails its damage check (3343 when damaged, for the
// start to offer its repair), and a server's workstation whose settings
// database, or its row 384, is gone.
std::optional<QString> ServerConnection();
// Whether the session works on a server's year (MasterDB is a connection
// to the server): nothing then opens, attaches or checks a year's file.
bool OnServer(const Session &session);
// A connection to the server's fiscal year; throws DbError when it cannot
// be made.
db::DatabasePtr ConnectServerYear(const QString &connection, long year);
// The same for the open procedures: the error box and ProgramEnd when it
// cannot be made.
db::DatabasePtr OpenServerYear(const QString &connection, long year);

// The database the session's settings table zSysFunc is read from and
// written to: SettingsDB when gSettingsFromSettingsDB is -1, else MasterDB.
db::Database &SettingsSource(const Session &session);

// Drops a link (only the link goes, its source stays); an absent name
// raises the engine's error 3078.
void DropTable(db::Database &db, const QString &name);

// The text of the system's error box: "エラー番号 ", the number, a blank,
// the error's source, " でエラーが発生しました。 ", a line break and the
// description. The open procedures write the number after a blank; the
// settings database's box lacks the blank after "。".
enum class ErrorTextStyle { StartUp, Open, OpenSettings };
QString ErrorBoxText(int number, const QString &source, const QString &description, ErrorTextStyle style);

// The rule of the open procedures, for callers that open a year's file
// of their own: `pathOf` computes the file (reading path files), the file
// is opened, repaired with the operator's word and retried on 3343.
db::DatabasePtr OpenWithRepair(const std::function<QString()> &pathOf, ErrorTextStyle style);

}  // namespace dbAccess
}  // namespace zv
