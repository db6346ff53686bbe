/*
 * Gives the price screens their window frame, scaling and coloured labels. Each activation in the
 * normal state notes the window's size, and a later resize passes that size on as the one the
 * controls were laid out for.
 */
#include "prices/PriceWindow.h"

#include "foundation/Fonts.h"
#include "foundation/SysFunc.h"

#include <QEvent>
#include <QLabel>

namespace zv::prices {

PriceWindow::PriceWindow(const Session &session, QWidget *parent) : QWidget(parent), session_(session) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
}

void PriceWindow::changeEvent(QEvent *event) {
    // Sizes of a minimised or maximised window are not noted, since they would be a wrong starting
    // point for scaling.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized() && !isMaximized()) {
        activated_ = true;
        lastWidth_ = Currency(width());
        lastHeight_ = Currency(height());
    }
    QWidget::changeEvent(event);
}

void PriceWindow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Resizes before the first activation, such as the one in a screen's constructor, must not
    // scale controls that are still being placed.
    if (!activated_ || isMinimized()) return;
    try {
        SysFunc::ResizeControls(this, lastWidth_, lastHeight_);
    } catch (...) {
        // A failed rescale leaves the controls as they were.
    }
}

QLabel *styledLabel(QWidget *parent, const QString &text, const QRect &twips, LabelStyle style) {
    auto *l = new QLabel(text, parent);
    const bool title = style == LabelStyle::Title;
    l->setFont(Fonts::PGothic(title ? 15.75 : 10));
    l->setStyleSheet(title ? QStringLiteral("color: white; background: teal; border: 1px solid black;")
                           : QStringLiteral("color: white; background: green; border: 1px solid black;"));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(twips);
    return l;
}

}  // namespace zv::prices
