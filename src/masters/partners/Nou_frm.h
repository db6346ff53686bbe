#pragma once
// The delivery destinations screen ("納入先マスター"). A destination is
// keyed by the customer and its own number, so the screen finds them
// itself and the binder runs only the entry: customer code, destination
// code (Enter on an empty one offers the customer's next number; a number
// on file shows that destination, any other starts a new one), the texts
// and choices, and the billing choice, which a stored destination keeps
// as it was chosen when it was made.

#include "foundation/BinderForm.h"
#include "foundation/BinderLayout.h"
#include "foundation/Session.h"
#include "masters/partners/DeliveryRecords.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zv {

struct ScreenOpening;

class TextBox;
class mBureaucrat;

class Nou_frm : public QWidget, public BinderForm {
    Q_OBJECT
public:
    static constexpr int Items = 16;

    explicit Nou_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    bool Register(const QString &aMode) override;
    bool deleteRec() override;
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;

    // Fills the screen with the stored destination.
    void ShowRecord(qint64 torCode, qint64 code);

    mBureaucrat *binder() const { return binder_; }
    QWidget *control(int item) const;

    QVector<TextBox *> ebox;    // 0 to 11
    QVector<QComboBox *> cbox;  // 0 to 3
    QVector<QLabel *> Label;    // 0 the title, then the caption of each item
    QLabel *TorLabel = nullptr;  // the customer's name
    QLabel *mode = nullptr;
    BinderLines lines;           // RecField, message
    // メニューに戻る(Esc), 画面ｸﾘｱ(F1), 保存(F10), 削除(F2), 一覧(F6)
    QVector<QPushButton *> Command;

private:
    qint64 torCode() const;
    qint64 code() const;
    bool showsStored() const;
    bool destinationEntered();
    void prepareNew(qint64 code);
    // The work typed kept: the customer and destination it was typed for
    // stand in their boxes again.
    void keepWork();
    bool pickCustomer();

    Session session_;
    DeliveryRecords records_;
    mBureaucrat *binder_ = nullptr;
    qint64 lastCode_ = 0;        // the destination looked up last
    qint64 workTor_ = 0, workCode_ = 0;  // the destination whose work the screen holds (0: none)
    qint64 lookedUpTor_ = 0;     // the customer whose destinations the screen works on
    bool shown_ = false;         // a stored destination is on show
    qint64 shownTor_ = 0, shownCode_ = 0;
};

}  // namespace zv
