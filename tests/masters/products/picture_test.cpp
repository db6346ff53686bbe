// Product pictures: assigning a file to a slot of a size, refusing a file
// that is missing or no image, reading the stored "folder,file" back; the
// picture screen with the picker it opens.

#include "../../foundation/BinderTestForm.h"
#include "MastersFixture.h"
#include "foundation/SysFunc.h"
#include "masters/products/HinPicture_frm.h"
#include "masters/products/PicRecords.h"
#include "shell/LogoSetting_frm.h"
#include "support/FakeDialogs.h"
#include "support/ModalAnswer.h"

#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

using namespace zv;
using namespace zv::products;

namespace {

// Both codes are in stored form, a number padded with zeros to thirteen digits, so confirmSize
// reaches the same rows by typing 100 and 1.
const QString Hin = QStringLiteral("0000000000100");
const QString Siz = QStringLiteral("0000000000001");

// A fatal failure in SetUp keeps the test body from running, so no test goes on without its
// pictures.
class PictureTest : public test::MastersFixture {
protected:
    void SetUp() override {
        MastersFixture::SetUp();
        folder = data.file("pics");
        // QImage::save makes no directories, so the folder has to exist before the first picture
        // is written.
        QDir().mkpath(folder);
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(QColor(200, 10, 10));
        ASSERT_TRUE(img.save(folder + "/red.png"));
        ASSERT_TRUE(img.save(folder + "/red.JPG", "JPG"));
        // The suffix says picture and the content does not, so a check of the name alone would let
        // this file through.
        data.writeFile("pics/notes.jpg", "this is no picture");
    }
    int rows() { return count("SELECT COUNT(*) FROM Pic"); }
    QString folder;
};

// Slots are numbered from 1 and the pictures array from 0: slot 2 is pictures[1] and the column
// CenterPath. An empty string from assignPicture means the file was stored; other text is the
// refusal.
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
    // A good picture goes in first, so each refusal can be shown to leave it alone.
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
        // This size has no row yet, and a refusal must not make one: the count below stays at 1.
        EXPECT_FALSE(assignPicture(db(), Hin, "0000000000002", 1, c.folder, c.file).isEmpty());
    }
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(picturesOf(db(), Hin, Siz).pictures[0].file, QStringLiteral("red.png"));
    EXPECT_EQ(pictureFileProblem(folder + "/gone.png"), QStringLiteral("ファイルが見つかりません。"));
    EXPECT_EQ(pictureFileProblem(folder + "/notes.jpg"), QStringLiteral("このファイルは画像として読み込めません。"));
}

// Slots 0 and 4 lie just outside the valid 1 to 3, and a code of one space counts as blank.
TEST_F(PictureTest, BlankCodesBadSlotAndCommaFolderAreRefused) {
    EXPECT_FALSE(assignPicture(db(), "", Siz, 1, folder, "red.png").isEmpty());
    EXPECT_FALSE(assignPicture(db(), Hin, " ", 1, folder, "red.png").isEmpty());
    EXPECT_FALSE(assignPicture(db(), Hin, Siz, 0, folder, "red.png").isEmpty());
    EXPECT_FALSE(assignPicture(db(), Hin, Siz, 4, folder, "red.png").isEmpty());
    // The field is split at its first comma, so a folder ending in a,b with red.png would read
    // back as a folder ending in a and a file b,red.png.
    const QString comma = data.file("a,b");
    QDir().mkpath(comma);
    QFile::copy(folder + "/red.png", comma + "/red.png");
    EXPECT_FALSE(assignPicture(db(), Hin, Siz, 1, comma, "red.png").isEmpty());
    EXPECT_EQ(rows(), 0);
}

// folder and file come back as stored, while path() joins them with forward slashes: C:\pics and
// a,b.bmp give C:/pics/a,b.bmp. The root folder gets no second slash, and a field of blanks counts
// as no picture.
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

namespace {

constexpr int WideTwips = 4050;  // a picture wider than the frame's 3210

// Adds a product and a size row that the typed codes can find, and a picture wide enough to
// outgrow the frame.
class PictureScreen : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        storeProduct(Hin, "写真の商品");
        exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, '単品')", {Hin, Siz});
        QImage wide(WideTwips / TwipsPerPixel, 30, QImage::Format_RGB32);
        wide.fill(QColor(0, 0, 200));
        ASSERT_TRUE(wide.save(folder + "/wide.png"));
    }
    // Types the product and size codes.
    void confirmSize(HinPicture_frm &f) {
        test::enter(QStringLiteral("100"));
        test::enter(QStringLiteral("1"));
    }
    // Answers the picker: that file of the picture folder, then "決定".
    static test::ModalAnswer::Answer pick(const QString &folder, const QString &file, QString *heading = nullptr) {
        // The answer runs later, when the picker opens, so folder and file are captured by copy;
        // the string behind heading must still live then. The unchecked cast makes this fit for a
        // LogoSetting_frm alone.
        return [=](QWidget *w) {
            auto *p = static_cast<LogoSetting_frm *>(w);
            if (heading) *heading = p->Title->text();
            p->setFolder(folder);
            p->PicType->setCurrentText(QStringLiteral("*.png"));
            EXPECT_TRUE(p->selectFile(file)) << file.toStdString();
            p->Command->click();
        };
    }
    test::FakeDialogs dialogs;
};

TEST_F(PictureScreen, SizeWithoutPicturesOpensThePickerForTheLeftOne) {
    HinPicture_frm f(opening());
    test::showActive(f);
    QString heading;
    // The answer has to be in place before the codes are typed: the picker opens modally while the
    // size code is being confirmed, and confirmSize returns after it has closed.
    test::ModalAnswer picker(pick(folder, "red.png", &heading));
    confirmSize(f);
    EXPECT_EQ(heading, QStringLiteral("商品写真の取り込み"));
    EXPECT_EQ(f.sSizNamae->text(), QStringLiteral("単品"));
    EXPECT_EQ(picturesOf(db(), Hin, Siz).pictures[0].file, QStringLiteral("red.png"));
    EXPECT_EQ(f.Label->text(), QStringLiteral("1/3"));
    EXPECT_TRUE(f.HinPicture->isVisible());
    EXPECT_EQ(f.HinPicture->pixmap().width(), 40);
}

TEST_F(PictureScreen, FileThatIsNoPictureIsRefusedInThePicker) {
    HinPicture_frm f(opening());
    test::showActive(f);
    int tries = 0;
    test::ModalAnswer picker([&](QWidget *w) {
        auto *p = static_cast<LogoSetting_frm *>(w);
        p->setFolder(folder);
        p->PicType->setCurrentText(QStringLiteral("*.jpg"));
        ASSERT_TRUE(p->selectFile(QStringLiteral("notes.jpg")));
        p->Command->click();
        ++tries;
        EXPECT_TRUE(p->isVisible()) << "the picker stays for another choice";
        // A refused file leaves the picker open, so the answer has to close it itself or
        // confirmSize would not return.
        QTest::keyClick(p->FileBox, Qt::Key_Escape);
    });
    confirmSize(f);
    EXPECT_EQ(tries, 1);
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("このファイルは画像として読み込めません。"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Pic"), 0);
    EXPECT_FALSE(f.HinPicture->isVisible());
}

TEST_F(PictureScreen, OnlyARightPictureShowsAnEmptyFrameFirst) {
    // A stored row is enough to keep the picker shut, even with slot 1 empty, so no answer is set
    // up here.
    assignPicture(db(), Hin, Siz, 3, folder, "red.png");
    HinPicture_frm f(opening());
    test::showActive(f);
    confirmSize(f);
    EXPECT_EQ(f.Label->text(), QStringLiteral("1/3"));
    EXPECT_FALSE(f.HinPicture->isVisible());
    // The scroll bar counts from 0, so value 2 is the third picture.
    f.PicScr->setValue(2);
    EXPECT_EQ(f.Label->text(), QStringLiteral("3/3"));
    EXPECT_TRUE(f.HinPicture->isVisible());
}

TEST_F(PictureScreen, WidePictureWidensTheWindowWhichThenStays) {
    // The scale is fixed before the form is built, so the expected width can be worked out from
    // plain twips.
    session.gScreenScale = Currency(1);
    assignPicture(db(), Hin, Siz, 2, folder, "wide.png");
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, '0000000000002', '小さい')", {Hin});
    assignPicture(db(), Hin, "0000000000002", 1, folder, "red.png");
    HinPicture_frm f(opening());
    test::showActive(f);
    confirmSize(f);
    // The form's 6090 twips grow by what the picture is wider than the frame.
    const int wide = Twips(6090 + WideTwips - 3210);
    EXPECT_EQ(f.width(), wide);
    // The second size holds a picture of 40 pixels, which must not shrink the window again.
    f.ebox[1]->setFocus();
    f.ebox[1]->setText(QStringLiteral("2"));
    test::press(Qt::Key_Return);
    EXPECT_EQ(f.width(), wide);
}

TEST_F(PictureScreen, HeadingDoubleClickPicksThePictureShown) {
    assignPicture(db(), Hin, Siz, 1, folder, "red.png");
    // Both slots hold the same file, so the name the picker opens with cannot tell them apart; the
    // check of both slots at the end does.
    assignPicture(db(), Hin, Siz, 2, folder, "red.png");
    HinPicture_frm f(opening());
    test::showActive(f);
    confirmSize(f);
    f.PicScr->setValue(1);
    QString opened;
    test::ModalAnswer picker([&](QWidget *w) {
        auto *p = static_cast<LogoSetting_frm *>(w);
        opened = p->folder() + "|" + p->fileName();
        EXPECT_FALSE(p->Message->isVisible());
        p->setFolder(folder);
        p->PicType->setCurrentText(QStringLiteral("*.png"));
        p->selectFile(QStringLiteral("wide.png"));
        // F10 confirms the choice as the button does in pick.
        QTest::keyClick(p->FileBox, Qt::Key_F10);
    });
    QTest::mouseDClick(f.Title, Qt::LeftButton);
    EXPECT_EQ(opened, folder + "|red.png");
    const SizePictures p = picturesOf(db(), Hin, Siz);
    EXPECT_EQ(p.pictures[0].file, QStringLiteral("red.png"));
    EXPECT_EQ(p.pictures[1].file, QStringLiteral("wide.png"));
}

// A product or size code that names nothing is refused in its box with a
// word naming the box and where products are registered; the focus stays
// there, its text selected, and no picker opens.
TEST_F(PictureScreen, ACodeThatNamesNothingIsRefusedInItsBox) {
    const QString where = QStringLiteral("\nメニューの「商品」で登録してください。");
    HinPicture_frm f(opening());
    test::showActive(f);
    // No picker should open; if one did, count() would no longer be 0.
    test::ModalAnswer picker(QStringList{QStringLiteral("決定")});
    const struct {
        const char *typed;
        QString refusal;  // "" for none
        int boxAfter;     // the code box with the focus after the key
    } steps[] = {
        {"2001", QStringLiteral("「商品コード」にコード2001はありません。") + where, 0},
        {"", QStringLiteral("「商品コード」が入力されていません。"), 0},
        {"100", QString(), 1},
        {"7", QStringLiteral("商品100の「サイズコード」にコード7はありません。") + where, 1},
    };
    // The steps run on one form and build on each other: 100 moves the focus to the size box, and
    // that is where 7 is typed.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.typed);
        dialogs.alerts.clear();
        QLineEdit *box = QApplication::focusWidget() == f.ebox[1] ? f.ebox[1] : f.ebox[0];
        box->setText(QString::fromLatin1(step.typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(dialogs.alerts, step.refusal.isEmpty() ? QStringList{} : QStringList{step.refusal});
        EXPECT_EQ(QApplication::focusWidget(), f.ebox[step.boxAfter]);
    }
    EXPECT_EQ(f.ebox[1]->selectedText(), QStringLiteral("7"));
    EXPECT_EQ(picker.count(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Pic"), 0);
}

TEST_F(PictureScreen, NoPickerBeforeTheSizeIsConfirmed) {
    HinPicture_frm f(opening());
    test::showActive(f);
    test::ModalAnswer picker(QStringList{QStringLiteral("決定")});
    // Without a confirmed size there is no row to assign a picture to, so the double click gives
    // an alert.
    QTest::mouseDClick(f.Title, Qt::LeftButton);
    EXPECT_EQ(picker.count(), 0);
    EXPECT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Pic"), 0);
}

}  // namespace
