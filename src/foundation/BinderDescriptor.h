#pragma once
// One line of a bound form's field table, and the descriptor text in it.
//
// Descriptor of a text box: two digits of item number (the entry order),
// a separator, the kind letter and its limit:
//   "01_S10"    item 1, text of at most 10 bytes (code page 932)
//   "00_N#0"    item 0, number shown with the mask "#0"
//   "26_N#0.00" item 26, number with two decimals
// Descriptor of a combo box: the item number, and "*" when clearing
// selects its first entry instead of none: "16*", "29".

#include <QString>

class QWidget;

namespace zv {

struct BinderDescriptor {
    int item = -1;
    QChar kind;          // 'S' text, 'N' number, 'C' combo box
    int maxBytes = 0;    // 'S'
    QString numFormat;   // 'N'
    bool clearToFirst = false;  // 'C'

    // Throws std::invalid_argument on a descriptor that cannot be read.
    static BinderDescriptor forTextBox(const QString &descriptor);
    static BinderDescriptor forComboBox(const QString &descriptor);
};

// A field as a form declares it.
struct BinderField {
    enum Flag : unsigned {
        Required = 1,  // saving is refused while it is empty (numbers: 0)
        Reading = 2,   // a reading: typed kana are kept as half-width katakana
    };
    QWidget *control = nullptr;  // a TextBox or a QComboBox
    QString descriptor;
    QString caption;             // the field's name in the binder's messages
    unsigned flags = 0;
};

}  // namespace zv
