#pragma once
// The single-item stocktaking screen "単品棚卸入力": the count date, the
// product and size (F6 looks them up), the stock on hand, and the count,
// stored with Enter on "確認". "初期化(F7)" throws this office's counts
// away; "転記(F8)" posts them into the product ledger. Opened for one row
// of the shelf list, it hands each confirmed count back and hides.

#include "foundation/Session.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zv::stock {

class SingleTana_frm : public QWidget {
    Q_OBJECT
public:
    // Counts for the office and year of the session.
    explicit SingleTana_frm(const Session &session, QWidget *parent = nullptr);

    void LookupProduct();
    void LookupSize();
    // Stores the count on screen; false when the product, size or count
    // is refused (the user has been told), or when the codes typed are not
    // the ones whose name and stock are shown: those are shown then, for
    // the count to be confirmed again.
    bool Confirm();
    void Command_Click(int index);
    // The size lookup of the codes the shelf list put into the boxes.
    void MultiInput();

    QLineEdit *ebox[3];  // year, month, day of the count
    QLineEdit *eHinCode;
    QLabel *dHinNamae;
    QLineEdit *eSizCode;
    QLabel *dSizNamae;
    QLabel *dZsuu;
    QLineEdit *dTsuu;
    QPushButton *Kakunin;
    QPushButton *Command[2];

    // Set by the shelf list: gets each confirmed count as typed with the
    // product and size it was stored for; the screen then hides.
    std::function<void(const QString &hinCode, const QString &sizCode, const QString &count)> countConfirmed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ClearEntry();
    void ShowStock();
    void normaliseDate();
    QString hinCode() const;
    QString sizCode() const;

    Session session_;
    int entryGetudo_;
    // The product and size whose names and stock are shown.
    QString shownHin_, shownSiz_;
};

}  // namespace zv::stock
