#pragma once
// The pages of a database file as a reader of it sees them: the file's
// own pages, and in their place the pages its write-ahead log holds for
// transactions that were committed there. Read from the two files alone,
// without the engine, so that the repair can look at the structure a
// damaged page really has (the engine, reading a damaged page, may make
// rows of whatever a broken pointer points at).

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

namespace zv::db {

class FilePages {
public:
    // A file that cannot be read, or whose header names no page size,
    // has no pages; a log that is not there or not valid adds none.
    explicit FilePages(const QString &path);

    int pageSize() const { return pageSize_; }
    // What of a page the b-tree may use: the page less the bytes each page
    // keeps in reserve at its end.
    int usableSize() const { return pageSize_ - reserved_; }
    quint32 pageCount() const { return pageCount_; }
    // Page `number`, counted from 1; empty when the files do not hold it
    // whole.
    QByteArray page(quint32 number) const;

private:
    void readLog(const QString &logPath);

    mutable QFile file_;
    mutable QFile log_;
    int pageSize_ = 0;
    int reserved_ = 0;
    quint32 pageCount_ = 0;
    // Where in the log each page's last committed image starts.
    QHash<quint32, qint64> logged_;
};

}  // namespace zv::db
