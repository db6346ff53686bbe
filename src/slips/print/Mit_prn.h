#pragma once
// The quotation window "御見積書" of one estimate slip, opened modeless
// by the slip screen after an estimate was saved with F9:
//
//   auto *w = new Mit_prn(session, parent);
//   w->pDno = dno;
//   w->init();
//   w->show();
//
// Reference number, date and addressee come from the estimate; the five
// free texts (greeting, payment terms, company name, address and
// telephone, notes) are kept in zMit between uses. "発行" stores the texts,
// then asks the printer and prints the quotation; the window stays open
// for another issue. Tab moves between the boxes, and so does Enter in the
// boxes of one line (in a text of several lines it starts a new line);
// Esc closes, after a question when a text was typed and not yet stored.

#include "slips/print/Quotation.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zv {

class Mit_prn : public QWidget {
    Q_OBJECT
public:
    // The estimate is one of the session's office.
    explicit Mit_prn(const Session &session, QWidget *parent = nullptr);

    long pDno = 0;  // the estimate, in the current office

    QLineEdit *Text[3];         // 照会番号, 日付, 宛先
    QPlainTextEdit *Notes[5];   // 挨拶文, 支払条件, 会社名, 住所＆電話番号, 御案内
    QPushButton *Command;       // "発行"
    QLabel *message;            // the hint line

    // Fills the boxes for pDno.
    void init();
    // "発行": stores the texts, then prints. The texts stay on screen
    // whatever happens.
    void Command_Click();

    slipprint::QuotationTexts texts() const;
    slipprint::QuotationSheet sheet() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Texts typed and not yet stored by "発行" are dropped only when the
    // operator agrees.
    void closeEvent(QCloseEvent *event) override;

private:
    Session session_;
    slipprint::QuotationTexts kept_{};  // the texts as stored (or as read)
    bool SaveQuotationTexts();
    void PrintQuotation();
};

}  // namespace zv
