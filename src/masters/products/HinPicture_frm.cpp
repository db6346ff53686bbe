/*
 * Shows the stored pictures of one product size, one at a time, and lets the user assign them.
 * Keys in the two code boxes pass through eventFilter to boxKey, which confirms the product, then
 * the size; a confirmed size leads to DrawPicture, which loads the slots, fits the window and
 * shows the first. The scroll bar then changes the slot, and a double click on the title opens the
 * picker for the slot on show. CurHinCode and CurSizCode hold the confirmed codes in stored form,
 * and reading and saving pictures go by them, not by the text in the boxes.
 */
#include "masters/products/HinPicture_frm.h"

#include "foundation/BoxRefusal.h"
#include "foundation/Dialogs.h"
#include "foundation/Fonts.h"
#include "foundation/Help_frm.h"
#include "foundation/Lookups.h"
#include "foundation/SysFunc.h"
#include "foundation/Values.h"
#include "masters/products/HinFnd_frm.h"
#include "masters/products/ProductCode.h"
#include "masters/products/ProductRefusals.h"
#include "shell/DispatchRegistry.h"
#include "shell/LogoSetting_frm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>

namespace zv {

namespace {

// Initialised at program start, so the screen can be opened by its name; the maker hands the
// opening, with its session, to the constructor.
const bool hinPictureRegistered =
    ScreenRegistry::add(QStringLiteral("HinPicture_frm"), [](const ScreenOpening &o) { return new HinPicture_frm(o); });

// FitWindow works from these unscaled sizes, so they must agree with the geometry set in the
// constructor.
constexpr int BoxWidth = 3210;   // the picture box's design size, twips
constexpr int PictureBoxHeight = 1440;
constexpr int FormWidth = 6090;
constexpr int FormHeight = 4020;
constexpr int HintWidth = 5745;
constexpr int HintTop = 3270;

}  // namespace

HinPicture_frm::HinPicture_frm(const ScreenOpening &opening) : session_(opening.session) {
    setObjectName(QStringLiteral("HinPicture_frm"));
    setWindowTitle(QStringLiteral("商品写真"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Title = new QLabel(QStringLiteral("商品写真"), this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(Fonts::PGothic(14));
    Title->setAlignment(Qt::AlignCenter);
    Title->setStyleSheet(QStringLiteral("color: white; background: teal;"));
    Title->setGeometry(TwipsRect(240, 120, 5520, 420));
    // The title, both boxes and the scroll bar send their events through this form's eventFilter,
    // which tells them apart by the watched pointer.
    Title->installEventFilter(this);
    const QString captions[] = {QStringLiteral("商品コード"), QStringLiteral("サイズコード")};
    for (int i = 0; i < 2; ++i) {
        auto *l = new QLabel(captions[i], this);
        l->setStyleSheet(QStringLiteral("color: white; background: green;"));
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(TwipsRect(240, 660 + i * 420, 1140, 330));
        ebox[i] = new QLineEdit(this);
        ebox[i]->setObjectName(QStringLiteral("ebox%1").arg(i));
        ebox[i]->setFont(Fonts::PGothic(11.25));
        ebox[i]->setGeometry(TwipsRect(1440, 660 + i * 420, 1800, 330));
        ebox[i]->installEventFilter(this);
    }
    sHinNamae = new QLabel(this);
    sHinNamae->setObjectName(QStringLiteral("sHinNamae"));
    sHinNamae->setGeometry(TwipsRect(3360, 660, 2500, 330));
    sSizNamae = new QLabel(this);
    sSizNamae->setObjectName(QStringLiteral("sSizNamae"));
    sSizNamae->setGeometry(TwipsRect(3360, 1080, 2500, 330));
    Label = new QLabel(QStringLiteral("1/3"), this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setGeometry(TwipsRect(240, 1740, 1080, 330));
    PicScr = new QScrollBar(Qt::Horizontal, this);
    PicScr->setObjectName(QStringLiteral("PicScr"));
    // Values run from 0, as the indexes of Slot do, while the label and the picker count from 1.
    PicScr->setRange(0, products::PictureSlots - 1);
    PicScr->setPageStep(1);
    PicScr->setGeometry(TwipsRect(240, 1500, 1080, 240));
    PicScr->setFocusPolicy(Qt::StrongFocus);
    PicScr->installEventFilter(this);
    // Fires only when the value really changes, so code that sets 0 on a bar already at 0 must
    // call ShowSlot itself, as DrawPicture does. CurSlot is set first because ShowSlot takes the
    // number in the label from it.
    connect(PicScr, &QScrollBar::valueChanged, this, [this](int v) {
        CurSlot = v;
        ShowSlot(Slot[v].path());
    });
    HinPicture = new QLabel(this);
    HinPicture->setObjectName(QStringLiteral("HinPicture"));
    HinPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    HinPicture->setGeometry(TwipsRect(1440, 1740, BoxWidth, PictureBoxHeight));
    HinPicture->hide();
    message = new QLabel(QStringLiteral("ESC:ﾒﾆｭｰへ戻る  F1:ｸﾘｱ  F6:商品検索"), this);
    message->setObjectName(QStringLiteral("message"));
    message->setGeometry(TwipsRect(240, HintTop, HintWidth, 330));
    resize(Twips(FormWidth), Twips(FormHeight));
}

// Can be entered a second time from within itself: with nothing stored it opens the picker, whose
// save callback calls it again. The inner call fills Slot, and the outer one then goes on with
// those pictures; if the picker is left without saving, Slot stays empty and no picture shows.
void HinPicture_frm::DrawPicture() {
    const products::SizePictures stored = products::picturesOf(session_.db(), CurHinCode, CurSizCode);
    Slot = {};
    if (!stored.stored) {
        // Set before the picker opens, because pickPicture takes the slot to assign from CurSlot.
        CurSlot = 0;
        PicScr->setValue(0);
        // A size without pictures leads straight into choosing its left one;
        // the picker's save draws again and fills the pictures.
        pickPicture();
    } else {
        Slot = stored.pictures;
    }
    MeasurePictures();
    FitWindow();
    CurSlot = 0;
    // The signal is held back so that the slot is drawn once, by the call below, and not a second
    // time by the bar's handler.
    const QSignalBlocker quiet(PicScr);
    PicScr->setValue(0);
    ShowSlot(Slot[0].path());
}

// Finds the largest width and height over all slots, so that the window fits each of them and does
// not change size while the user scrolls. The box size is the least result, and files that do not
// load are passed over.
void HinPicture_frm::MeasurePictures() {
    MaxPicWidth = BoxWidth;
    MaxPicHeight = PictureBoxHeight;
    for (const products::PictureFile &p : Slot) {
        const QPixmap pix(p.path());
        if (pix.isNull()) continue;
        MaxPicWidth = std::max(MaxPicWidth, pix.width() * TwipsPerPixel);
        MaxPicHeight = std::max(MaxPicHeight, pix.height() * TwipsPerPixel);
    }
}

// The screen scale of the settings, 0 counting as 1.
double HinPicture_frm::scale() const {
    return session_.gScreenScale.isZero() ? 1.0 : session_.gScreenScale.toDouble();
}

// Adds to the window what the largest picture has beyond the box. At scale 1 a picture 4500 twips
// wide gives 6090 + 4500 - 3210 = 7380; one of 3210 or less changes nothing.
void HinPicture_frm::FitWindow() {
    const double s = scale();
    // The window only grows: smaller pictures later leave it as it is.
    if (MaxPicWidth > BoxWidth * s) {
        resize(Twips(int(FormWidth * s) + MaxPicWidth - BoxWidth), height());
        message->resize(Twips(int(HintWidth * s) + MaxPicWidth - BoxWidth), message->height());
    }
    // Uses the width as it stands after the step above, so both enlargements hold. The hint line
    // moves down by the same amount to stay below the picture.
    if (MaxPicHeight > PictureBoxHeight * s) {
        resize(width(), Twips(int(FormHeight * s) + MaxPicHeight - PictureBoxHeight));
        message->move(message->x(), Twips(int(HintTop * s) + MaxPicHeight - PictureBoxHeight));
    }
}

void HinPicture_frm::ShowSlot(const QString &path) {
    Label->setText(QStringLiteral("%1/3").arg(CurSlot + 1));
    const QPixmap pix(path);
    if (path.isEmpty() || pix.isNull()) {
        // No file, or no picture: an empty frame, nothing reported.
        HinPicture->hide();
        return;
    }
    HinPicture->setPixmap(pix);
    // The label takes the picture's own size, as nothing is scaled; FitWindow has made the room
    // for it.
    HinPicture->resize(pix.size());
    HinPicture->show();
}

void HinPicture_frm::ClearScreen() {
    PicScr->setRange(0, products::PictureSlots - 1);
    {
        // Slot still holds the old pictures here, so the bar's handler would bring the first of
        // them back on screen.
        const QSignalBlocker quiet(PicScr);
        PicScr->setValue(0);
    }
    CurSlot = 0;
    Slot = {};
    for (QLineEdit *b : ebox) b->clear();
    sHinNamae->clear();
    sSizNamae->clear();
    HinPicture->hide();
    ebox[0]->setFocus();
}

void HinPicture_frm::pickPicture() {
    // The picker records under the codes confirmed last: none, no picture.
    if (CurHinCode.isEmpty() || CurSizCode.isEmpty()) {
        Utility::Alert(QStringLiteral("商品コードとサイズコードを入力してください。"));
        return;
    }
    // The picker and assignPicture count slots from 1: with the bar at 2 this is slot 3, stored at
    // index 2.
    const int slot = CurSlot + 1;
    // The callback gets its own copies of slot and codes. DrawPicture sets CurSlot to 0 after a
    // save, yet another save from the same picker must still go to the slot it was opened for.
    const QString hin = CurHinCode;
    const QString siz = CurSizCode;
    const products::PictureFile stored = products::picturesOf(session_.db(), hin, siz).pictures[CurSlot];
    LogoSetting_frm picker(this);
    picker.Message->hide();
    picker.InitHinPicture(slot, stored.folder, stored.file, [this, slot, hin, siz](const QString &folder, const QString &file) {
        // An empty text means saved, and only then is the screen drawn again; otherwise the text
        // goes back to the picker as the refusal.
        const QString refused = products::assignPicture(session_.db(), hin, siz, slot, folder, file);
        if (refused.isEmpty()) DrawPicture();
        return refused;
    });
    Utility::CenterForm(&picker);
    // Returns only when the picker is closed, which DrawPicture counts on when it goes on to
    // measure the pictures.
    picker.exec();
}

// Looks the typed code up in its stored form, so 123 finds the product kept as 0000000000123. A
// failure also empties CurHinCode, which keeps pickPicture from recording under the product
// confirmed before.
bool HinPicture_frm::confirmProduct() {
    const QString name = Utility::HinName(session_.db(), products::storedCode(ebox[0]->text()));
    if (name == QLatin1String("NoMatch")) {
        sHinNamae->clear();
        CurHinCode.clear();
        // Said in its box, as every screen says it, instead of without a word.
        const QString caption = QStringLiteral("「商品コード」");
        Utility::RefuseBox(ebox[0], ebox[0]->text().trimmed().isEmpty()
                                        ? Utility::NotEnteredRefusal(caption)
                                        : products::unknownProductRefusal(caption, ebox[0]->text()));
        return false;
    }
    sHinNamae->setText(name);
    CurHinCode = products::storedCode(ebox[0]->text());
    ebox[1]->setFocus();
    return true;
}

// The size is looked up within the product in the first box, since a size code has meaning only
// together with its product. As with the product, a failure empties the confirmed code.
bool HinPicture_frm::confirmSize() {
    const QString name = Utility::SizName(session_.db(), products::storedCode(ebox[0]->text()), products::storedCode(ebox[1]->text()));
    if (name == QLatin1String("NoMatch")) {
        sSizNamae->clear();
        CurSizCode.clear();
        const QString caption = QStringLiteral("「サイズコード」");
        Utility::RefuseBox(ebox[1], ebox[1]->text().trimmed().isEmpty()
                                        ? Utility::NotEnteredRefusal(caption)
                                        : products::unknownSizeRefusal(ebox[0]->text(), caption, ebox[1]->text()));
        return false;
    }
    sSizNamae->setText(name);
    CurSizCode = products::storedCode(ebox[1]->text());
    // The focus moves first, because DrawPicture may open the picker and not return until it is
    // closed.
    PicScr->setFocus();
    DrawPicture();
    return true;
}

// Returns true when the key is used up, which keeps it from the line edit and from Qt's own focus
// handling. Tab therefore confirms the box just as Enter does, and Up in the first box does
// nothing.
bool HinPicture_frm::boxKey(int box, int key) {
    switch (key) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_F1: ClearScreen(); return true;
    case Qt::Key_F6:
        if (box == 0) {
            const auto chosen = HinFnd_frm::chooseProduct(this, session_);
            if (!chosen) return true;
            ebox[0]->setText(*chosen);
            sHinNamae->setText(Utility::HinName(session_.db(), products::storedCode(*chosen)));
        } else {
            const auto chosen = Help_frm::choose(this, session_, QStringLiteral("Siz"), products::storedCode(ebox[0]->text()));
            if (!chosen) return true;
            ebox[1]->setText(*chosen);
        }
        // A code taken from a list is confirmed as if Enter had been pressed, so it passes the
        // same checks as a typed one and the focus moves on.
        return boxKey(box, Qt::Key_Return);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_Tab:
        box == 0 ? confirmProduct() : confirmSize();
        return true;
    case Qt::Key_Up:
        if (box == 1) ebox[0]->setFocus();
        return true;
    default: return false;
    }
}

bool HinPicture_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Title && event->type() == QEvent::MouseButtonDblClick) {
        pickPicture();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Confirming a box reads the database, and an exception must not pass out of a Qt event
    // handler; a DbError ends here as a message and the key counts as handled.
    try {
        if (watched == ebox[0]) return boxKey(0, key);
        if (watched == ebox[1]) return boxKey(1, key);
        if (watched == PicScr) {
            switch (key) {
            case Qt::Key_Up: ebox[1]->setFocus(); return true;
            // Swallowed, since the scroll bar would otherwise step to another slot on this key;
            // Left and Right fall to the default and do step it.
            case Qt::Key_Down: return true;
            case Qt::Key_F1: ClearScreen(); return true;
            case Qt::Key_Escape: close(); return true;
            default: return false;
            }
        }
    } catch (const db::DbError &e) {
        Utility::Alert(QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zv
