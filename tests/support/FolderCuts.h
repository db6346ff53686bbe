#pragma once
// What a power cut leaves in a folder at each step of a run: every rename
// and every deletion the program makes in that folder (the moments its
// files change, each file's content having been synced before) is
// preceded by a snapshot of the folder's files, hidden ones included. A
// test puts a snapshot back and makes the next run on it.
//
// The program's calls of rename, renameat2 and unlink go through this
// file's own definitions of them in the test program that uses it; they
// pass everything on unchanged while no instance watches.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVector>

namespace zv::test {

class FolderCuts {
public:
    using Files = QMap<QString, QByteArray>;  // file name -> content

    // Watches `folder` from now until destroyed.
    explicit FolderCuts(const QString &folder);
    ~FolderCuts();
    FolderCuts(const FolderCuts &) = delete;
    FolderCuts &operator=(const FolderCuts &) = delete;

    // The folder as a cut just before each change left it, in order.
    const QVector<Files> &cuts() const { return cuts_; }

    // The files of `folder` (hidden ones too), and the folder made to hold
    // exactly `files`.
    static Files filesOf(const QString &folder);
    static void putBack(const QString &folder, const Files &files);

    // Called before a change of `path`; records a cut when it lies in the folder.
    void beforeChange(const char *path);

private:
    QString folder_;
    QVector<Files> cuts_;
};

}  // namespace zv::test
