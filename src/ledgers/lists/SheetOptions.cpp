#include "ledgers/lists/SheetOptions.h"

#include "foundation/Global.h"

namespace zv::lists::SheetOptions {

namespace {

// The setting of a kind's option in the program's session, or none.
int *optionOf(const QString &kind) {
    Settings &s = programSession().settings();
    if (kind == QLatin1String("Tdc")) return &s.gCustLedgerExcel;
    if (kind == QLatin1String("Sdc")) return &s.gSuppLedgerExcel;
    if (kind == QLatin1String("Uza")) return &s.gReceivableListExcel;
    if (kind == QLatin1String("Kza")) return &s.gPayableListExcel;
    return nullptr;
}

}  // namespace

bool isOn(const QString &kind) {
    const int *option = optionOf(kind);
    return option && *option != 0;
}

void set(const QString &kind, bool on) {
    if (int *option = optionOf(kind)) *option = on ? -1 : 0;
}

}  // namespace zv::lists::SheetOptions
