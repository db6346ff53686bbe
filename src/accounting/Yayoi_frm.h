#pragma once
// The journal export screen ("弥生会計"): a period and a closing day, and
// "実行" writes the journal file of the current office for the partners
// of that closing day (JournalFile).

#include "shell/DispatchRegistry.h"
#include "accounting/JournalFile.h"
#include "foundation/BinderForm.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zv {
class TextBox;
class mBureaucrat;
}  // namespace zv

namespace zv::accounting {

class Yayoi_frm : public QWidget, public BinderForm {
    Q_OBJECT
public:
    explicit Yayoi_frm(const ScreenOpening &opening, QWidget *parent = nullptr);

    // The run: figures and file, under a notice, "実行" disabled meanwhile.
    // True when the file was written.
    bool Register(const QString &aMode) override;
    bool formKeyDown(int item, int &key, Qt::KeyboardModifiers modifiers) override;

    // Today in both date rows.
    void ShowTodayPeriod();
    // The period and closing day as the boxes give them.
    JournalPeriod period() const;

    // ebox(0) to ebox(2) start date, ebox(3) to ebox(5) end date, ebox(6)
    // the closing day.
    QVector<TextBox *> ebox;
    QLabel *weekdayS;
    QLabel *weekdayE;
    QLabel *message;
    QPushButton *Command;

private:
    Session session_;  // the office and year the screen was opened for
    mBureaucrat *Binder;
};

}  // namespace zv::accounting
