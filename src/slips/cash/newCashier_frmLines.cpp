// Cash slip screen: the keys of the eight lines (kind list, text,
// amount), the amount confirmed by Enter and the question after the last
// line.

#include "slips/cash/newCashier_frm.h"

#include "foundation/Dialogs.h"
#include "foundation/NumberMask.h"
#include "foundation/TextBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/comboSetting.h"
#include "foundation/Values.h"
#include "foundation/mBureaucrat.h"
#include "platform/db/Recordset.h"
#include "slips/cash/CashSlipQueries.h"

#include <QComboBox>

namespace zv::cash {

namespace {

constexpr int LastLine = CashLineCount - 1;


}  // namespace

int newCashier_frm::lineOf(const QObject *control) const {
    for (int i = 0; i < CashLineCount; ++i)
        if (control == dKubun[i] || control == dNaiyou[i] || control == dGaku[i]) return i;
    return -1;
}

bool newCashier_frm::lineKey(QObject *watched, int key) {
    const int i = lineOf(watched);
    if (key == Qt::Key_Escape) {
        Binder->Action(mBureaucrat::Command::Close);
        return true;
    }
    if (key == Qt::Key_F1 || key == Qt::Key_F10) {
        HandleCommandKey(key);
        return true;
    }
    if (watched == dKubun[i]) return kindKey(i, key);
    if (watched == dNaiyou[i]) return textKey(i, key);
    return amountKey(i, key);
}

// In a kind list F3 deletes and F4 inserts a line, as the buttons say.
bool newCashier_frm::kindKey(int i, int key) {
    switch (key) {
    case Qt::Key_Return:
        if (dKubun[i]->currentIndex() < 0) {
            // The partner's usual payment kind, proposed.
            const std::optional<long> usual =
                UsualPaymentKind(session_.db(), kind(), long(Utility::SelectedItemData(cbox[1])));
            if (usual) Utility::SelectByItemData(dKubun[i], qlonglong(*usual));
            if (dKubun[i]->currentIndex() >= 0) proposedKind_[i] = *usual;
        }
        Utility::FocusSelectAll(dNaiyou[i]);
        return true;
    case Qt::Key_Down:
        if (i < LastLine) dKubun[i + 1]->setFocus();
        return true;
    case Qt::Key_Up:
        if (i == 0) Utility::FocusSelectAll(ebox[4]);
        else dKubun[i - 1]->setFocus();
        return true;
    case Qt::Key_Delete:
        clearLine(i);
        SumGaku();
        return true;
    case Qt::Key_F3: DeleteLine(i); return true;
    case Qt::Key_F4: InsertLine(i); return true;
    default: return IsFunctionKey(key) && key != Qt::Key_F6;  // F6 opens the list
    }
}

// In the text and amount boxes F3 inserts and F4 deletes a line.
bool newCashier_frm::textKey(int i, int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Down:
        dNaiyou[i]->fitText();
        Utility::FocusSelectAll(dGaku[i]);
        return true;
    case Qt::Key_Up: dKubun[i]->setFocus(); return true;
    case Qt::Key_F3: InsertLine(i); return true;
    case Qt::Key_F4: DeleteLine(i); return true;
    default: return IsFunctionKey(key);
    }
}

bool newCashier_frm::amountKey(int i, int key) {
    switch (key) {
    case Qt::Key_Return:
        if (!confirmAmount(i)) return true;
        if (i < LastLine) dKubun[i + 1]->setFocus();
        else confirmLastLine();
        return true;
    case Qt::Key_Up: Utility::FocusSelectAll(dNaiyou[i]); return true;
    case Qt::Key_F3: InsertLine(i); return true;
    case Qt::Key_F4: DeleteLine(i); return true;
    default: return IsFunctionKey(key);
    }
}

// The amount is read and shown in its mask; one that is no amount, or
// would make the total too large, is refused and stays as typed.
bool newCashier_frm::confirmAmount(int i) {
    QString why;
    const std::optional<Currency> amount = ReadAmount(dGaku[i]->text(), &why);
    if (!amount) {
        Utility::Alert(why);
        Utility::FocusSelectAll(dGaku[i]);
        return false;
    }
    Currency total = *amount;
    for (int j = 0; j < CashLineCount; ++j)
        if (j != i) total += Utility::NumCur(dGaku[j]->text());
    if (!TotalFits(total)) {
        Utility::Alert(TotalTooLargeMessage());
        Utility::FocusSelectAll(dGaku[i]);
        return false;
    }
    dGaku[i]->setText(Utility::RightFormat(*amount, AmountMask));
    SumGaku();
    return true;
}

void newCashier_frm::confirmLastLine() {
    if (Utility::Confirm(QStringLiteral("登録します。\nよろしいですか？"), QStringLiteral("OK"), QStringLiteral("キャンセル"))) {
        int key = Qt::Key_F10;
        HandleCommandKey(key);
    }
    Utility::FocusSelectAll(ebox[0]);
}

}  // namespace zv::cash
