// Product pictures: assigning a file to a slot of a size, refusing a file
// that is missing or no image, reading the stored "folder,file" back.

#include "MastersFixture.h"
#include "masters/products/PicRecords.h"

#include <QColor>
#include <QFile>
#include <QImage>

using namespace zv;
using namespace zv::products;

namespace {

const QString Hin = QStringLiteral("0000000000100");
const QString Siz = QStringLiteral("0000000000001");

class PictureTest : public test::MastersFixture {
protected:
    void SetUp() override {
        MastersFixture::SetUp();
        folder = data.file("pics");
        QDir().mkpath(folder);
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(QColor(200, 10, 10));
        ASSERT_TRUE(img.save(folder + "/red.png"));
        ASSERT_TRUE(img.save(folder + "/red.JPG", "JPG"));
        data.writeFile("pics/notes.jpg", "this is no picture");
    }
    int rows() { return count("SELECT COUNT(*) FROM Pic"); }
    QString folder;
};

TEST_F(PictureTest, FirstAssignmentMakesTheRowWithThatSlotOnly) {
    ASSERT_EQ(assignPicture(db(), Hin, Siz, 2, folder, "red.png"), QString());
    const SizePictures p = picturesOf(db(), Hin, Siz);
    EXPECT_TRUE(p.stored);
    EXPECT_TRUE(p.pictures[0].isEmpty());
    EXPECT_EQ(p.pictures[1].folder, folder);
    EXPECT_EQ(p.pictures[1].file, QStringLiteral("red.png"));
    EXPECT_EQ(p.pictures[1].path(), folder + "/red.png");
    EXPECT_TRUE(p.pictures[2].isEmpty());
    EXPECT_EQ(scalar("SELECT CenterPath FROM Pic").toString(), folder + ",red.png");

    // A second slot fills the same row.
    ASSERT_EQ(assignPicture(db(), Hin, Siz, 3, folder, "red.JPG"), QString());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(picturesOf(db(), Hin, Siz).pictures[2].file, QStringLiteral("red.JPG"));
}

TEST_F(PictureTest, MissingOrNonImageFileIsRefusedAndNothingStored) {
    ASSERT_EQ(assignPicture(db(), Hin, Siz, 1, folder, "red.png"), QString());
    struct Case {
        QString folder, file;
    } cases[] = {
        {folder, "gone.png"},    // no such file
        {folder, "notes.jpg"},   // not an image
        {folder, ""},            // no file chosen
        {folder + "/missing", "red.png"},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(assignPicture(db(), Hin, Siz, 1, c.folder, c.file).isEmpty()) << c.file.toStdString();
        EXPECT_FALSE(assignPicture(db(), Hin, "0000000000002", 1, c.folder, c.file).isEmpty());
    }
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(picturesOf(db(), Hin, Siz).pictures[0].file, QStringLiteral("red.png"));
    EXPECT_EQ(pictureFileProblem(folder + "/gone.png"), QStringLiteral("ファイルが見つかりません。"));
    EXPECT_EQ(pictureFileProblem(folder + "/notes.jpg"), QStringLiteral("このファイルは画像として読み込めません。"));
}

TEST_F(PictureTest, BlankCodesBadSlotAndCommaFolderAreRefused) {
    EXPECT_FALSE(assignPicture(db(), "", Siz, 1, folder, "red.png").isEmpty());
    EXPECT_FALSE(assignPicture(db(), Hin, " ", 1, folder, "red.png").isEmpty());
    EXPECT_FALSE(assignPicture(db(), Hin, Siz, 0, folder, "red.png").isEmpty());
    EXPECT_FALSE(assignPicture(db(), Hin, Siz, 4, folder, "red.png").isEmpty());
    const QString comma = data.file("a,b");
    QDir().mkpath(comma);
    QFile::copy(folder + "/red.png", comma + "/red.png");
    EXPECT_FALSE(assignPicture(db(), Hin, Siz, 1, comma, "red.png").isEmpty());
    EXPECT_EQ(rows(), 0);
}

TEST_F(PictureTest, StoredFieldsReadBack) {
    struct Case {
        QString field, folder, file, path;
    } cases[] = {
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"/pics,a.bmp", "/pics", "a.bmp", "/pics/a.bmp"},
        {"/,a.bmp", "/", "a.bmp", "/a.bmp"},
        {"C:\\pics,a,b.bmp", "C:\\pics", "a,b.bmp", "C:/pics/a,b.bmp"},  // file names may hold commas
        {"/pics/a.bmp", "", "/pics/a.bmp", "/pics/a.bmp"},             // no comma: a whole path
    };
    for (const Case &c : cases) {
        const PictureFile p = pictureOfField(c.field);
        EXPECT_EQ(p.folder, c.folder) << c.field.toStdString();
        EXPECT_EQ(p.file, c.file) << c.field.toStdString();
        EXPECT_EQ(p.path(), c.path) << c.field.toStdString();
    }
    EXPECT_FALSE(picturesOf(db(), Hin, Siz).stored);
}

}  // namespace
