#pragma once
// Delivery notes. Slip_prn turns one stored sales slip of the session's
// office into a delivery note in the layout it is given: through a
// markup layout and the print engine, through a spreadsheet form, or, when
// the chooser's invoice entry was taken for this print, as an invoice. It
// owns the print job (a fresh one for each print), so the engine's
// callbacks come back here and go on to the layout that built the job.
//
//   Slip_prn prn(session, {.dotPrinterBox = chkPrt->isChecked()});
//   prn.PrintSlip(dno, layout);     // throws db::DbError / print::PrintError
//
// The printer (Prt_frm) is chosen before; the slip screen's print
// hand-offs do all of it (SlipPrintHandOff.h).

#include "foundation/Session.h"
#include "platform/Currency.h"
#include "print/PrintJob.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zv {

namespace db {
class Recordset;
}
namespace Excel {
class TemplateRun;
}
class SlipLayout;

// What a print of slips is asked for.
struct SlipPrintOptions {
    // The slip screen's box "ﾄﾞｯﾄﾌﾟﾘﾝﾀｰ", as it stands for this print.
    bool dotPrinterBox = false;
    // The chooser's invoice entry was taken for this print.
    bool asInvoice = false;
    // The printer choice of this print asked for a copy of the delivery
    // note (the spreadsheet note of layout 7 keeps one).
    bool saveSlipCopy = false;
    // The run of many slips whose spreadsheet pages go out together; none
    // for a slip printed alone.
    Excel::TemplateRun *sheets = nullptr;
};

// The figures of the slip a markup note is built for, read when it is
// set up; its page ends print them.
struct SlipFigures {
    int taxNotice = 0;  // the customer's tax notice unit (Tor.Zeituuchi)
    Currency tax;       // the sum of the lines' ZeiGaku
    Currency amount;    // the sum of the lines' UGaku
    QDate date;         // the slip's date
};

class Slip_prn : public PrintOwner {
public:
    explicit Slip_prn(const Session &session, const SlipPrintOptions &options = {});
    ~Slip_prn() override;
    Slip_prn(const Slip_prn &) = delete;
    Slip_prn &operator=(const Slip_prn &) = delete;

    // The office, year and settings the slip is printed for.
    const Session &session() const { return session_; }

    // Prints sales slip aDno of the session's office in the layout.
    // Nothing at all for a layout number without a delivery note (15,
    // negative ones...).
    void PrintSlip(long aDno, int layout);
    // Builds a new print job (full size, the session's options) for sales
    // slip aDno of the session's office in the markup layout of that number
    // without running it (PB::RunJob(job()) builds its pages on the
    // recording surface, PB::PrintDocument(job()) prints them); false, with
    // nothing set up, when that layout number has no markup layout or the
    // office has no such slip.
    bool PrepareSlip(long aDno, int layout);
    // The job of the print being built or last built.
    PrintJobState &job() { return job_; }
    const PrintJobState &job() const { return job_; }
    // The layout numbers that have a delivery note, in order: the markup
    // layouts and the spreadsheet notes (8, 14, 16; 7 is both).
    static QList<int> Layouts();
    // The print a layout's delivery note is, by the name its printer
    // choice opens with and the print catalogue lists ("納品書 3"); each
    // note is listed where what draws it is installed.
    static QString NoteName(int layout);
    // The name and paper of the slip printed as an invoice on its sheet.
    static QString InvoiceName();
    static std::optional<LayoutPaper> InvoicePaper();
    // The paper the markup layout of that number is drawn for; none for
    // the spreadsheet notes and the numbers without a markup layout.
    static std::optional<LayoutPaper> PaperOf(int layout);
    // The paper the printer choice of a note of that layout opens on: the
    // template's where the note is a spreadsheet form (8, 14, 16, and 7 on
    // a page printer), else the markup layout's.
    static std::optional<LayoutPaper> ChoicePaperOf(int layout);

    // The slip's lines into the connection's work table Mei, one row per
    // line of the slip of the current office (for the invoice form).
    void FillMeiFromSlip(long dno);
    // Customer, delivery place and date ("yyyy-mm-dd") of the slip of the
    // current office; 0, 0 and "" when there is none.
    void SlipHeader(long dno, long &torCode, long &nouCode, QString &hizuke);
    // The remark of one line of a slip of the current office; "" when none.
    QString LineRemark(long dno, int eda);
    // The sum of ZeiGaku, and of UGaku, over every row (Null counts 0);
    // the recordset is left on its first row.
    static Currency SumZeigaku(db::Recordset &lines);
    static Currency SumUGaku(db::Recordset &lines);

    // The spreadsheet forms (SlipSpreadsheets.h).
    void ExcelPrintCommon(long dno);
    void ExcelPrintType7(long dno);
    void ExcelPrintType14(long dno);
    void ExcelPrintType16(long dno);
    void ExcelSlipInvoice(long dno);

    // The figures of the slip the markup note was last set up for.
    const SlipFigures &figures() const { return figures_; }

    // PrintOwner: handed to the layout whose job is printing.
    QVariant alpha(int index) override;
    void NoTotalAction() override;
    void BKGRD() override;

private:
    void printMarkup(long dno, int layout);
    Session session_;
    SlipPrintOptions options_;
    SlipFigures figures_;
    PrintJobState job_;
    // The layout of the markup note being printed, this print's own.
    std::unique_ptr<SlipLayout> printing_;
};

namespace slipprint {
// The message for a spreadsheet note asked of a dot printer.
QString LaserPrinterNeededMessage();  // "レーザープリンターを選択して下さい"
}  // namespace slipprint

}  // namespace zv
