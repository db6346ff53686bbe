/*
 * Pairs each template name with the function that fills its book, in one table that callers can
 * walk without knowing the single forms.
 */
#include "Catalog.h"

namespace zv::templates {

std::span<const TemplateMaker> catalog() {
    // Static, because the returned span only points at these rows and must outlive the call.
    static const TemplateMaker makers[] = {
        {"共通領収証", makeCommonReceipt},
        {"A4元帳", makeLedgerForm},
        {"A4残高一覧表", makeBalanceForm},
        {"得意先別単価", makePartnerPrices},
        {"A4会計残高一覧表", makeAccountingBalanceList},
        {"酒税報告書", makeLiquorTaxForm},
        {"共通請求書", makeCommonInvoice},
        {"共通納品書", makeCommonDeliveryNote},
        {"ガモル請求書", makeType5Invoice},
        {"ガモル請求明細", makeType5Detail},
        {"ガモル納品書", makeType7DeliveryNote},
        {"ベスカ請求書", makeType11Invoice},
        {"ソルタ請求書", makeType12Invoice},
        {"ロデナ請求書", makeType16Invoice},
        {"ロデナ請求書_鏡", makeType16Cover},
        {"ベスカ納品書", makeType14DeliveryNote},
        {"ロデナ納品書", makeType16DeliveryNote},
    };
    // The span takes its length from the array, so no count needs updating.
    return makers;
}

}  // namespace zv::templates
