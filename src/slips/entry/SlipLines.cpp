/*
 * Keeps the lines by value in a fixed array and works on the first size_ slots. Deleting and
 * inserting copy whole lines between neighbouring slots, so the slot count never changes after
 * construction.
 */
#include "slips/entry/SlipLines.h"

#include <algorithm>

namespace zv::slips {

SlipLines::SlipLines(int slotCount) : size_(slotCount == 0 ? 15 : std::clamp(slotCount, MinSlots, Capacity)) {}

void SlipLines::clear() {
    for (int s = 0; s < size_; ++s) clearSlot(s);
}

void SlipLines::clearSlot(int slot) { slots_.at(slot) = SlipLine{}; }

int SlipLines::lineCount() const {
    return int(std::count_if(slots_.begin(), slots_.begin() + size_, [](const SlipLine &l) { return l.hasLine(); }));
}

void SlipLines::deleteLine(int slot) {
    for (int i = slot; i < size_ - 1; ++i) slots_.at(i) = slots_.at(i + 1);
    clearSlot(size_ - 1);
}

bool SlipLines::insertLine(int slot) {
    if (slots_.at(size_ - 1).hasLine()) return false;
    // Runs from the bottom up: going down would overwrite each line before it had been copied.
    for (int i = size_ - 2; i >= slot; --i) slots_.at(i + 1) = slots_.at(i);
    clearSlot(slot);
    return true;
}

Currency SlipLines::points() const {
    Currency sum;
    for (int s = 0; s < size_; ++s) {
        const SlipLine &l = slots_[s];
        if (l.hasLine()) sum += l.Suu * Currency(l.Point);
    }
    return sum;
}

bool SlipLines::sameLinesAs(const SlipLines &other) const {
    if (size_ != other.size_) return false;
    for (int s = 0; s < size_; ++s) {
        const SlipLine &a = slots_[s];
        const SlipLine &b = other.slots_[s];
        // A line facing an empty slot counts as different, because their product codes differ. Two
        // lines must agree in every field, including the source.
        if ((a.hasLine() || b.hasLine()) && !(a == b)) return false;
    }
    return true;
}

}  // namespace zv::slips
