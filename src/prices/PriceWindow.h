#pragma once
// What the price screens share: a window whose controls follow the
// user's resizing once it has been shown, the coloured heading labels and
// the read-only list grids (font 9, rows 240 twips, widths in twips, all
// times the screen scale).

#include "platform/Currency.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace zv::prices {

class PriceWindow : public QWidget {
    Q_OBJECT
public:
    explicit PriceWindow(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Currency lastWidth_, lastHeight_;
    bool activated_ = false;
};

enum class LabelStyle { Title, Caption };
// A framed, centred label: white on teal (a screen's title) or on green.
QLabel *styledLabel(QWidget *parent, const QString &text, const QRect &twips, LabelStyle style = LabelStyle::Caption);

// A read-only grid with its headings and column widths (twips; a width of
// 1 hides the column but keeps its cells).
QTableWidget *makeListGrid(QWidget *parent, const QStringList &headings, const QVector<int> &widths);
// Replaces the grid's rows at once, the columns listed right-aligned;
// the first cell becomes current.
void fillListGrid(QTableWidget *grid, const QVector<QStringList> &rows, const QVector<int> &rightAligned = {});

}  // namespace zv::prices
