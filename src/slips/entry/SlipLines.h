#pragma once
// The lines of the slip on screen: a buffer of line slots, of which the
// first `size()` are used. A slot whose product code is blank holds no
// line, whatever else it holds; lines keep the order of their slots and
// empty slots may stand between them.
//
// Quantities, prices and amounts are kept as numbers. The boxes of the
// grid only show them; what is computed and stored comes from here.

#include "platform/Currency.h"

#include <QString>
#include <array>

namespace zv::slips {

// A product's PFlag when it collects points, and its ZaiFlag when its
// stock is not kept.
inline constexpr int PointsCollected = 2;
inline constexpr int NoStockKept = 2;

// The open estimate, customer order or purchase order line a slip line
// was taken over from: saving the slip adds the line's stored quantity
// to the source's quantity taken over (ThiFlag), once.
struct LineSource {
    QString table;  // Mtd, Dcd or Dhd; empty for a line typed on the slip
    long dno = 0;
    int eda = 0;

    bool taken() const { return !table.isEmpty(); }
    bool operator==(const LineSource &) const = default;
};

struct SlipLine {
    int Kubun = -1;   // LineKind 0 to 3; -1 in an empty slot
    QString HinCode;  // product code as typed or looked up; blank = no line
    QString SizCode;
    QString HinNamae;
    QString SizNamae;
    Currency Suu;         // quantity
    QString SuuCaseForm;  // a quantity still typed as cases ("12*5"); empty otherwise
    int TniCode = -1;     // unit; -1 none chosen yet, 0 stored for none
    Currency STanka;      // reference unit price (cost, or list price on the supplier side)
    Currency SGaku;       // reference amount
    Currency UTanka;      // unit price
    Currency Gaku;        // amount as entered (tax included for TaxKind 2)
    int ZeiFlag = 0;      // TaxKind 1 to 4; 0 before the line has one
    Currency UGaku;       // net amount
    Currency ZeiGaku;     // tax
    int Point = 0;        // points per unit of the product (0 unless it collects points)
    int ZaiFlag = 0;      // 2: the product keeps no stock
    QString HinTip;       // tool tip of the product name
    QString Bikou;        // line remark
    LineSource Source;    // the open line it was taken over from

    bool hasLine() const { return !HinCode.trimmed().isEmpty(); }
    bool operator==(const SlipLine &) const = default;
    // A quantity still in case form takes part in no computation.
    bool quantityPending() const { return !SuuCaseForm.isEmpty(); }
};

class SlipLines {
public:
    static constexpr int Capacity = 101;
    static constexpr int MinSlots = 6;  // one screen of rows

    // `slotCount` is the setting SlipLineCount; 0 means the standard 15 and
    // anything outside 6 to 101 is held to that range.
    explicit SlipLines(int slotCount = 15);

    int size() const { return size_; }
    SlipLine &operator[](int slot) { return slots_.at(slot); }
    const SlipLine &operator[](int slot) const { return slots_.at(slot); }

    // Empties every used slot.
    void clear();
    void clearSlot(int slot);
    int lineCount() const;
    // Whether the first slot holds a line (a slip must start with one).
    bool firstSlotHasLine() const { return slots_[0].hasLine(); }

    // Takes the line of `slot` out; the following slots move up and the
    // last used slot is emptied.
    void deleteLine(int slot);
    // Opens an empty slot at `slot`, moving the following slots down.
    // False, and nothing changed, when the last used slot holds a line.
    bool insertLine(int slot);

    // Points of the slip: quantity times points per unit over its lines.
    Currency points() const;

    // Whether both hold the same lines in the same slots; slots without a
    // line count as alike whatever else they hold.
    bool sameLinesAs(const SlipLines &other) const;

private:
    std::array<SlipLine, Capacity> slots_{};
    int size_;
};

}  // namespace zv::slips
