#pragma once
// What the customer price table and the rank price table share: the
// customer class and customer boxes, the button "表　　示" that builds
// the list, the read-only grid over the list's rows and the button
// "エクセル作成" that saves what the grid shows. Another choice empties
// the grid: its rows are never shown or saved under a customer they are
// not of. The keys: Enter moves on from box to box and to
// the button, Up goes back; in the grid Left and Right do nothing and Up
// goes to the button; Esc closes the screen anywhere.

#include "foundation/ListModel.h"
#include "prices/PriceWindow.h"

#include <QVector>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace zv::prices {

class CustomerTable : public PriceWindow {
    Q_OBJECT
public:
    QLabel *Title = nullptr;
    QVector<QLabel *> Label;
    QVector<QComboBox *> cbox;
    QPushButton *Action = nullptr;
    QTableView *List = nullptr;
    QPushButton *DoExcel = nullptr;

    // The list again from the choices.
    virtual void build() = 0;
    // Saves the shown rows as a book; nothing for an empty list.
    void exportShown();

protected:
    // `title` heads the screen; the grid shows `table`'s rows (a model of
    // the screen), the export takes `exportedColumns` of them;
    // `clearTable` empties the table.
    CustomerTable(const Session &session, const QString &title, ListModel *table, const QVector<int> &exportedColumns,
                  std::function<void()> clearTable);
    // Adds a labelled combo box to the row of choices.
    QComboBox *addChoice(const QString &caption, int left, int top, int width);
    // The rows the table model was given are shown: the grid takes the focus.
    void rowsShown();
    // Lays out the grid and the export button from that height down.
    void placeGrid(int top, int width, int height);
    // A choice box left (Enter, Down or the focus gone): another
    // customer class than the one the customer box holds refills it.
    virtual void choiceLeft(int box);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool boxKey(int box, int key);
    ListModel *table_;
    QVector<int> exportedColumns_;
    std::function<void()> clearTable_;
};

}  // namespace zv::prices
