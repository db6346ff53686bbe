#pragma once
// The options ("オプション"): the backup folder, user option row 5. One
// box bound to the binder; Enter on the confirmation box (or F10) saves
// the folder without its surrounding blanks (" " when empty) and closes.

#include "foundation/BinderForm.h"
#include "foundation/BinderLayout.h"
#include "foundation/Session.h"

#include <QVector>
#include <QWidget>

namespace zv {

struct ScreenOpening;

class TextBox;
class mBureaucrat;

class Opt_frm : public QWidget, public BinderForm {
    Q_OBJECT
public:
    explicit Opt_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    bool Register(const QString &aMode) override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;

    QVector<TextBox *> ebox;
    BinderLines lines;
    mBureaucrat *binder() const { return binder_; }

private:
    Session session_;  // the office and year it was opened for
    mBureaucrat *binder_;
};

}  // namespace zv
