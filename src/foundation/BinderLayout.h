#pragma once
// Layout helpers every bound form uses: columns of "caption box suffix"
// rows for the fields, and the lines under them (the confirmation box
// "確認", the hint line, the mode label and the command buttons).

#include <QString>
#include <QStringList>
#include <QVector>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace zv {

class TextBox;

// Rows of fields in side-by-side columns.
class FieldColumns {
public:
    explicit FieldColumns(QGridLayout *grid) : grid_(grid) {}
    // Adds a row at the foot of column `column`; returns the caption label.
    QLabel *add(int column, const QString &caption, QWidget *control, const QString &suffix = {});
    // Adds a row of several controls (a date: year, "年", month, "月"...).
    QLabel *addRow(int column, const QString &caption, const QVector<QWidget *> &parts);

private:
    QGridLayout *grid_;
    QVector<int> rows_;
};

struct BinderLines {
    // Makes the lines in `parent`; `withMode` false leaves the mode label out.
    BinderLines(QWidget *parent, const QStringList &buttonCaptions, bool withMode = true);
    QWidget *panel;          // holds them all: put it under the fields
    TextBox *RecField;
    QLabel *message;
    QLabel *mode = nullptr;
    QVector<QPushButton *> Command;
};

// A text box of a given width in characters.
TextBox *makeBox(QWidget *parent, int chars);

}  // namespace zv
