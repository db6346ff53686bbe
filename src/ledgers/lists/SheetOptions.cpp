/*
 * Finds the flag for a kind with one lookup that reading and setting share, so both always agree
 * on which kinds have an option.
 */
#include "ledgers/lists/SheetOptions.h"

namespace zv::lists::SheetOptions {

namespace {

// The option of a kind, or none.
template <typename Options>
auto optionOf(Options &o, const QString &kind) -> decltype(&o.customerLedger) {
    if (kind == QLatin1String("Tdc")) return &o.customerLedger;
    if (kind == QLatin1String("Sdc")) return &o.supplierLedger;
    if (kind == QLatin1String("Uza")) return &o.receivableList;
    if (kind == QLatin1String("Kza")) return &o.payableList;
    return nullptr;
}

}  // namespace

bool isOn(const ListSheetOptions &options, const QString &kind) {
    // From const options the lookup yields a pointer to const, and null for a kind without an
    // option.
    const bool *option = optionOf(options, kind);
    return option && *option;
}

void set(ListSheetOptions &options, const QString &kind, bool on) {
    if (bool *option = optionOf(options, kind)) *option = on;
}

}  // namespace zv::lists::SheetOptions
