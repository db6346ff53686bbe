#pragma once
// Errors of the database layer carry the engine's error numbers, so that
// callers test them the way the system always has (3022 duplicate key...).

#include <QString>
#include <stdexcept>

namespace zv::db {

namespace err {
constexpr int DuplicateKey = 3022;       // a key value already stored
constexpr int FileNotFound = 3024;       // the database file is missing
constexpr int NotADatabase = 3049;       // the file is no database at all
constexpr int InputTableMissing = 3078;  // a table or view that does not exist
constexpr int ConstraintFailed = 3146;   // another constraint refused the row
constexpr int ChangedByOther = 3197;     // the row changed under us
constexpr int Locked = 3260;             // another process holds the lock
constexpr int ItemNotFound = 3265;       // no field of that name
constexpr int UnrecognizedFormat = 3343; // damaged file: repair it, then retry
constexpr int General = 3000;            // anything else the engine reports
constexpr int NoCurrentRecord = 3021;    // EOF/BOF while a row is needed
constexpr int NotUpdatable = 3027;       // write on a read-only recordset
constexpr int ServerLost = 3043;         // the database server cannot be reached
}  // namespace err

class DbError : public std::runtime_error {
public:
    DbError(int number, QString description, QString source = QStringLiteral("Zorvek.Database"))
        : std::runtime_error(description.toStdString()),
          number_(number), description_(std::move(description)), source_(std::move(source)) {}

    int number() const { return number_; }
    const QString &description() const { return description_; }
    const QString &source() const { return source_; }

private:
    int number_;
    QString description_;
    QString source_;
};

// A commit that went out to the server and whose answer never came (the
// connection was lost, or the server stayed silent): the transaction may
// be stored or not. Whoever must know looks it up after reconnecting
// (Database::endLostSession). A connection lost before the commit went
// out is a plain DbError 3043: nothing of the transaction was stored.
class CommitUnanswered : public DbError {
public:
    explicit CommitUnanswered(const DbError &lost) : DbError(lost) {}
};

}  // namespace zv::db
