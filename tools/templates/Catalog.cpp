#include "Catalog.h"

namespace zv::templates {

std::span<const TemplateMaker> catalog() {
    static const TemplateMaker makers[] = {
        {"共通領収証", makeCommonReceipt},
        {"A4会計残高一覧表", makeAccountingBalanceList},
    };
    return makers;
}

}  // namespace zv::templates
