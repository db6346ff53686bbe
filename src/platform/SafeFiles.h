#pragma once
// Writing, renaming and deleting the files of the data and settings
// folders without following a symbolic link that stands in a file's
// place: a link there would send the write to whatever file it points at,
// inside the folder or outside it.
//  - A new file is made exclusively: any entry of that name, a file, a
//    folder or a link whether or not it points anywhere, makes it fail.
//  - A file's new content goes to a new file beside it, which is synced
//    and renamed over the old name in one step. A link standing at the
//    name is neither written through nor replaced: the write is refused
//    and the reason says so, as for every other name here.
//  - A hidden temporary file that a cut left beside a name is removed by
//    the next write of that name in the folder.
//  - A rename never lands on a name that is taken.
//  - A file opened in place (a log that is appended to, a lock) is
//    opened only when it is no link.
// A hard link counts as a link: a file of the name that has another name
// too (its link count above one) is neither written nor replaced, since
// the other name would show what was written, or go on showing the old
// content as though it were the file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace zv::SafeFiles {

// Whether `path` names an entry: a file, a folder or a link, whether or
// not the link points anywhere.
bool taken(const QString &path);

// Whether `path` is a symbolic link or a file with another name too (a
// hard link); when it is, `reason` tells the operator that nothing is
// written there and what to do.
bool isLink(const QString &path, QString *reason = nullptr);

// Makes the empty file `path`; false with the reason when the name is
// taken or the folder refuses.
bool createNew(const QString &path, QString *reason);

// The first free one of `wanted`, numbered(2), numbered(3), ... (for a
// name something is to be renamed to).
QString firstFree(const QString &wanted, const std::function<QString(int)> &numbered);

// Makes the first free one of `wanted`, numbered(2), numbered(3), ... as
// an empty file, so that nothing else takes the name meanwhile, and
// returns it; empty with the reason when the folder refuses.
QString createFirstFree(const QString &wanted, const std::function<QString(int)> &numbered, QString *reason);

// Fills the file at `path` (a new empty file); false with the reason.
using Writer = std::function<bool(const QString &path, QString *reason)>;

// A writer that puts `bytes` into the file.
Writer bytesWriter(const QByteArray &bytes);

// Gives `target` the content `write` puts into a new file beside it (see
// above). A file that stood there keeps its permissions; a new one gets
// those of the user's umask. On failure (a link at the name among them)
// the target is as it was, no new file stays behind, and `reason` says
// why.
bool replace(const QString &target, const Writer &write, QString *reason);
bool replace(const QString &target, const QByteArray &bytes, QString *reason);

// One file of a set that changes together.
struct Replacement {
    QString target;
    Writer write;
};

// Gives the files of a set, all in one folder, their new contents as one
// change, so that files of two sets never stand side by side: every new
// file is written and synced under a hidden temporary name first; only
// when all are complete are the files of the set standing there put
// aside under hidden names (a name where none stands is marked free by a
// hidden empty file), the new ones take the names, and the set put aside
// and the marks go. A cut at any moment leaves visible the whole earlier
// set, the whole new set, or a part of one of them; the next change of
// the set in that folder settles it (settleSet) before it writes. A
// single file is renamed over its name in one step. On failure (a link
// at any of the names among them) the set is as it was and `reason` says
// why.
bool replaceTogether(const QVector<Replacement> &files, QString *reason);

// What a cut left of an earlier change of the set `targets` (all in one
// folder), settled as the next change of the set settles it before it
// writes: where no whole new set stands, the new files go and the
// earlier set takes its names again (a part of a new set where none
// stood before leaves nothing); the files put aside, the marks and the
// hidden temporary files go. Nothing is done while another write is at
// work in the folder.
void settleSet(const QStringList &targets);

// Renames `from` to `to` unless `to` is taken; false with the reason.
bool renameToFree(const QString &from, const QString &to, QString *reason = nullptr);

// Opens `path` with the flags of open(2) (with O_CREAT it is made with
// `mode` when missing), refusing a link in its place and, when it is
// opened to be written, a file with another name too, before anything is
// written or emptied; the descriptor, or -1 with the reason.
int openNoLink(const QString &path, int flags, unsigned mode, QString *reason);

}  // namespace zv::SafeFiles
