// The ruled backgrounds of invoice layouts 5, 6 and 8, drawn once per page
// when the engine meets the layout's BKGRD line: fixed tables of straight
// rules in page twips (the job's offsets do not move them), thin (1) or
// heavy (2, 3 device pixels). Other layouts draw nothing.

#include "billing/invoices/InvoiceDrawing.h"
#include "billing/invoices/InvoiceFrame.h"

#include "platform/print/PrintSurface.h"

#include <algorithm>
#include <vector>

namespace zv::invoices {

namespace {

// Rules across (horizontal, at each y from `from` to `to` in x) or down
// (vertical, at each x from `from` to `to` in y).
struct RuleGroup {
    bool across;
    std::vector<int> at;
    int from, to, width;
};

std::vector<int> steps(int first, int step, int count) {
    std::vector<int> v;
    for (int k = 0; k < count; ++k) v.push_back(first + step * k);
    return v;
}

const std::vector<RuleGroup> &rulesOf(int layout) {
    static const std::vector<RuleGroup> five = {
        {true, {1800, 2280, 3120}, 1920, 6960, 1},   {true, {3840, 4800}, 1800, 15120, 3},
        {true, {4200}, 1800, 15120, 1},              {false, {1800, 15120}, 3840, 4800, 3},
        {false, steps(3480, 1680, 7), 3840, 4800, 1}, {true, {5040, 9840}, 1800, 15120, 3},
        {true, steps(5520, 240, 18), 1800, 15120, 1}, {false, {1800, 15120}, 5040, 9840, 3},
        {false, steps(3480, 1680, 7), 5040, 9840, 1}, {true, {10080, 10560}, 12000, 15120, 3},
        {true, {10320}, 12000, 15120, 1},            {false, {12000, 15120}, 10080, 10560, 3},
        {false, {13680}, 10080, 10560, 1},
    };
    static const std::vector<RuleGroup> six = {
        {true, {1980, 2260}, 840, 4440, 1},
        {true, {2700}, 840, 6120, 1},
        {true, {3120, 4200}, 840, 15360, 3},
        {true, {3660}, 840, 15360, 1},
        {false, {840, 15360}, 3120, 4200, 3},
        {false, steps(2655, 1815, 7), 3120, 4180, 1},
        {true, {4440, 9840}, 840, 15360, 3},
        {true, steps(5040, 480, 10), 840, 15360, 1},
        {false, {840, 15360}, 4440, 10680, 3},
        {false, {1560, 2520, 3000, 10080, 11280, 12000}, 4440, 9840, 1},
        {false, {13540}, 4440, 10680, 1},
        {true, {10680}, 840, 15360, 3},
        {true, {10260}, 5880, 15360, 1},
        {false, {12000}, 9840, 10680, 3},
        {false, {5880}, 9840, 10680, 3},  // the bank accounts' box holds each account whole
        {false, {6955}, 10260, 10680, 1},  // beside 摘要 only: the legend above runs across
    };
    static const std::vector<RuleGroup> eight = {
        {true, {3200, 3920}, 8760, 10920, 2},
        {false, {8760, 9480, 10200, 10920}, 3200, 3920, 2},
        {true, {4160, 4400, 4760}, 600, 9240, 2},
        {true, {4160, 4400, 4760}, 9480, 10920, 2},
        {false, {600, 2040, 3480, 4920, 6360, 7800, 9240, 9480, 10920}, 4160, 4760, 2},
        {true, {4880, 5240, 16240}, 600, 11310, 2},
        {false, {600, 11310}, 4880, 16240, 2},
        // The name's box holds thirty bytes in 10 points, the size's
        // twenty in 9, each with the rule gap to either rule.
        {false, {1470, 4580, 6590, 7190, 7690, 8890, 10090}, 4880, 16240, 2},
    };
    static const std::vector<RuleGroup> none;
    switch (layout) {
    case 5: return five;
    case 6: return six;
    case 8: return eight;
    default: return none;
    }
}

}  // namespace

std::vector<print::RuleDown> RulesDown(int layout) {
    std::vector<print::RuleDown> rules;
    for (const RuleGroup &g : rulesOf(layout))
        if (!g.across)
            for (int at : g.at) rules.push_back({at, g.from, g.to});
    return rules;
}

std::vector<print::RuleAcross> Underlines(int layout) {
    const std::vector<print::RuleDown> down = RulesDown(layout);
    const auto meetsARuleDown = [&down](int y, int from, int to) {
        return std::any_of(down.begin(), down.end(), [&](const print::RuleDown &r) {
            return r.x >= from && r.x <= to && r.top <= y && r.bottom >= y;
        });
    };
    std::vector<print::RuleAcross> lines;
    for (const RuleGroup &g : rulesOf(layout))
        if (g.across)
            for (int at : g.at)
                if (!meetsARuleDown(at, g.from, g.to)) lines.push_back({at, g.from, g.to});
    return lines;
}

std::vector<print::RuleDown> TableDividers(int layout, int firstRowY, int xOffset) {
    constexpr int Everywhere = 1 << 24;
    std::vector<print::RuleDown> dividers;
    for (const print::RuleDown &r : RulesDown(layout))
        if (r.top <= firstRowY && r.bottom > firstRowY) dividers.push_back({r.x - xOffset, -Everywhere, Everywhere});
    return dividers;
}

void InvoiceDrawing::BKGRD() {
    if (!job_.Output) return;
    print::PrintSurface &out = *job_.Output;
    for (const RuleGroup &g : rulesOf(choice_.layout)) {
        out.setDrawWidth(g.width);
        for (int at : g.at) {
            if (g.across)
                out.drawLine(g.from, at, g.to, at);
            else
                out.drawLine(at, g.from, at, g.to);
        }
    }
}

}  // namespace zv::invoices
