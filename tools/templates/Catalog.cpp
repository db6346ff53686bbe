#include "Catalog.h"

namespace zv::templates {

std::span<const TemplateMaker> catalog() {
    static const TemplateMaker makers[] = {
        {"共通領収証", makeCommonReceipt},
        {"得意先別単価", makePartnerPrices},
    };
    return makers;
}

}  // namespace zv::templates
