#include "ledgers/lists/SheetOptions.h"

namespace zv::lists::SheetOptions {

namespace {

// The option of a kind, or none.
bool *optionOf(ListSheetOptions &o, const QString &kind) {
    if (kind == QLatin1String("Tdc")) return &o.customerLedger;
    if (kind == QLatin1String("Sdc")) return &o.supplierLedger;
    if (kind == QLatin1String("Uza")) return &o.receivableList;
    if (kind == QLatin1String("Kza")) return &o.payableList;
    return nullptr;
}

}  // namespace

bool isOn(const ListSheetOptions &options, const QString &kind) {
    ListSheetOptions copy = options;
    const bool *option = optionOf(copy, kind);
    return option && *option;
}

void set(ListSheetOptions &options, const QString &kind, bool on) {
    if (bool *option = optionOf(options, kind)) *option = on;
}

}  // namespace zv::lists::SheetOptions
