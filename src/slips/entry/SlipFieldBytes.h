#pragma once
// The widths, in CP932 bytes, of a slip's texts that are kept to their
// fields: what the slip screen lets the operator type, and what a text
// received from another program is cut to.

namespace zv::slips {

constexpr int ProductNameBytes = 30;
constexpr int LongProductNameBytes = 50;  // with the maker's name before the product's
constexpr int SizeNameBytes = 20;
constexpr int RemarkBytes = 32;  // the slip's remark ("摘 要")

constexpr int productNameBytes(bool longProductNames) {
    return longProductNames ? LongProductNameBytes : ProductNameBytes;
}

}  // namespace zv::slips
