/*
 * Builds the windows shown at start-up without any layout: labels are placed by hand, in twips.
 * The standard window is complete when its constructor returns. The picture window starts with an
 * empty label and takes its size from LoadPicture, so that call has to come before there is a
 * picture to show.
 */
#include "shell/Opening_frm.h"

#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"
#include "platform/db/DbError.h"

#include <QLabel>
#include <QPixmap>

namespace zv {

// The three labels share the window's full width of 6210 twips, so centring their text centres it
// in the window. The rows are spaced by hand: the name ends at 1500 + 1200 = 2700 and the subtitle
// starts at 2900.
Opening_frm::Opening_frm(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Welcome"));
    resize(Twips(6210), Twips(5820));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto *name = new QLabel(QStringLiteral("Zorvek"), this);
    name->setObjectName(QStringLiteral("ProductName"));
    QFont big = Fonts::PGothic(36);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    Utility::SetTextColour(name, QColor(0, 64, 128));
    name->setGeometry(TwipsRect(0, 1500, 6210, 1200));
    auto *subtitle = new QLabel(QStringLiteral("販売管理システム"), this);
    subtitle->setObjectName(QStringLiteral("Subtitle"));
    subtitle->setFont(Fonts::PGothic(16));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setGeometry(TwipsRect(0, 2900, 6210, 600));
    auto *starting = new QLabel(QStringLiteral("起動しています…"), this);
    starting->setObjectName(QStringLiteral("Starting"));
    starting->setFont(Fonts::PGothic(10));
    starting->setAlignment(Qt::AlignCenter);
    starting->setGeometry(TwipsRect(0, 4800, 6210, 400));
}

OpeningProxy_frm::OpeningProxy_frm(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Welcome"));
    OpeningImage = new QLabel(this);
    OpeningImage->setObjectName(QStringLiteral("OpeningImage"));
    OpeningImage->move(0, 0);
}

void OpeningProxy_frm::LoadPicture(const QString &file) {
    QPixmap picture;
    // A failed load throws before the label or the window is touched, so an earlier picture and
    // size stay.
    if (!picture.load(file))
        throw db::DbError(481, QStringLiteral("ピクチャが不正です。(%1)").arg(file), QStringLiteral("Zorvek"));
    OpeningImage->setPixmap(picture);
    OpeningImage->resize(picture.size());
    resize(picture.width(), picture.height() + Twips(400));
}

}  // namespace zv
