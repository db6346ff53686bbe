#include "Catalog.h"

namespace zv::templates {

std::span<const TemplateMaker> catalog() {
    static const TemplateMaker makers[] = {
        {"共通領収証", makeCommonReceipt},
        {"A4元帳", makeLedgerForm},
        {"A4残高一覧表", makeBalanceForm},
        {"得意先別単価", makePartnerPrices},
        {"A4会計残高一覧表", makeAccountingBalanceList},
        {"酒税報告書", makeLiquorTaxForm},
        {"共通請求書", makeCommonInvoice},
        {"共通納品書", makeCommonDeliveryNote},
    };
    return makers;
}

}  // namespace zv::templates
