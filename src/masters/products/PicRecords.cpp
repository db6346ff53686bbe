/*
 * Keeps the picture references of a product size in the Pic table, one text column for each
 * position. assignPicture checks a file and writes a single column, while picturesOf reads the row
 * back and splits each text into folder and file.
 */
#include "masters/products/PicRecords.h"

#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFileInfo>
#include <QImageReader>

namespace zv::products {

namespace {

// Left, centre, right: the index is the slot number minus 1. These names are put straight into the
// SQL text in assignPicture.
const char *const SlotFields[PictureSlots] = {"LeftPath", "CenterPath", "RightPath"};

}  // namespace

QString PictureFile::path() const {
    QString dir = folder;
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString name = file;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (dir.isEmpty()) return name;
    if (name.isEmpty()) return dir;
    // A folder "C:\" gives "C:/a.jpg" and "C:\img" gives "C:/img/a.jpg", without a doubled slash.
    if (dir.endsWith(QLatin1Char('/'))) return dir + name;
    return dir + QLatin1Char('/') + name;
}

PictureFile pictureOfField(const QString &field) {
    if (field.trimmed().isEmpty()) return {};
    const int comma = field.indexOf(QLatin1Char(','));
    if (comma < 0) return {QString(), field};
    // Only the first comma separates: "C:\img,a,b.jpg" gives the file "a,b.jpg". Hence a file name
    // may hold commas but a folder may not.
    return {field.left(comma), field.mid(comma + 1)};
}

SizePictures picturesOf(db::Database &db, const QString &hinCode, const QString &sizCode) {
    SizePictures out;
    const db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT LeftPath, CenterPath, RightPath FROM Pic WHERE HinCode=? AND SizCode=?"),
        {hinCode, sizCode});
    if (rs.eof()) return out;
    out.stored = true;
    for (int i = 0; i < PictureSlots; ++i) out.pictures[i] = pictureOfField(rs.text(QString::fromLatin1(SlotFields[i])));
    return out;
}

QString pictureFileProblem(const QString &path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) return QStringLiteral("ファイルが見つかりません。");
    QImageReader reader(path);
    // The format is judged by content, so a misleading file extension does not matter.
    reader.setDecideFormatFromContent(true);
    if (reader.read().isNull()) return QStringLiteral("このファイルは画像として読み込めません。");
    return {};
}

QString assignPicture(db::Database &db, const QString &hinCode, const QString &sizCode, int slot,
                      const QString &folder, const QString &file) {
    if (!Utility::HasValue(hinCode) || !Utility::HasValue(sizCode))
        return QStringLiteral("商品コードとサイズコードを入力してください。");
    if (slot < 1 || slot > PictureSlots) return QStringLiteral("写真の位置が正しくありません。");
    if (folder.contains(QLatin1Char(',')))
        return QStringLiteral("フォルダ名に「,」を含む場所の画像は登録できません。");
    const QString problem = pictureFileProblem(PictureFile{folder, file}.path());
    if (!problem.isEmpty()) return problem;

    const QString field = QString::fromLatin1(SlotFields[slot - 1]);
    const QString value = folder + QLatin1Char(',') + file;
    db::Transaction tx(db);
    // No row updated means the size has no Pic row yet, so one is inserted with this column alone.
    // In an existing row the other two pictures stay untouched.
    if (db.execute(QStringLiteral("UPDATE Pic SET %1=? WHERE HinCode=? AND SizCode=?").arg(field),
                   {value, hinCode, sizCode}) == 0)
        db.execute(QStringLiteral("INSERT INTO Pic (HinCode, SizCode, %1) VALUES (?,?,?)").arg(field),
                   {hinCode, sizCode, value});
    tx.commit();
    return {};
}

}  // namespace zv::products
