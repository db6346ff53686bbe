#pragma once
// The sales offices ("営業所"): code, reading, name, short name, address and
// the eight slip counters of each office, the rows of Eig. Code-keyed on
// the binder: typing a code shows the office or starts a new one. This is
// the one screen where a counter may be set to any value, lower ones too;
// a counter box left empty (or 0) stores 1, the first number.

#include "foundation/BinderForm.h"
#include "foundation/BinderLayout.h"
#include "foundation/Session.h"
#include "platform/db/Recordset.h"

#include <QVector>
#include <QWidget>

namespace zv {

class TextBox;
class mBureaucrat;
struct ScreenOpening;

class Eigyo_frm : public QWidget, public BinderForm {
    Q_OBJECT
public:
    explicit Eigyo_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    bool Register(const QString &aMode) override;
    void Display() override;
    bool deleteRec() override;
    db::Recordset *myrs() override { return &rs_; }
    bool itemLeaving(int item) override;

    mBureaucrat *binder() const { return binder_; }
    QVector<TextBox *> ebox;
    BinderLines lines;

private:
    Session session_;  // the office and year it was opened for
    mBureaucrat *binder_;
    db::Recordset rs_;
};

}  // namespace zv
