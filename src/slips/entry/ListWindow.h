#pragma once
// The modal list windows of the slip screen's pickers: a read-only grid
// whose rows are chosen with Enter (Esc, or closing the window, chooses
// none); Left and Right do nothing, Up and Down move between rows. What a
// row stands for is kept in the model (Qt::UserRole of its first cell),
// not in hidden columns.

#include "foundation/Session.h"

#include <QDialog>
#include <QVariant>

class QLabel;
class QTableWidget;

namespace zv::slips {

class ListWindow : public QDialog {
    Q_OBJECT
public:
    QTableWidget *List;

    // The value of the row chosen with Enter; invalid after Esc or with no row.
    QVariant chosen() const { return chosen_; }

protected:
    // A window of `width` x `height` twips with its grid at the place given,
    // drawn at the screen scale of `settings`.
    ListWindow(const QString &title, int width, int height, const Settings &settings, QWidget *parent);
    void placeGrid(const QStringList &headings, const QVector<int> &widths, int x, int y, int w, int h);
    // The rows, each with the value it stands for.
    void fillRows(const QVector<QStringList> &rows, const QVariantList &values, const QVector<int> &rightAligned);
    // A caption white on a coloured ground, or a white box.
    QLabel *heading(const QString &text, int x, int y, int w, int h, const QString &background);
    QLabel *valueBox(const QString &text, int x, int y, int w, int h);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A figure is never cut: a right-aligned column too narrow for one of
    // its texts is widened, and the grid and the window with it.
    void widenFigureColumns(const QVector<QStringList> &rows, const QVector<int> &figures);

    QVariant chosen_;
    Currency screenScale_;
};

}  // namespace zv::slips
