#pragma once
// "宛名印刷": one address on an envelope, or addresses on a sheet of
// labels, from a customer, a delivery destination, a supplier or typed by
// hand; F8 prints the labels of a range of partners. The postal code is
// printed only as seven digits ("〒nnn-nnnn"); a typed address without
// one gets it from the postal-code lookup. A label sheet that is not full
// stays open across issues and is put out when it fills, at a range's
// end or when the screen closes.

#include "foundation/Session.h"
#include "masters/partners/AddressLabels.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

struct ScreenOpening;

class AtenaPrt_frm : public QWidget {
    Q_OBJECT
public:
    explicit AtenaPrt_frm(const ScreenOpening &opening);
    ~AtenaPrt_frm() override;

    QComboBox *cbox[2] = {};  // 種別, 用紙 ("cbox0", "cbox1")
    // Labels of the partners from..to (a customer's destinations for
    // "Nou"), `copies` each. Addresses without a postal code print without
    // it and are named at the end.
    void PrintAddressRange(long torCode, long from, long to, int copies);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The sheet as one print-engine job, previewed or printed as `session`
    // says (or as the services at work print it, Services::addressSheets).
    // Throws on a printer error.
    static void PrintWithEngine(const Session &session, const QStringList &lines);
    // The partner of the code box shown in the boxes; false when the code
    // is refused (no number, or no partner has it), the focus back in the
    // code box with its text selected.
    bool LoadPartner();
    // The postal box as "〒nnn-nnnn" and the barcode number; false (with
    // "自動検索は失敗しました｡ " and the postal box, as it was, selected)
    // when the postal code does not give seven digits.
    bool MakeBarcodeNumber();
    // Prints the address on the chosen paper.
    void IssueAddress();

    // The controls, named "ebox0" to "ebox7", "eNamae", "Command0" to "Command2".
    // コード, ﾊﾞｰｺｰﾄﾞNo, 郵便番号, 住所１, 住所２, 名前１ to 名前３
    QLineEdit *ebox[8] = {};
    QLabel *eNamae = nullptr;
    QPushButton *Command[3] = {};  // 発 行, 検索(F6), 範囲指定(F8)

    QString sourceTable() const;
    atena::Paper paper() const;
    bool typedByHand() const;
    void sourceChanged();
    void ClearAddress();
    void ShowPartnerAddress(const atena::PartnerAddress &partner);
    atena::AddressBoxes boxes() const;
    bool choosePrinter();
    void printSheet(const QStringList &lines);
    void lookupPartner();
    void rangePrinting();
    bool boxKey(int box, int key);
    // Enter on the kind or the paper list: on to the next box.
    void listEntered(const QObject *list);

    long lookupTorCode_ = 0;
    Session session_;
    bool printFailed_ = false;
    atena::LabelSheet sheet_;
};

}  // namespace zv
