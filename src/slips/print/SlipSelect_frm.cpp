/*
 * A small modal window with one list of print styles, worked by keyboard. init fills the list from
 * the settings and must succeed before choose shows the window. Enter and Esc, wherever they
 * arrive, end in cbox_KeyDown, which sets or clears choice_ and closes the window; choose then
 * returns what is left in choice_.
 */
#include "slips/print/SlipSelect_frm.h"

#include "foundation/SysFunc.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

namespace zv {

namespace {

QLabel *colouredLabel(QWidget *parent, const QString &text, const QColor &back, Qt::Alignment align) {
    auto *l = new QLabel(text, parent);
    // A label does not paint its own background by default; without this the white text would
    // stand on the window's colour.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

}  // namespace

SlipSelect_frm::SlipSelect_frm(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SlipSelect_frm"));
    setWindowTitle(QStringLiteral("スタイル選択"));
    resize(TwipsRect(0, 0, 5370, 2010).size());

    Title = colouredLabel(this, QString(), QColor(0x00, 0x80, 0x80), Qt::AlignHCenter);
    Title->setObjectName(QStringLiteral("Title"));
    QFont titleFont(QStringLiteral("ＭＳ Ｐゴシック"));
    titleFont.setPointSize(12);
    Title->setFont(titleFont);
    Title->setGeometry(TwipsRect(330, 165, 4935, 345));

    Label1 = colouredLabel(this, QStringLiteral("スタイル"), QColor(0x00, 0x80, 0x00), Qt::AlignHCenter);
    Label1->setGeometry(TwipsRect(600, 855, 975, 255));

    cbox = new QComboBox(this);
    cbox->setObjectName(QStringLiteral("cbox"));
    cbox->setGeometry(TwipsRect(1710, 825, 3405, 300));
    // The filter sees the keys before the combo box does, which would otherwise handle Enter and
    // Esc in its own way.
    cbox->installEventFilter(this);

    Label2 = colouredLabel(this, QStringLiteral("ESC:戻る Enter:印刷"), QColor(0xC0, 0x40, 0x00), Qt::AlignLeft);
    Label2->setGeometry(TwipsRect(330, 1365, 4935, 255));

    cbox->setFocus();
}

bool SlipSelect_frm::init(const Session &session, const QString &aState) {
    const auto rows = slipprint::StyleRowsOf(aState);
    if (!rows) return false;
    const auto styles = slipprint::ReadStyles(session, aState);
    // Both lookups come before the first change to the window, so a false result leaves title and
    // list as they were.
    if (!styles) return false;
    Title->setText(rows->title);
    cbox->clear();
    for (const slipprint::SlipStyle &s : *styles) cbox->addItem(s.caption, s.value);
    if (cbox->count() > 0) cbox->setCurrentIndex(0);
    return true;
}

void SlipSelect_frm::cbox_KeyDown(int key) {
    if (key == Qt::Key_Escape) {
        choice_.reset();
        // The base class is named on purpose: this class's reject() calls back into cbox_KeyDown
        // and would recurse without end.
        QDialog::reject();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const int value = cbox->currentIndex() < 0 ? 0 : cbox->currentData().toInt();
        const bool invoice = value == slipprint::InvoiceStyleValue;
        // An entry with value 5 gives {5, false}; the "*" entry, stored as -1, gives {-9, true}.
        choice_ = Choice{invoice ? -9 : value, invoice};
        QDialog::accept();
    }
}

std::optional<SlipSelect_frm::Choice> SlipSelect_frm::choose() {
    // Without this, a window shown twice could return the entry of its first showing.
    choice_.reset();
    exec();
    return choice_;
}

bool SlipSelect_frm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == cbox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            cbox_KeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SlipSelect_frm::reject() { cbox_KeyDown(Qt::Key_Escape); }

}  // namespace zv
