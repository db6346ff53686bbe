#pragma once
// Product pictures ("商品写真"): up to three pictures of a product size,
// shown one at a time and chosen with the scroll bar. A double-click on
// the heading opens the picture-file picker for the picture shown; a size
// without pictures opens it for the left picture at once.

#include "foundation/Session.h"
#include "masters/products/PicRecords.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace zv {

struct ScreenOpening;

class HinPicture_frm : public QWidget {
    Q_OBJECT
public:
    explicit HinPicture_frm(const ScreenOpening &opening);

    // Shows the first picture of the size confirmed last (CurHinCode,
    // CurSizCode); the picker calls it after it stored a picture.
    void DrawPicture();
    // Opens the picker for the picture shown.
    void pickPicture();

    QLineEdit *ebox[2] = {};
    QLabel *sHinNamae = nullptr;
    QLabel *sSizNamae = nullptr;
    QLabel *Title = nullptr;
    QLabel *Label = nullptr;      // "1/3"
    QScrollBar *PicScr = nullptr;
    QLabel *HinPicture = nullptr;  // the picture box
    QLabel *message = nullptr;

    QString CurHinCode;
    QString CurSizCode;
    int CurSlot = 0;
    std::array<products::PictureFile, products::PictureSlots> Slot;
    int MaxPicWidth = 0;   // twips
    int MaxPicHeight = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool boxKey(int box, int key);
    bool confirmProduct();
    bool confirmSize();
    void MeasurePictures();
    void FitWindow();
    void ShowSlot(const QString &path);
    void ClearScreen();
    double scale() const;

    Session session_;
};

}  // namespace zv
