#include "foundation/BinderLayout.h"

#include "foundation/TextBox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zv {

QLabel *FieldColumns::add(int column, const QString &caption, QWidget *control, const QString &suffix) {
    QVector<QWidget *> parts{control};
    if (!suffix.isEmpty()) parts << new QLabel(suffix, control->parentWidget());
    return addRow(column, caption, parts);
}

QLabel *FieldColumns::addRow(int column, const QString &caption, const QVector<QWidget *> &parts) {
    if (rows_.size() <= column) rows_.resize(column + 1);
    const int row = rows_[column]++;
    auto *label = new QLabel(caption, parts.first()->parentWidget());
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : parts) line->addWidget(w);
    line->addStretch();
    grid_->addWidget(label, row, column * 2);
    grid_->addLayout(line, row, column * 2 + 1);
    return label;
}

BinderLines::BinderLines(QWidget *parent, const QStringList &buttonCaptions, bool withMode) {
    panel = new QWidget(parent);
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    auto *confirm = new QHBoxLayout;
    confirm->addWidget(new QLabel(QStringLiteral("確認"), panel));
    RecField = makeBox(panel, 4);
    confirm->addWidget(RecField);
    if (withMode) {
        mode = new QLabel(QStringLiteral("参照"), panel);
        mode->setFrameShape(QFrame::Box);
        mode->setAlignment(Qt::AlignCenter);
        mode->setMinimumWidth(QFontMetrics(mode->font()).horizontalAdvance(QStringLiteral("新規新規")));
        confirm->addWidget(mode);
    }
    confirm->addStretch();
    box->addLayout(confirm);
    message = new QLabel(panel);
    message->setFrameShape(QFrame::Panel);
    message->setMinimumHeight(QFontMetrics(message->font()).height() + 6);
    box->addWidget(message);
    auto *buttons = new QHBoxLayout;
    for (const QString &caption : buttonCaptions) {
        auto *b = new QPushButton(caption, panel);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(b->sizeHint().width());  // never narrower than its caption
        buttons->addWidget(b);
        Command << b;
    }
    box->addLayout(buttons);
}

TextBox *makeBox(QWidget *parent, int chars) {
    auto *box = new TextBox(parent);
    box->setFixedWidth(QFontMetrics(box->font()).horizontalAdvance(QString(chars, QChar('0'))) + 12);
    return box;
}

}  // namespace zv
