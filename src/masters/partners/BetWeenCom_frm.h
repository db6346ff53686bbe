#pragma once
// "範囲指定": the range of partner codes an address printing runs over,
// and the number of labels for each address. Three modes: customers
// ("Tor": from から to), suppliers ("Sir": the same) and the delivery
// destinations of one customer ("Nou": customer の from から to). Each
// code typed shows its name beside it; F6 offers the code lookup. Names
// and lookups read the year of the session the dialog is given.
//
//   BetWeenCom_frm range(session_);
//   range.ComInit("Tor");
//   range.exec();
//   if (range.BWC_Flag) print(range.BWC_Value1, range.BWC_Value2, range.BWC_Suu);

#include "foundation/Session.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

class BetWeenCom_frm : public QDialog {
public:
    explicit BetWeenCom_frm(const Session &session, QWidget *parent = nullptr);

    // Prepares the dialog for "Tor", "Sir" or "Nou"; once, before the show.
    void ComInit(const QString &mode);

    // Set when "決定" took valid entries; the values are then the codes
    // (Tor, Sir: from, to, 0; Nou: customer, from, to) and the count.
    bool BWC_Flag = false;
    long BWC_Value1 = 0;
    long BWC_Value2 = 0;
    long BWC_Value3 = 0;
    int BWC_Suu = 0;

    QLineEdit *ebox[3] = {};
    QLabel *eNamae[3] = {};
    QLineEdit *eSuu = nullptr;
    QPushButton *Command0 = nullptr;
    QLabel *Title = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool boxKey(int box, int key);
    void showName(int box);
    void lookupCode(int box);
    void confirm();
    void focusBox(int box);

    Session session_;
    QString mode_;
    int boxCount_ = 2;
    QLabel *label1_ = nullptr;
    QLabel *label3_ = nullptr;
};

}  // namespace zv
