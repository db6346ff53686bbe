#pragma once
// The company record ("会社マスター"): the one row of Com (name and address
// printed on slips and invoices, fiscal period, closing and payment days,
// tax notice, rounding, calendar mode, rank rates, tax rate, four bank
// accounts) with the tax-rate change date and the rate after it (UserOP
// rows 725 and 726). A plain binding: the row is shown when the screen
// opens and saving rewrites it. The new tax values apply at once; the
// other company values are read at the next start.

#include "foundation/BinderForm.h"
#include "foundation/BinderLayout.h"
#include "foundation/Session.h"
#include "shell/LogoSetting_frm.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zv {

class TextBox;
class mBureaucrat;
struct ScreenOpening;

class Kaisya_frm : public QWidget, public BinderForm {
    Q_OBJECT
public:
    // The company of the opening session's year. Saved tax values apply at
    // once to `running`, the company values of the menu at work (none:
    // only this window's copy).
    explicit Kaisya_frm(const ScreenOpening &opening, CompanyValues *running = nullptr, QWidget *parent = nullptr);

    bool Register(const QString &aMode) override;
    void Display() override;
    bool deleteRec() override;
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;
    bool checkEntries() override;

    mBureaucrat *binder() const { return binder_; }
    // The boxes and lists by the indices of the design (ebox(30) is the term...).
    QVector<TextBox *> ebox;
    QVector<QComboBox *> cbox;
    TextBox *start = nullptr;  // first accounting month (saved as sTuki), shown only
    TextBox *fin = nullptr;    // the month of the period's last day (shown only)
    QLabel *weekday = nullptr;
    QPushButton *Logo = nullptr;
    BinderLines lines;

private:
    bool checkStart(bool tellUser);
    void deriveFromStart();
    void openLogoPicker();

    Session session_;  // the year it was opened for
    CompanyValues &running_;
    mBureaucrat *binder_;
    QPointer<LogoSetting_frm> logo_;
};

}  // namespace zv
