#pragma once
// The slip screen's pickers and helpers on function keys: F6 on the slip
// number picks one of a partner's earlier slips, F5 in a product code
// takes a product of the partner's history, F7 in a line's kind takes
// over open estimate, order or purchase-order lines, F8 in a line shows
// the product information, F12 in a line's kind imports sales lines from
// the text file.

#include <QObject>
#include <QPointer>

namespace zv::slips {

class HinInfo_frm;
class SlipEntryHost;
class SlipHeaderEntry;
struct SlipHeaderBoxes;
struct SlipKind;
class SlipLineEntry;

class SlipPickers : public QObject {
    Q_OBJECT
public:
    SlipPickers(SlipEntryHost &host, SlipHeaderEntry &header, SlipLineEntry &lines);

    void PickEarlierSlip();
    void ShowProductHistory(int row);
    void ShowProductInfo(int row);
    void TransferOpenLines(int row);
    void ImportLines();

private:
    // False, and told, when the slip has no partner yet.
    bool partnerChosen();

    SlipEntryHost &h_;
    const SlipHeaderBoxes &boxes_;
    const SlipKind &kind_;
    SlipHeaderEntry &header_;
    SlipLineEntry &lines_;
    QPointer<HinInfo_frm> info_;
};

}  // namespace zv::slips
