#pragma once
// The customer and supplier screen ("取引先"). Made for the kind "Tor"
// (customers) or any other (suppliers) and kept on that kind. The binder
// runs the 41 items in number order, customers 0 to 26, suppliers 0 to 17
// and 27 to 40; the other kind's items are hidden. The screen adds the
// combo lists, the lookups on F6, the name labels beside the bank, billing
// and payee codes, the postal-code completion, the fixed closing day of a
// customer and the required entries (class, customer's closing day) that
// every save path tests. Saving and deleting follow PartnerRecords.

#include "foundation/BinderForm.h"
#include "foundation/BinderLayout.h"
#include "foundation/Session.h"
#include "masters/partners/PartnerRecords.h"
#include "platform/db/Recordset.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zv {

struct ScreenOpening;

class TextBox;
class mBureaucrat;

class Deal_frm : public QWidget, public BinderForm {
    Q_OBJECT
public:
    static constexpr int Items = 41;

    // Customers for the kind "Tor", suppliers for any other.
    explicit Deal_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    bool Register(const QString &aMode) override;
    QString renumberedMessage(long code) const override;
    void Display() override;
    bool deleteRec() override;
    void clearDisplay() override;
    db::Recordset *myrs() override { return &rs_; }
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;
    bool checkEntries() override;


    bool isCustomer() const { return records_.isCustomer(); }
    mBureaucrat *binder() const { return binder_; }
    // The control and the caption label of an item (the label is null for
    // the other kind's items).
    QWidget *control(int item) const;
    QLabel *caption(int item) const { return captions_[item]; }

    QVector<TextBox *> ebox;    // 0 to 23
    QVector<QComboBox *> cbox;  // 0 to 16
    QLabel *title = nullptr;
    QLabel *mode = nullptr;
    QLabel *sBank = nullptr;  // the company account of 振込先銀行コード
    QLabel *sTor = nullptr;   // the billing customer's short name
    QLabel *sSir = nullptr;   // the payee's short name
    BinderLines lines;        // RecField, message
    // メニューに戻る(Esc), 画面クリア(F1), 保存(F10), 削除(F2), 一覧(F6)
    QVector<QPushButton *> Command;

protected:
    // The first showing tells the operator when no partner class of the
    // screen's kind exists yet, and where to register one, and leaves the
    // focus in 分類コード.
    void showEvent(QShowEvent *event) override;

private:
    void CheckTbnSbn();
    QString fieldOf(int item) const;
    int itemOfField(const QString &field) const;
    bool itemOfKind(int item) const;
    Entries entries() const;
    void refreshNameLabel(int item);
    void keepFixedClosingDay();
    bool pickPartner(int item);
    bool pickIntoCombo(int item);

    Session session_;
    QString dealKind_;
    PartnerRecords records_;
    mBureaucrat *binder_ = nullptr;
    db::Recordset rs_;
    QVector<QLabel *> captions_;
    bool classesChecked_ = false;
};

}  // namespace zv
