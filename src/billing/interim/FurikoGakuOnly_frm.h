#pragma once
// The amount-only transfer request "振込依頼書発行": an amount (shown with
// separators once the box is left), the number of copies, a user ID and
// a note; "発 行" asks for the printer and prints one request per copy,
// each a job of its own (the ID line only for a single copy). An amount
// wider than the form's eight characters is refused. Esc closes it.

#include "foundation/EntryBoxes.h"
#include "foundation/Session.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {
struct ScreenOpening;
}

namespace zv::interim {

class FurikoGakuOnly_frm : public QWidget {
    Q_OBJECT
public:
    // The screen works for the opening's office and year.
    explicit FurikoGakuOnly_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    QLabel *Title;
    QLineEdit *ebox[4];  // 0 amount, 1 copies, 2 user ID, 3 note
    QPushButton *Command;

    void ebox_LostFocus(int index);
    void Command_Click();
    // The amount of the box as the form prints it ("   15000"); nullopt
    // (after a message) when it is no whole number or does not fit.
    std::optional<QString> AmountText();
    // The copies asked for; nullopt (after a message) when the box holds
    // no whole number.
    std::optional<int> Copies();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EntryBoxes keys_;
    const Session session_;
};

}  // namespace zv::interim
