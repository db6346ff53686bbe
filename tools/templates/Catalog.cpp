#include "Catalog.h"

namespace zv::templates {

std::span<const TemplateMaker> catalog() {
    static const TemplateMaker makers[] = {
        {"共通領収証", makeCommonReceipt},
        {"A4元帳", makeLedgerForm},
        {"A4残高一覧表", makeBalanceForm},
        {"得意先別単価", makePartnerPrices},
    };
    return makers;
}

}  // namespace zv::templates
