#pragma once
// The slip lines one posting works on, copied once into the side's
// scratch table (lrSales, lrBuy) with what every ledger needs
// of them and of their slip header:
//   EigCode, Dno, Eda, Kubun (line kind), Hizuke, Mon (the calendar month
//   when the line is dated within the fiscal period, else Null), Getudo,
//   HinCode, SizCode, IsSet (a set product's line that the
//   product ledger splits, SetComponents.h), Suu, UTanka,
//   UGaku, ZeiGaku, ZeiFlag, LinePartner (the line's partner),
//   HasHead, HeadPartner, NouCode, Settle (the header's partner, delivery
//   place and settlement kind; Null without a header).

#include "ledgers/engine/PostingContext.h"

namespace zv::ledgers {

struct LedgerSide;

// The mark of the lines waiting for the ledger run: new and changed lines
// and the negated copies of posted slips corrected or deleted since.
constexpr int WaitingMark = -1;

// Which lines, as SQL on the line table aliased l:
// those marked `mark` for a run (posted lines, marked 0, never are);
QString MarkedLines(int mark);
// those with a month code, which a run posts (the others it holds back);
QString MonthCodedLines();
// what the ledgers hold: the posted lines, and the negated copies still
// waiting, which stand for the posted figures they will take back. Their
// figures times PostedSign() are those the ledgers hold.
QString PostedLines();
QString PostedSign();

// How the lines are reached: through the index `where` narrows to, or by
// reading the line table once from end to end. Where no index narrows
// `where` (a month code of every partner of the office), one pass over a
// file's table costs about a tenth of walking the office's index over the
// whole year and fetching its rows one by one.
enum class LineRead { ByIndex, WholeTable };

// Which lines of a side a posting or a rebuild gathers (SQL on the line
// aliased l, its parameters and the sign their figures count with): made
// by the engine's steps from what they post, never from a caller's text.
class LineSelection {
public:
    // The lines a run posts: marked `mark`, with a month code.
    static LineSelection waiting(int mark);
    // What a rebuild of `scope` reads (LedgerRebuild.cpp), the posted lines
    // and the negated copies still waiting (PostedSign) of the office: those
    // dated within the product ledger's month, those of the partner
    // ledger's month code (of the partners of its closing day), or both.
    static LineSelection productMonth(const PostingContext &c, const MonthScope &scope);
    static LineSelection partnerMonth(const LedgerSide &side, const MonthScope &scope);
    static LineSelection bothMonths(const PostingContext &c, const MonthScope &scope);

private:
    LineSelection(QString where, QVariantList params, QString sign);
    friend void GatherLines(const PostingContext &c, const LedgerSide &side, const LineSelection &lines, LineRead read);

    QString where_;
    QVariantList params_;
    QString sign_;  // SQL on l: 1, or -1 to count a negated copy as the figures it takes back
};

// Copies the lines chosen into the side's scratch table, their quantities
// and amounts multiplied by the selection's sign.
void GatherLines(const PostingContext &c, const LedgerSide &side, const LineSelection &lines,
                 LineRead read = LineRead::ByIndex);

}  // namespace zv::ledgers
