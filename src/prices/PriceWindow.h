#pragma once
// What the price screens share: a window whose controls follow the
// user's resizing once it has been shown, the coloured heading labels and
// the read-only list grids (font 9, rows 240 twips, widths in twips, all
// times the screen scale). A price screen keeps the session it was
// opened with and works on that year and office while it is open.

#include "foundation/ListGrid.h"
#include "foundation/Session.h"
#include "platform/Currency.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class QLabel;

namespace zv::prices {

class PriceWindow : public QWidget {
    Q_OBJECT
public:
    explicit PriceWindow(const Session &session, QWidget *parent = nullptr);

protected:
    Session session_;

    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Currency lastWidth_, lastHeight_;
    bool activated_ = false;
};

enum class LabelStyle { Title, Caption };
// A framed, centred label: white on teal (a screen's title) or on green.
QLabel *styledLabel(QWidget *parent, const QString &text, const QRect &twips, LabelStyle style = LabelStyle::Caption);

}  // namespace zv::prices
