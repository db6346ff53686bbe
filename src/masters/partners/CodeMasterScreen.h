#pragma once
// The one screen shape of the code-keyed masters: a column of boxes, one
// per field of the kind (CodeMasterKinds), under the title and the mode
// label, with the confirmation box, the hint line and the buttons below.
// The binder runs the keyboard dialogue: typing a code shows the row or
// starts a new one, Enter in an empty code box offers the next free code,
// F6 there opens the lookup of the kind's table. ms_frm, Tak_frm and
// Tan_frm are this screen for their kinds.
//
// A save never overwrites a row the screen did not show: a new row whose
// code another workstation took meanwhile is stored under the next free
// code, and the screen tells which.

#include "foundation/BinderForm.h"
#include "foundation/BinderLayout.h"
#include "masters/partners/CodeMasterKinds.h"
#include "platform/db/Recordset.h"

#include <QVector>
#include "foundation/Session.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace zv {

class TextBox;
class mBureaucrat;

class CodeMasterScreen : public QWidget, public BinderForm {
    Q_OBJECT
public:
    // The kind must outlive the screen (the kinds of codeMasterKinds() do).
    // The screen works on the session's year while it is open.
    CodeMasterScreen(const Session &session, const CodeMasterKind &kind, QWidget *parent = nullptr);

    bool Register(const QString &aMode) override;
    QString renumberedMessage(long code) const override;
    void Display() override;
    bool deleteRec() override;
    db::Recordset *myrs() override { return &rs_; }
    bool itemLeaving(int item) override;

    const CodeMasterKind &kind() const { return kind_; }
    mBureaucrat *binder() const { return binder_; }

    QVector<TextBox *> ebox;   // one per item, in entry order
    QVector<QLabel *> label1;  // 0 the title, then the caption of each item
    QLabel *mode = nullptr;
    BinderLines lines;         // RecField, message
    // メニューに戻る(Esc), 画面ｸﾘｱ(F1), 保存(F10), 削除(F2), 一覧(F6)
    QVector<QPushButton *> Command;

private:
    int itemOf(const QString &field) const;

    Session session_;
    const CodeMasterKind &kind_;
    CodeMasterRecords records_;
    mBureaucrat *binder_ = nullptr;
    db::Recordset rs_;
};

}  // namespace zv
