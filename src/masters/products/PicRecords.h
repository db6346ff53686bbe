#pragma once
// The pictures of a product size: up to three picture files (left, centre
// and right) anywhere on the workstation, recorded in Pic as
// "folder,file name" and referenced, never copied.

#include <QString>
#include <array>

namespace zv::db {
class Database;
}

namespace zv::products {

constexpr int PictureSlots = 3;

struct PictureFile {
    QString folder;
    QString file;
    bool isEmpty() const { return folder.isEmpty() && file.isEmpty(); }
    // The folder and the file name joined by one "/" ("\" read as "/").
    QString path() const;
};

// A stored picture field: split at its first comma; a field without a
// comma is taken as a whole path. Blank or Null gives the empty picture.
PictureFile pictureOfField(const QString &field);

// The three pictures of a size (codes in stored form); empty ones where
// nothing is stored. `stored` tells whether the size has a Pic row.
struct SizePictures {
    bool stored = false;
    std::array<PictureFile, PictureSlots> pictures;
};
SizePictures picturesOf(db::Database &db, const QString &hinCode, const QString &sizCode);

// Why a file cannot be taken as a picture; empty when it can: it must
// exist and read as an image in one of the formats Qt reads.
QString pictureFileProblem(const QString &path);

// Records picture `slot` (1 left, 2 centre, 3 right) of a size; the row is
// made when the size has none. Refused, nothing stored, when a code is
// blank, the file is missing or no image, or the folder holds a comma (it
// could not be read back). Returns the reason, empty when stored.
QString assignPicture(db::Database &db, const QString &hinCode, const QString &sizCode, int slot,
                      const QString &folder, const QString &file);

}  // namespace zv::products
