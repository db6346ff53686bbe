#pragma once
// The engine's scratch tables (PostingContext.h) that one of its steps
// fills and another reads, named once. A step hands another its rows by
// what they are (a typed choice), never by a table's name; the name is
// the engine's own.

#include <QLatin1StringView>

namespace zv::ledgers::ScratchTables {

// A partner posting's keys (P, N, E): those it writes, and those new to
// the ledger, whose months it writes whole (PartnerPosting.cpp); its
// amounts per key and month code (P, N, E, G and the partner amounts).
inline constexpr QLatin1StringView PostedKeys{"lrKeys"};
inline constexpr QLatin1StringView NewKeys{"lrNewKeys"};
inline constexpr QLatin1StringView PostedAmounts{"lrPart"};
// Partner keys a caller gave as values (PartnerKeys.h, KeySet::Listed).
inline constexpr QLatin1StringView ListedKeys{"lrListedKeys"};

// A product posting's keys (HinCode, SizCode, EigCode, F0, K, Fresh and
// the stock columns) and its lines' moves inside counts
// (ProductPosting.cpp).
inline constexpr QLatin1StringView ProductKeys{"lrThiKeys"};
inline constexpr QLatin1StringView InsideCounts{"lrThiInside"};

// The sizes a stock count counts (StockCount.cpp).
inline constexpr QLatin1StringView CountedSizes{"lrCountSizes"};

}  // namespace zv::ledgers::ScratchTables
