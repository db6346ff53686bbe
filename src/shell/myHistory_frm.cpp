/*
 * Shows change notes by topic, and opens an animation window from a press on the picture. The list
 * is filled once, and each change of its index fetches the note at that position. In the animation
 * window Orbits holds the motion: a timer places the circles and then advances the orbits, while
 * the buttons change the radii between steps.
 */
#include "shell/myHistory_frm.h"

#include "shell/ChangeNotes.h"
#include "shell/DispatchRegistry.h"
#include "shell/Orbits.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zv {

namespace {
const bool myHistoryRegistered =
    ScreenRegistry::add(QStringLiteral("myHistory_frm"), [](const ScreenOpening &) { return new myHistory_frm; });
const QString White = QStringLiteral("color: white; background: black; font-size: 12pt;");
}  // namespace

myHistory_frm::myHistory_frm(QWidget *parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("History"));
    Image = new QLabel(QStringLiteral("History"), this);
    Image->setObjectName(QStringLiteral("Image"));
    // A QLabel has no clicked signal, so presses on the picture are caught by the event filter.
    Image->installEventFilter(this);
    cbox = new QComboBox(this);
    cbox->setObjectName(QStringLiteral("cbox"));
    cbox->setStyleSheet(White);
    ebox = new QLabel(this);
    ebox->setObjectName(QStringLiteral("ebox"));
    ebox->setStyleSheet(White + QStringLiteral(" font-family: monospace; border: 1px solid gray;"));
    ebox->setWordWrap(true);
    ebox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image);
    layout->addWidget(cbox);
    layout->addWidget(ebox, 1);
    // Topics go in by their index, so the position chosen in the list is also the index of the
    // note.
    for (int i = 0; i < ChangeNotes::Count; ++i) cbox->addItem(ChangeNotes::topic(i));
    // Carriage returns in a note become line feeds, at which the label breaks its lines.
    const auto show = [this](int index) { ebox->setText(ChangeNotes::note(index).replace(QLatin1Char('\r'), QLatin1Char('\n'))); };
    connect(cbox, &QComboBox::currentIndexChanged, this, show);
    // The first item became current while the list was filled, before the signal was connected, so
    // its note is set by hand.
    show(0);
}

bool myHistory_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Image && event->type() == QEvent::MouseButtonPress) {
        const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        // Masking first lets other modifiers, such as the keypad flag, be present without spoiling
        // the match.
        if ((static_cast<QMouseEvent *>(event)->modifiers() & all) == all) {
            // Made without a parent, this is a window of its own that nothing else owns;
            // WA_DeleteOnClose, set below, frees it when it closes.
            auto *special = new Special_frm;
            special->setAttribute(Qt::WA_DeleteOnClose);
            special->show();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

Special_frm::Special_frm(QWidget *parent) : QWidget(parent), orbits_(std::make_unique<Orbits>()) {
    setWindowTitle(QStringLiteral("/"));
    resize(611, 511);
    const int sizes[3] = {80, 50, 24};
    const char *colours[3] = {"red", "green", "blue"};
    const char *names[3] = {"LargeCircle", "MiddleCircle", "SmallCircle"};
    for (int i = 0; i < 3; ++i) {
        circles_[i] = new QWidget(this);
        circles_[i]->setObjectName(QLatin1String(names[i]));
        circles_[i]->resize(sizes[i], sizes[i]);
        // A corner radius of half the side turns the square into a circle: side 80 gets radius 40.
        circles_[i]->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                       .arg(QLatin1String(colours[i]))
                                       .arg(sizes[i] / 2));
    }
    const char *captions[6] = {"LR--", "LR++", "MR--", "MR++", "SR--", "SR++"};
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("Command%1").arg(i));
        // The first button starts at 611 - 360 - 10 = 241 and the sixth at 541, ending at 597
        // within the width of 611.
        b->setGeometry(width() - 6 * 60 + i * 60 - 10, height() - 40, 56, 30);
        // Two buttons serve each circle: i / 2 picks it and an odd i enlarges it, so button 3,
        // "MR++", adds 100 to circle 1.
        connect(b, &QPushButton::clicked, this,
                [this, i] { orbits_->changeRadius(Orbits::Circle(i / 2), i % 2 ? 100 : -100); });
    }
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &Special_frm::Action);
    timer->start(15);
}

Special_frm::~Special_frm() = default;

// The centre is worked out on each step, so the orbits follow a resized window. In a window of 611
// by 511 it is 305, 255; an offset of 1500, 750 twips becomes 100, 50 pixels and leads to 405,
// 205. move() sets the top left corner, so half the circle's size comes off: the large one goes to
// 365, 165.
void Special_frm::Action() {
    // Twips to pixels at 15 twips a pixel; the vertical axis points up.
    const QPoint centre(width() / 2, height() / 2);
    for (int i = 0; i < 3; ++i) {
        const QPoint at = orbits_->offset(Orbits::Circle(i)) / 15;
        circles_[i]->move(centre + QPoint(at.x(), -at.y()) - QPoint(circles_[i]->width() / 2, circles_[i]->height() / 2));
    }
    // Stepping after placing lets the first tick show the starting positions.
    orbits_->step();
}

}  // namespace zv
