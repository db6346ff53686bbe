#pragma once
// A page of label rows over a table model: how the windows that list
// their rows as lines of labels with a scroll bar beside them (the
// ledger, the balance lists, the item and product totals, the lookup
// windows) show a long list. The window lays its labels out as it is
// drawn and hands them over line by line; the page shows the model's rows
// in them from a position: label line l, column c shows row position + l,
// column c, and the lines past the model's last row stay blank. Texts are
// asked of the model for the lines shown only, so a list of any length
// costs one page of texts.
//
//   page = new LabelPage(lines, this);
//   page->setScrollBar(Bar);          // moves the page; its range follows the model
//   page->setModel(model);            // shown from its first row on every reset
//   page->setKeys(Bar);               // the arrow and page keys move the marked row, Return chooses it

#include <QObject>
#include <QVector>

class QAbstractItemModel;
class QLabel;
class QScrollBar;

namespace zv {

class LabelPage : public QObject {
    Q_OBJECT
public:
    // `lines`: the labels of each line, one a model column, left to right.
    LabelPage(QVector<QVector<QLabel *>> lines, QObject *parent);

    // The model shown; its reset shows it again from its first row.
    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return model_; }
    // A scroll bar that moves the page: its value is the position, its
    // range runs to the last full page (0 while every row fits). Its
    // window answers its keys from any control, as a list grid's does
    // (Utility::AnswerKeysLeftByControls).
    void setScrollBar(QScrollBar *bar);
    // A column whose text stands only where its value (the model's edit
    // role) differs from the line above, as a ledger writes each date once
    // on a screen; the first line always shows it.
    void showChangesOnly(int column);

    // Shows the rows from `position` on (the scroll bar follows).
    void showFrom(int position);
    // Shows the rows again from where the page stands.
    void refresh() { showFrom(position_); }
    int position() const { return position_; }
    int lineCount() const { return int(lines_.size()); }
    // The model row label line `line` shows; -1 for a blank line.
    int rowOfLine(int line) const;
    QLabel *label(int line, int column) const { return lines_[line][column]; }

    // The keys of the list for an operator without a mouse arrive at
    // `keys` (the list's scroll bar): Up and Down move the marked row a
    // line, PageUp and PageDown a page, Home and End to the first and the
    // last row (the page follows it); Return and Enter choose it
    // (rowChosen), as a double click on its line does. The marked row is
    // the first after every reset; -1 while the list is empty.
    void setKeys(QWidget *keys);
    QWidget *keys() const { return keys_; }
    int markedRow() const { return rowTotal() > 0 ? marked_ : -1; }

signals:
    // A label of a line showing a row was double-clicked.
    void doubleClicked(int line, int column);
    // The marked row was chosen by Return.
    void rowChosen(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void modelReset();
    int rowTotal() const;
    bool keyOnList(int key);
    void showMark();

    QVector<QVector<QLabel *>> lines_;
    QAbstractItemModel *model_ = nullptr;
    QScrollBar *bar_ = nullptr;
    int changesOnly_ = -1;
    int position_ = 0;
    QWidget *keys_ = nullptr;
    int marked_ = 0;
};

}  // namespace zv
