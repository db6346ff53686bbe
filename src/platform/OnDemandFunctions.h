#pragma once
// Forwarders for the C functions of a library loaded on first use. The
// program is linked against the forwarders instead of the library: the
// first call loads the library and finds every function of its list at
// once, so a library lacking one is told at that first call, not in the
// middle of work. A list is an X-macro of lines
//   X(return type, name, (parameters), (arguments))
// checked against the library's own header. A file of forwarders gives
// its list, the function that throws the error its callers expect when the
// library cannot be had, and ZV_ON_DEMAND_LIBRARY, which defines the
// table, its loading and the forwarders themselves.

#include "platform/OnDemandLibrary.h"

#define ZV_ON_DEMAND_MEMBER(ret, name, params, args) decltype(&::name) name = nullptr;

#define ZV_ON_DEMAND_RESOLVE(ret, name, params, args)                                                             \
    table.name = reinterpret_cast<decltype(table.name)>(library.function(#name));                                \
    if (!table.name) return false;

#define ZV_ON_DEMAND_FORWARD(ret, name, params, args) \
    ret name params { return functions().name args; }

#define ZV_ON_DEMAND_LIBRARY(LIST, soname, missing)                                                             \
    namespace {                                                                                                 \
    struct Functions {                                                                                          \
        LIST(ZV_ON_DEMAND_MEMBER)                                                                               \
    };                                                                                                          \
    bool resolve(zv::OnDemandLibrary &library, Functions &table) {                                              \
        LIST(ZV_ON_DEMAND_RESOLVE)                                                                              \
        return true;                                                                                            \
    }                                                                                                           \
    const Functions &functions() {                                                                              \
        return zv::onDemandFunctions<Functions>({QStringLiteral(soname)}, resolve, missing);                    \
    }                                                                                                           \
    }                                                                                                           \
    extern "C" {                                                                                                \
    LIST(ZV_ON_DEMAND_FORWARD)                                                                                  \
    }

namespace zv {

// The table of a library's functions, loaded by the first call; `missing`
// throws (the reason given) when the library or one of its functions cannot
// be had, and the next call tries again.
template <typename Table>
const Table &onDemandFunctions(const QStringList &candidates, bool (*resolve)(OnDemandLibrary &, Table &),
                               void (*missing)(const QString &reason)) {
    static OnDemandLibrary library(candidates);
    static const Table table = [&] {
        Table loaded;
        if (!resolve(library, loaded)) missing(library.error());
        return loaded;
    }();
    return table;
}

}  // namespace zv
