#pragma once
// Picture files named by layouts. Paths written with "\" work, and a file
// is found whatever the letter case of its folders and name, as the
// paths stored with the pictures were written on a system that ignored it.

#include <QImage>
#include <QString>

namespace zv::print {

enum class PictureResult { Loaded, Missing, NotAPicture };

// Loads the picture at `path` into `image`.
PictureResult loadPicture(const QString &path, QImage *image);

}  // namespace zv::print
