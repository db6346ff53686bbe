#pragma once
// "範囲指定": the range of partner codes an address printing runs over,
// and the number of labels for each address. Three modes: customers
// ("Tor": from から to), suppliers ("Sir": the same) and the delivery
// destinations of one customer ("Nou": customer の from から to). Each
// code typed shows its name beside it; F6 offers the code lookup. Names
// and lookups read the year of the session the dialog is given.
//
//   if (const auto range = BetWeenCom_frm::ask(session_, QStringLiteral("Tor"), this))
//       print(range->customer, range->from, range->to, range->labels);

#include "foundation/Session.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

// What "決定" took: the range of codes (for "Nou" the delivery places of
// `customer`, else 0) and the number of labels for each address.
struct AddressRange {
    long customer = 0;
    long from = 0;
    long to = 0;
    int labels = 1;
};

class BetWeenCom_frm : public QDialog {
public:
    // The dialog for "Tor", "Sir" or "Nou".
    BetWeenCom_frm(const Session &session, const QString &mode, QWidget *parent = nullptr);

    // Shows the dialog over `parent` until it is closed; the range when
    // "決定" took valid entries, none when it was left.
    static std::optional<AddressRange> ask(const Session &session, const QString &mode, QWidget *parent);
    // What the dialog took; none until "決定" takes valid entries.
    const std::optional<AddressRange> &chosen() const { return chosen_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ComInit(const QString &mode);
    bool boxKey(int box, int key);
    void showName(int box);
    void lookupCode(int box);
    void confirm();
    void focusBox(int box);

    Session session_;
    QString mode_;
    int boxCount_ = 2;
    std::optional<AddressRange> chosen_;
    QLineEdit *ebox[3] = {};
    QLabel *eNamae[3] = {};
    QLineEdit *eSuu = nullptr;
    QPushButton *Command0 = nullptr;
    QLabel *Title = nullptr;
    QLabel *label1_ = nullptr;
    QLabel *label3_ = nullptr;
};

}  // namespace zv
