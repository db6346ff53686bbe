#include "Catalog.h"

namespace zv::templates {

std::span<const TemplateMaker> catalog() {
    static const TemplateMaker makers[] = {
        {"共通領収証", makeCommonReceipt},
        {"共通請求書", makeCommonInvoice},
        {"共通納品書", makeCommonDeliveryNote},
    };
    return makers;
}

}  // namespace zv::templates
