#include "ledgers/lists/SheetOptions.h"

namespace zv::lists::SheetOptions {

namespace {

struct Options {
    bool custLedger = false;
    bool suppLedger = false;
    bool receivableList = false;
    bool payableList = false;
};

Options &options() {
    static Options o;
    return o;
}

// The option of a kind, or none.
bool *optionOf(const QString &kind) {
    Options &o = options();
    if (kind == QLatin1String("Tdc")) return &o.custLedger;
    if (kind == QLatin1String("Sdc")) return &o.suppLedger;
    if (kind == QLatin1String("Uza")) return &o.receivableList;
    if (kind == QLatin1String("Kza")) return &o.payableList;
    return nullptr;
}

}  // namespace

bool isOn(const QString &kind) {
    const bool *option = optionOf(kind);
    return option && *option;
}

void set(const QString &kind, bool on) {
    if (bool *option = optionOf(kind)) *option = on;
}

void reset() { options() = Options{}; }

}  // namespace zv::lists::SheetOptions
