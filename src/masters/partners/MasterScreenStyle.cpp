/*
 * Gives the partner master screens their label colours, fonts and window flags, and works out box
 * widths from item descriptors, without keeping any state.
 */
#include "masters/partners/MasterScreenStyle.h"

#include <QLabel>
#include <QWidget>

namespace zv::masterStyle {

namespace {
void colour(QLabel *label, const char *css) {
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString::fromLatin1(css));
}
}  // namespace

void caption(QLabel *label) { colour(label, "color: white; background: rgb(0,128,0); padding: 1px 4px;"); }

void title(QLabel *label) {
    colour(label, "color: white; background: rgb(0,128,128); padding: 2px 12px;");
    // Changing a copy of the label's own font keeps its family and weight.
    QFont f = label->font();
    f.setPointSizeF(14.25);
    label->setFont(f);
}

void mode(QLabel *label) {
    colour(label, "color: black; background: rgb(255,255,0); padding: 2px 8px;");
    QFont f = label->font();
    f.setPointSizeF(15.75);
    label->setFont(f);
}

void hint(QLabel *label) {
    label->setStyleSheet(QStringLiteral("color: white; background: rgb(192,64,0); padding: 1px 4px;"));
}

void window(QWidget *form, const QString &caption) {
    form->setWindowTitle(caption);
    // This replaces all flags and hides a widget that is already visible, so it belongs before the
    // first showing.
    form->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

int boxWidth(const QString &descriptor) {
    // Skips the item number and underscore: "03_S20" leaves "S20" and gives 20, "01_N######"
    // leaves "N######" and gives 6.
    const QString kindAndSize = descriptor.mid(3);
    return kindAndSize.startsWith('S') ? kindAndSize.mid(1).toInt() : int(kindAndSize.size()) - 1;
}

}  // namespace zv::masterStyle
