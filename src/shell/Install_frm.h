#pragma once
// The first-run set-up ("インストール", heading "初期設定"). A fresh data
// folder holds the two empty databases; the operator types the company's
// main data once, and Enter on the confirmation box writes the company row
// and the first office, makes the year folder of the first fiscal year,
// writes the path files and moves both databases into the year folder.
// pFlg tells the start-up whether that was done: -1 done, 0 left (Esc).
// Bound to the binder as a plain binding; the function keys do nothing.

#include "foundation/BinderForm.h"
#include "foundation/BinderLayout.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QLabel;

namespace zv {

class TextBox;
class mBureaucrat;
struct Settings;

class Install_frm : public QDialog, public BinderForm {
    Q_OBJECT
public:
    // The set-up shows at the standard scale: the session's scale goes back
    // to 1 (its settings are read once the set-up is done).
    explicit Install_frm(Settings &settings, QWidget *parent = nullptr);

    // -1 when the set-up was completed, 0 when it was left.
    int pFlg = 0;

    // The boxes and lists by the indices of the design: ebox(8) and ebox(9)
    // the first and last day of the period, ebox(10) the closing day,
    // ebox(17) the tax rate in force today, ebox(30) the term. The rank rates and bank
    // accounts of the design are hidden: the company screen keeps them.
    QVector<TextBox *> ebox;
    QVector<QComboBox *> cbox;
    TextBox *start = nullptr;  // the first fiscal month
    TextBox *fin = nullptr;    // the last fiscal month
    BinderLines lines;
    mBureaucrat *binder() const { return binder_; }

    bool Register(const QString &aMode) override;
    bool checkEntries() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    bool itemLeaving(int item) override;

private:
    bool ValidateSetup();
    bool WriteCompanySetup();
    QString passwordNotice() const;

    mBureaucrat *binder_;
    bool rateAfterChange_ = true;  // the rate box holds the rate after the change date
};

}  // namespace zv
