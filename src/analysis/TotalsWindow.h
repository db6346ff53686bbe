#pragma once
// What the item totals window and the product totals window share: the
// date range ("年", "月", "日～") and the partner with its name ("０：全て",
// F6 lookup), "最新の情報に更新" that checks the boxes and totals, the
// scroll bar over the result, the totals line, and the print and book
// buttons, which refuse with "対象がありません。" while there is no result.

#include "analysis/ItemTotalsView.h"
#include "shell/DispatchRegistry.h"

#include <QVector>
#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace zv {
class LabelPage;
}

namespace zv::analysis {

class TotalsWindow : public QWidget {
    Q_OBJECT
public:
    QLabel *Title = nullptr;
    QLineEdit *sNen = nullptr, *sTuki = nullptr, *sHi = nullptr;
    QLineEdit *eNen = nullptr, *eTuki = nullptr, *eHi = nullptr;
    QLineEdit *eTorCode = nullptr;
    QLabel *sTorNamae = nullptr;
    QVector<QLabel *> totals;
    QScrollBar *Bar = nullptr;
    QPushButton *ListUp = nullptr;
    QPushButton *prtDays = nullptr;
    QPushButton *DoExcel = nullptr;

    ItemInputs inputs() const;
    void Refresh();
    void ShowPage(int position);
    void Print();
    void Export();

    // The name of the print of a totals window of that caption, of sales
    // or purchases ("商品別集計 商品別売上集計"); the window lists both in
    // the print catalogue.
    static QString PrintName(const QString &caption, bool sales);

protected:
    // Sales for the kind "Uri", else purchases; of the opening's office.
    explicit TotalsWindow(const ScreenOpening &opening);
    // Builds the result of the checked inputs into the model shown; the
    // number of its rows.
    virtual int compute(const ItemTotalsRequest &request) = 0;
    // The texts of the totals labels.
    virtual QStringList totalsLine() const = 0;
    virtual void printResult() = 0;
    virtual void exportResult() = 0;
    // Shows the rows of `model` in the lines of labels, from the position
    // of the scroll bar.
    void showRowsIn(QVector<QVector<QLabel *>> lines, QAbstractItemModel *model);
    // Puts the scroll bar beside the rows and the buttons under them, the
    // paper hint beside the buttons (a narrow window: under them).
    void placeBar(int left, int top, int height);
    void placeButtons(int top, bool hintUnder = false);
    // One label of a row or of the totals line.
    QLabel *valueLabel(const QRect &twips, bool right);

    Session session_;
    bool sales_;
    int rowCount_ = 0;
    // The boxes as the result on show was built from: its print names
    // that period, whatever was typed since.
    ItemInputs resultInputs_;
    LabelPage *page_ = nullptr;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void partnerEntered();
    // The name of the partner whose code the box holds ("すべて" for 0).
    void showPartnerName();
    void partnerLookup();
    QVector<QLineEdit *> boxes() const;
};

}  // namespace zv::analysis
