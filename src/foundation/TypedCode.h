#pragma once
// A code typed into a list box (a combo box whose entries carry their
// codes as item data): the digits of the numeric keypad and those of the
// row above the letters alike, shown on the box as they are typed, so a
// keyboard without a keypad chooses by code too. The box's owner applies
// the code (the binder on Enter and on the keys that act on the entries).

#include <QPointer>
#include <QString>
#include <Qt>

class QComboBox;
class QLabel;

namespace zv {

class TypedCode {
public:
    // A key in `box`: a digit (keypad or digit row) is added to the code
    // and Backspace takes the last one back; both are shown on the box.
    // True when the key was taken.
    bool take(QComboBox *box, int key, Qt::KeyboardModifiers modifiers);
    bool isEmpty() const { return digits_.isEmpty(); }
    long code() const { return digits_.toLong(); }
    // Forgets the digits and takes the display off the box.
    void clear();

    // Whether the digits typed stand on `box`.
    bool isOn(const QComboBox *box) const;

    // What the operator is told when no entry carries `code`: `caption`
    // names the box as the messages do ("「得意先」"), and where rows of
    // the list's `master` table are registered follows on a line of its
    // own (MasterPlaces).
    static QString unknownCodeMessage(const QString &caption, long code, const QString &master);

private:
    void show(QComboBox *box);

    QString digits_;
    QPointer<QLabel> display_;
};

}  // namespace zv
