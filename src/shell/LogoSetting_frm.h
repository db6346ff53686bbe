#pragma once
// The picture-file picker ("ロゴ設定"): a file type, a drive, a folder and a
// file, with a preview of the picture at its own size. For the company
// logo (InitLogo) the choice is kept in UserOP rows 9 (folder) and 10
// (file name); for a product picture (InitHinPicture) the product masters
// keep it. Confirm with "決定" or F10, leave with Esc; either hides the
// window, which ends the caller's modal showing.

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zv::db {
class Database;
}

namespace zv {

class LogoSetting_frm : public QDialog {
    Q_OBJECT
public:
    explicit LogoSetting_frm(QWidget *parent = nullptr);

    // Prepares the window for the company logo from UserOP rows 9 and 10
    // of the master file, where confirming stores the choice.
    void InitLogo(db::Database &master);

    // Records a product picture: folder and file name in; why it was not
    // stored out ("" when it was).
    using PictureStore = std::function<QString(const QString &folder, const QString &file)>;
    // Prepares the window for picture aState (1 left, 2 centre, 3 right) of
    // a product size, opening in the folder of the stored picture with its
    // file selected (an empty folder leaves the lists where they are).
    // Confirming hands the choice to `store`; a refusal is told and the
    // window stays open for another choice.
    void InitHinPicture(int aState, const QString &storedFolder, const QString &storedFile, PictureStore store);

    // The folder the folder list stands in, and the file chosen ("" when none).
    QString folder() const { return folder_; }
    QString fileName() const;
    // Moves the folder list (and with it the file list) to a folder.
    void setFolder(const QString &folder);
    // Selects a file of the file list by name; false when it is not listed.
    bool selectFile(const QString &name);
    // Shows the chosen file in the preview and follows its type.
    void ShowPreview();

    QComboBox *PicType = nullptr;
    QComboBox *DriveBox = nullptr;
    QListWidget *DirBox = nullptr;
    QListWidget *FileBox = nullptr;
    QLabel *LogoPicture = nullptr;
    QLabel *Title = nullptr;
    QLabel *Message = nullptr;
    QPushButton *Command = nullptr;  // "決定"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool SaveChoice();
    void confirm();
    void fillFiles();
    // The type list follows the ending of a file name ("GIF": "*.gif").
    void followType(const QString &fileName);
    void openHighlightedFolder();

    int PickerMode = 0;  // 0 the logo; 1, 2, 3 a product picture
    PictureStore store_;
    QString folder_;
};

}  // namespace zv
