#pragma once
// The settings editor ("System Function"), opened by the hidden press on
// the menu: one row of the settings table at a time, a code and its
// contents, with the extra text of rows 401 and 403 (one line) and 404
// (several lines), and a scroll bar over the rows in code order. Enter in
// the code box looks the row up ("参照" or "新規"); Enter on the
// confirmation box or F10 saves (a code typed over the one looked up is
// looked up first, as by Enter); F2 deletes the row on show only; F1
// clears; Esc closes. Contents typed and not saved are dropped (by Esc,
// F1, another code or the scroll bar) only when the operator agrees. It edits the settings database when the settings
// came from there; row 384, the server connection, is always the
// workstation's own and is taken whole.

#include "foundation/BinderForm.h"
#include "foundation/BinderLayout.h"
#include "foundation/Session.h"
#include "shell/SettingsRows.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollBar;

namespace zv {

class TextBox;
class mBureaucrat;
struct ScreenOpening;

class SysFunc_frm : public QWidget, public BinderForm {
    Q_OBJECT
public:
    // The settings rows of the opening session's settings source. A saved
    // row that takes effect at once changes `running`, the settings of the
    // menu at work (none: only this window's copy).
    explicit SysFunc_frm(const ScreenOpening &opening, Settings *running = nullptr, QWidget *parent = nullptr);

    bool Register(const QString &aMode) override;
    bool deleteRec() override;
    void clearDisplay() override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;
    QStringList workOutsideItems() const override;

    QVector<TextBox *> ebox;  // the code and the contents
    QLabel *extraLabel = nullptr;
    QLineEdit *tbox1 = nullptr;     // the line of rows 401 and 403
    QPlainTextEdit *tbox = nullptr; // the lines of row 404
    QScrollBar *Bar = nullptr;
    BinderLines lines;
    mBureaucrat *binder() const { return binder_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lookUp();
    void showRow(long code);
    void showExtra(long code);
    // The contents box takes what the row may hold: 50 bytes, a
    // connection string (row 384) whole.
    void takeContentsOf(long code);
    void syncBar();
    long typedCode(bool *ok) const;

    Session session_;  // the year it was opened for
    SettingsRows rows_;
    mBureaucrat *binder_;
    long shown_ = 0;  // the stored row on show; 0 for none
    long taken_ = 0;  // the code looked up, stored or new; 0 for none
};

}  // namespace zv
