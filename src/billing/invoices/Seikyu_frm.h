#pragma once
// The invoice screen "請求書発行": month, closing day, a customer code
// range (F6 looks a customer up by class) and the issue date; 請求書発行
// runs the monthly invoices of that day, 領収書発行 prints receipts. Both
// check the boxes, ask for the printer, show their progress (n / N) with
// the buttons disabled and end saying what they printed. Esc closes it.
//
// Under layout 9 the menu opens it as SeikyuNS_frm: month, closing day
// and customer codes only, and its button "発 行" prints each customer's
// summary invoice and detail statement under one invoice number.

#include "billing/invoices/InvoiceForms.h"
#include "foundation/EntryBoxes.h"
#include "foundation/Session.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {
struct ScreenOpening;
}

namespace zv::invoices {

class Seikyu_frm : public QWidget {
    Q_OBJECT
public:
    // The screen works for the opening's office and year, in the layout
    // its settings name.
    explicit Seikyu_frm(const ScreenOpening &opening, QWidget *parent = nullptr, bool variant = false);

    QLabel *Title;
    QCheckBox *chkPrt;        // "ﾄﾞｯﾄﾌﾟﾘﾝﾀｰ"
    QCheckBox *chkMeisai;     // "明細書を印刷する" (layout 5)
    QCheckBox *ChkRodena[2];  // "鏡を印刷する", "明細を印刷する" (layout 16)
    // 0 month, 1 closing day, 2 first and 3 last customer code, 4 to 6
    // issue year (calendar mode), month and day.
    QLineEdit *ebox[7];
    QLabel *dTorNamae[2];
    QPushButton *Command;     // "請求書発行"
    QPushButton *cmdRyosyu;   // "領収書発行"
    QLabel *message;          // "F6:得意先ヘルプ", the progress while a run lasts

    void Command_Click();
    void cmdRyosyu_Click();
    // Enter in box `index`: the next box (the button after the last),
    // the last code taken from the first, the customer's name shown.
    void ebox_Enter(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Boxes {
        int month = 0;
        int closingDay = 0;
        std::optional<long> firstCode;
        std::optional<long> lastCode;
        QDate issueDate;
    };
    std::optional<Boxes> readBoxes(int layout);
    PublishChoice choiceFor(int layout) const;
    std::optional<int> chooseLayout();
    bool ledgerPosted(const Boxes &boxes);
    void showName(int index);
    void focusBox(int index);
    void setBusy(bool busy);
    void showProgress(int done, int total);
    void becomeVariant();

    const Session session_;
    const bool variant_;
    QList<QWidget *> issueDateWidgets_;
    EntryBoxes keys_;
};

}  // namespace zv::invoices
