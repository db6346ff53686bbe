/*
 * Takes the place of the C library's rename, renameat2 and unlink for the program it is linked
 * into. Each first hands the path about to change to the living instance, if there is one, then
 * calls the library's function and returns its result. The snapshot comes before the call, so a
 * change that then fails has still added a cut.
 */
#include "support/FolderCuts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace zv::test {

namespace {

FolderCuts *watching = nullptr;

// The C library's own function of that name.
template <class Function>
Function *original(const char *name) {
    // RTLD_NEXT finds the definition after this one in the search order; calling the name directly
    // would come straight back here without end.
    return reinterpret_cast<Function *>(::dlsym(RTLD_NEXT, name));
}

void before(const char *path) {
    if (watching) watching->beforeChange(path);
}

}  // namespace

// One instance at a time: a second takes over the pointer, and the end of either clears it.
FolderCuts::FolderCuts(const QString &folder) : folder_(QFileInfo(folder).absoluteFilePath()) { watching = this; }

FolderCuts::~FolderCuts() { watching = nullptr; }

FolderCuts::Files FolderCuts::filesOf(const QString &folder) {
    Files files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(dir.filePath(name));
        // A file that cannot be opened is kept with empty content.
        files.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return files;
}

void FolderCuts::putBack(const QString &folder, const Files &files) {
    const QDir dir(folder);
    // Files missing from the snapshot must go too; subfolders stay. Done while this folder is
    // watched, the removals can themselves be recorded as cuts.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) QFile::remove(dir.filePath(name));
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile f(dir.filePath(it.key()));
        if (f.open(QIODevice::WriteOnly)) f.write(it.value());
    }
}

void FolderCuts::beforeChange(const char *path) {
    if (!path) return;
    // Reading the folder changes nothing: no cut is taken inside another.
    watching = nullptr;
    // Only direct children count: for /a/b, a change of /a/b/x is recorded, one of /a/b/c/x is
    // not.
    if (QFileInfo(QFile::decodeName(path)).absolutePath() == folder_) cuts_ << filesOf(folder_);
    watching = this;
}

}  // namespace zv::test

extern "C" int rename(const char *from, const char *to) noexcept {
    // The target's folder decides, since that is where the new name appears.
    zv::test::before(to);
    return zv::test::original<int(const char *, const char *)>("rename")(from, to);
}

extern "C" int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags) noexcept {
    zv::test::before(to);
    return zv::test::original<int(int, const char *, int, const char *, unsigned int)>("renameat2")(fromFolder, from,
                                                                                                  toFolder, to, flags);
}

extern "C" int unlink(const char *path) noexcept {
    zv::test::before(path);
    return zv::test::original<int(const char *)>("unlink")(path);
}
