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
#include <array>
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
    // Whether the typed counters may be written over those stored now: a
    // counter another workstation changed since it was shown is kept when
    // it was not retyped here, and refused when it was; a counter set to a
    // number a stored slip already has is asked about first.
    bool countersMayBeWritten(qlonglong office, std::array<qlonglong, 8> &counters);

    Session session_;  // the office and year it was opened for
    mBureaucrat *binder_;
    db::Recordset rs_;
    std::array<qlonglong, 8> shownCounters_{};  // the counters of the office on show, as read
};

}  // namespace zv
