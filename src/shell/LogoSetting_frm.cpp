/*
 * Lets the operator pick a picture file, previews it and hands folder and file name to a store
 * function. InitLogo or InitHinPicture comes before each showing: it sets the store and the title
 * and tries to bring back the stored choice. setFolder fills the folder list and, through
 * fillFiles, the file list for the chosen type. confirm saves through SaveChoice and hides the
 * window only when the store accepted; the event filter leads Enter from type to drive, folder,
 * file and back to the type.
 */
#include "shell/LogoSetting_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/SysFunc.h"
#include "shell/UserOptions.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

namespace zv {

namespace {
// The order is that of the entries in PicType, and followType uses the position as the list index.
// It compares three letters, so a longer ending would need a change there.
const char *const Types[] = {"*.bmp", "*.gif", "*.jpg", "*.png"};

// The file pattern in any letter case ("*.bmp" finds "LOGO.BMP" too).
QStringList patternOf(const QString &type) { return {type, type.toUpper()}; }
// The store set by InitLogo writes the same two option rows that InitLogo reads.
constexpr int LogoFolderRow = 9;
constexpr int LogoFileRow = 10;
}  // namespace

LogoSetting_frm::LogoSetting_frm(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ロゴ設定"));
    setFixedSize(Twips(9210), Twips(4440));
    Title = new QLabel(this);
    Title->setGeometry(TwipsRect(240, 120, 5400, 360));
    auto *typeLabel = new QLabel(QStringLiteral("ファイルタイプ："), this);
    typeLabel->setGeometry(TwipsRect(240, 600, 1800, 300));
    PicType = new QComboBox(this);
    for (const char *t : Types) PicType->addItem(QString::fromLatin1(t));
    PicType->setGeometry(TwipsRect(2040, 570, 1500, 330));
    auto *driveLabel = new QLabel(QStringLiteral("ファイルの位置："), this);
    driveLabel->setGeometry(TwipsRect(240, 1020, 1800, 300));
    DriveBox = new QComboBox(this);
    for (const QFileInfo &drive : QDir::drives()) DriveBox->addItem(drive.absoluteFilePath());
    DriveBox->setGeometry(TwipsRect(2040, 990, 2400, 330));
    DirBox = new QListWidget(this);
    DirBox->setGeometry(TwipsRect(240, 1440, 2700, 2340));
    FileBox = new QListWidget(this);
    FileBox->setGeometry(TwipsRect(3060, 1440, 2700, 2340));
    auto *frame = new QLabel(this);  // the drawn border around the preview
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(TwipsRect(6060, 570, 2610, 1680));
    LogoPicture = new QLabel(this);
    LogoPicture->setGeometry(TwipsRect(6120, 630, 2490, 1560));
    LogoPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Message = new QLabel(QStringLiteral("ﾛｺﾞは最大162*100ﾋﾟｸｾﾙです"), this);
    Message->setGeometry(TwipsRect(6060, 2400, 3000, 300));
    Command = new QPushButton(QStringLiteral("決定"), this);
    Command->setGeometry(TwipsRect(6660, 3480, 1500, 420));
    Command->setFocusPolicy(Qt::NoFocus);

    for (QWidget *w : {static_cast<QWidget *>(PicType), static_cast<QWidget *>(DriveBox),
                       static_cast<QWidget *>(DirBox), static_cast<QWidget *>(FileBox)})
        w->installEventFilter(this);
    // Connected after the entries were added: the first entry changes the current index, and
    // fillFiles would then run before FileBox exists.
    connect(PicType, &QComboBox::currentIndexChanged, this, [this] { fillFiles(); });
    connect(DriveBox, &QComboBox::currentTextChanged, this, [this](const QString &drive) {
        if (QDir(drive).isReadable()) setFolder(drive);  // a drive that cannot be read changes nothing
    });
    connect(DirBox, &QListWidget::itemActivated, this, [this] { openHighlightedFolder(); });
    connect(FileBox, &QListWidget::itemClicked, this, [this] { ShowPreview(); });
    connect(Command, &QPushButton::clicked, this, [this] { confirm(); });
    // Fills both lists, so it has to follow the making of all the widgets.
    setFolder(QDir::homePath());
}

void LogoSetting_frm::InitLogo(db::Database &master) {
    PickerMode = 0;
    // The store keeps a reference to the database, which must therefore stay alive until another
    // Init call replaces the store. An empty text reports success; an exception from the writing
    // is caught in SaveChoice.
    store_ = [&master](const QString &folder, const QString &file) {
        UserOptions::Write(master, LogoFolderRow, folder);
        UserOptions::Write(master, LogoFileRow, file);
        return QString();
    };
    Title->setText(QStringLiteral("会社ロゴマーク設定"));
    PicType->setCurrentIndex(0);
    const QString folder = UserOptions::Read(master, LogoFolderRow);
    const QString file = UserOptions::Read(master, LogoFileRow);
    // If the stored folder cannot be read, the picker stays in the folder it last showed, at first
    // the home folder.
    if (!folder.isEmpty() && QDir(folder).isReadable()) setFolder(folder);
    if (!file.isEmpty()) selectFile(file);
    ShowPreview();
    PicType->setFocus();
}

void LogoSetting_frm::InitHinPicture(int aState, const QString &storedFolder, const QString &storedFile,
                                     PictureStore store) {
    PickerMode = aState;
    store_ = std::move(store);
    Title->setText(QStringLiteral("商品写真の取り込み"));
    PicType->setCurrentIndex(0);
    QString folder = storedFolder;
    // Stored paths may carry backslashes, while Qt works with forward slashes on every platform.
    folder.replace('\\', '/');
    if (folder.isEmpty() || !QDir(folder).isReadable()) return;
    setFolder(folder);
    // The type has to change before the file is looked for: "A1.JPG" selects "*.jpg", the index
    // signal refills the list, and only then can selectFile find the name.
    followType(storedFile);  // the stored file is listed under its own type
    selectFile(storedFile);
    ShowPreview();
    PicType->setFocus();
}

// A list can have a current item that is not selected; that counts as no choice and gives an empty
// name.
QString LogoSetting_frm::fileName() const {
    const QListWidgetItem *item = FileBox->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void LogoSetting_frm::setFolder(const QString &folder) {
    QDir dir(folder);
    // absolutePath also resolves "..", so going up from "/a/b" leaves "/a" and the path does not
    // grow with each step.
    folder_ = dir.absolutePath();
    if (dir.isRoot() && !folder_.endsWith('/')) folder_ += '/';
    DirBox->clear();
    if (!dir.isRoot()) DirBox->addItem(QStringLiteral(".."));
    DirBox->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    fillFiles();
}

void LogoSetting_frm::fillFiles() {
    // Read before the list is cleared, so that the highlighted file stays highlighted if the new
    // list still has it.
    const QString kept = fileName();
    FileBox->clear();
    FileBox->addItems(QDir(folder_).entryList(patternOf(PicType->currentText()), QDir::Files,
                                              QDir::Name | QDir::IgnoreCase));
    if (!kept.isEmpty()) selectFile(kept);
}

bool LogoSetting_frm::selectFile(const QString &name) {
    // MatchFixedString compares the whole name without regard to case: a stored "LOGO.BMP" finds
    // "logo.bmp".
    const QList<QListWidgetItem *> hits = FileBox->findItems(name, Qt::MatchFixedString);
    if (hits.isEmpty()) return false;
    FileBox->setCurrentItem(hits.first());
    hits.first()->setSelected(true);
    return true;
}

void LogoSetting_frm::openHighlightedFolder() {
    const QListWidgetItem *item = DirBox->currentItem();
    if (!item) return;
    setFolder(QDir(folder_).filePath(item->text()));
}

// With no file selected an empty pixmap clears the earlier picture.
void LogoSetting_frm::ShowPreview() {
    const QString name = fileName();
    LogoPicture->setPixmap(name.isEmpty() ? QPixmap() : QPixmap(QDir(folder_).filePath(name)));
    followType(name);
}

void LogoSetting_frm::followType(const QString &fileName) {
    // "photo.PNG" gives "PNG" and selects the fourth type. An ending outside the table, such as
    // "PEG" from "x.jpeg", leaves the type alone.
    const QString ending = fileName.right(3).toUpper();
    for (int i = 0; i < int(std::size(Types)); ++i)
        if (ending == QString::fromLatin1(Types[i]).right(3).toUpper()) PicType->setCurrentIndex(i);
}

// The store answers with an empty text when it has saved and with the reason when it refuses; a
// refusal or an exception is shown and returns false, which keeps the window open. An empty file
// name is passed on too.
bool LogoSetting_frm::SaveChoice() {
    QString refused;
    try {
        if (store_) refused = store_(folder_, fileName());
    } catch (const std::exception &e) {
        refused = QStringLiteral("保存できませんでした。\n%1").arg(QString::fromUtf8(e.what()));
    }
    if (refused.isEmpty()) return true;
    Utility::Alert(refused);
    return false;
}

void LogoSetting_frm::confirm() {
    if (SaveChoice()) hide();
}

// Sees the keys of the four lists before they do; true keeps a key from them. F10 saves from any
// of the four, and Esc hides the window without calling the store.
bool LogoSetting_frm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_F10) {
        confirm();
        return true;
    }
    if (key == Qt::Key_Escape) {
        hide();
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == PicType && enter) {
        fillFiles();
        DriveBox->setFocus();
        return true;
    }
    if (watched == DriveBox && enter) {
        DirBox->setFocus();
        return true;
    }
    if (watched == DirBox) {
        if (enter) {
            FileBox->setFocus();
            return true;
        }
        // Left and Right both open the highlighted folder, since Enter is taken for moving on to
        // the files; the entry ".." leads up.
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            openHighlightedFolder();
            return true;
        }
    }
    if (watched == FileBox && enter) {
        ShowPreview();
        PicType->setFocus();
        return true;
    }
    return false;
}

}  // namespace zv
