#pragma once
// The command line of zorvek-makedb, read with QCommandLineParser: which
// command it asks for, the server's connection string and the command's
// arguments. The help text and every complaint are in Japanese.

#include <QString>
#include <QStringList>

namespace zv::makedb {

enum class Command {
    Files,        // DATA_FOLDER [SCHEMA_FOLDER [POSTAL_DATA_FOLDER]]
    Server,       // --server CONNECTION YEAR [SCHEMA_FOLDER]
    Copy,         // --copy CONNECTION YEAR MASTER.MDB SLIP.MDB [SCHEMA_FOLDER]
    Drop,         // --drop CONNECTION YEAR
    Workstation,  // --workstation CONNECTION FOLDER [YEAR]
};

struct CommandLine {
    Command command = Command::Files;
    QString connection;     // every command but Files: the server's connection string
    QStringList arguments;  // the command's arguments after the connection string, in order
    bool help = false;      // --help: show the help and do nothing else
    QString error;          // what is wrong with the command line; empty when nothing is
};

// Reads the program's arguments (the program's name first).
CommandLine readCommandLine(const QStringList &arguments);

// The help --help shows, and the usage lines shown with an error.
QString helpText();
QString usageText();

}  // namespace zv::makedb
