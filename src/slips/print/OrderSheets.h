#pragma once
// Purchase-order sheets: one print of its own per purchase-order slip of a day,
// to be sent to the supplier. A sheet carries only values at fixed
// places of the pre-printed form: the supplier's name and shop name, the
// date as typed, and ten order lines a page (the product name from its
// sixth character with the print name below it, its first five
// characters, the model, quantity and unit). A longer order goes on to
// further pages, each repeating supplier and date.

#include "foundation/Session.h"
#include "print/PrintJob.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zv::slipprint {

// The purchase-order slips of the current office dated `day`, of one
// supplier or, for supplier 0, of all; by supplier and number.
QList<long> OrderSlipsOfDay(const Session &session, const QDate &day, long supplier);

// The date as the operator typed it in the year, month and day boxes.
struct OrderSheetDate {
    QString year;
    QString month;
    QString day;
};

class OrderSheetPrint : public PrintOwner {
public:
    static constexpr int LinesPerPage = 10;
    // The sheet is drawn for A4 portrait.
    static LayoutPaper paper() { return {LayoutPaper::A4, LayoutPaper::Portrait}; }
    explicit OrderSheetPrint(const Session &session) : session_(session) {}
    // Its job names it as the owner: not copied.
    OrderSheetPrint(const OrderSheetPrint &) = delete;
    OrderSheetPrint &operator=(const OrderSheetPrint &) = delete;

    // Builds a new print job (full size, the session's options) for
    // purchase order `dno` of the session's office without running it;
    // false (nothing set up) when it has no lines.
    bool prepare(long dno, const OrderSheetDate &date);
    // The sheet's job: PB::RunJob(job()) builds its pages,
    // PB::PrintDocument(job()) prints them.
    PrintJobState &job() { return job_; }

    // 0 the product name from its sixth character, 1 its first five.
    QVariant alpha(int index) override;
    // The sheet has no totals.
    void NoTotalAction() override {}

private:
    Session session_;
    PrintJobState job_;
};

// Prints the sheets of the orders in turn on the chosen printer, full
// size. A sheet that fails ends by itself and the others still print;
// what is returned names each failure ("エラー:" with the error's number
// and the order's number), empty when every sheet printed.
QStringList PrintOrderSheets(const Session &session, const QList<long> &orders, const OrderSheetDate &date);

}  // namespace zv::slipprint
