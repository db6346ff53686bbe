#pragma once
// The interim invoice screen "請求書印字": month, closing day, a customer
// code range (F6 looks a customer up by class) and the issue date; "印 刷"
// checks the boxes, offers the invoice styles ("請求書選択") where the
// installation keeps them, asks for the printer and prints the running
// period's invoices (InterimRun.h) with a notice per customer, then says
// what it printed. Esc closes it.

#include "billing/invoices/InvoiceInput.h"
#include "foundation/EntryBoxes.h"
#include "foundation/Session.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {
class MenuSession;
struct ScreenOpening;
}

namespace zv::interim {

struct InterimInput;

class SeikyuEveryDay_frm : public QWidget {
    Q_OBJECT
public:
    // The invoices print for the opening's office and year, in the
    // layout its settings name (or the one chosen at printing); the
    // opening's menu has the monthly invoice screen whose dot-printer box
    // is followed.
    explicit SeikyuEveryDay_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    QLabel *Title;
    // 0 month, 1 closing day, 2 first and 3 last customer code, 4 to 6
    // issue year (calendar mode), month and day.
    QLineEdit *ebox[7];
    QLabel *dTorNamae[2];
    QPushButton *Command;  // "印 刷"
    QLabel *message;       // "F6:得意先ヘルプ"

    void Command_Click();
    // The boxes as a run's input; nullopt after a message on bad input.
    std::optional<InterimInput> ReadInput();

    static inline const QString CodeMessage = QStringLiteral("得意先の指定が正しくありません。");
    static inline const QString MonthMessage = invoices::MonthRangeMessage;
    // Told when the invoice style has no interim invoice (only 0 and 2 have).
    static QString LayoutMessage(int layout) {
        return QStringLiteral("請求書の様式 %1 では請求書印字はできません。様式を選び直して下さい。").arg(layout);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusBox(int index);
    EntryBoxes keys_;
    const Session session_;
    MenuSession *menu_;
};

// Whether the menu's monthly invoice screen is open with its dot-printer
// box ticked (a closed screen, or no menu, reads clear; nothing is opened
// to ask).
bool MonthlyDotPrinterBox(MenuSession *menu);

}  // namespace zv::interim
