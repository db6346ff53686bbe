#pragma once
// The user options of a year's master file: the rows of UserOP, a code
// and its contents (the backup folder, the logo's folder and file, the
// tax-rate change, ...).

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::UserOptions {

constexpr int BackupFolderRow = 5;  // the backup folder ("オプション"); " " for the data folder

// The contents of the row; empty when the row is missing.
QString Read(db::Database &master, int code);
// Stores the contents of the row, adding the row when it is missing.
void Write(db::Database &master, int code, const QString &contents);

}  // namespace zv::UserOptions
