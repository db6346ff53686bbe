#include "analysis/PeriodSummaryPrint.h"

#include "foundation/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"
#include "print/PB.h"
#include "print/dialog.h"

#include <memory>

namespace zv::analysis {

namespace {

constexpr int B4Paper = 12;
constexpr int PrintedColumns = 9;

}  // namespace

bool PeriodSummaryPrint::prepare(SummaryOrder order) {
    auto rows = std::make_shared<db::Recordset>(MasterDB->openRecordset(summaryReadBack(order)));
    if (rows->eof()) return false;
    PrintJob.Data = rows;
    PrintJob.Owner = this;
    PB::BeginJob();
    PrintJob.Paper = paper();
    PB::AddLine(QStringLiteral("<AREA>21600,16080"));
    const bool purchases = mode_ == SummaryMode::Suppliers;
    const QString partner = mode_ == SummaryMode::Customers ? QStringLiteral("得意先")
                            : purchases                    ? QStringLiteral("仕入先")
                                                           : QStringLiteral("担当者");
    const QString amounts = QStringLiteral("###,###,###");
    struct Column {
        QString heading, source, kind, format;
        int gap;
        bool totalled;
    };
    const Column columns[PrintedColumns] = {
        {QStringLiteral("コード"), QStringLiteral("Code"), QStringLiteral("N"), QStringLiteral("######"), 480, false},
        {partner, QStringLiteral("Namae"), QStringLiteral("S"), QStringLiteral("30"), 480, false},
        {purchases ? QStringLiteral("仕入") : QStringLiteral("売上"), QStringLiteral("UGaku"), QStringLiteral("N"), amounts, 480, true},
        {QStringLiteral("返品"), QStringLiteral("HGaku"), QStringLiteral("N"), amounts, 480, true},
        {QStringLiteral("値引"), QStringLiteral("NGaku"), QStringLiteral("N"), amounts, 480, true},
        {QStringLiteral("経費"), QStringLiteral("KGaku"), QStringLiteral("N"), amounts, 480, true},
        {purchases ? QStringLiteral("仕入額") : QStringLiteral("売上額"), QStringLiteral("@0"), QStringLiteral("N"), amounts, 120, true},
        {purchases ? QStringLiteral("売上合計") : QStringLiteral("仕入合計"), QStringLiteral("SGaku"), QStringLiteral("N"), amounts, 120, true},
        {QStringLiteral("粗利"), QStringLiteral("Arari"), QStringLiteral("N"), amounts, 120, true},
    };
    for (const Column &col : columns) {
        PrintColumn c;
        PB::ClearColumn(c);
        c.Heading = col.heading;
        c.Source = col.source;
        c.Kind = col.kind;
        c.Format = col.format;
        c.Gap = col.gap;
        c.Totalled = col.totalled;
        PB::AddColumn(c);
    }
    const QStringList lines{QStringLiteral("<FONT>ＭＳ 明朝"),      QStringLiteral("<SIZE>20"),
                            QStringLiteral("<CENTER>"),             summaryTitle(mode_),
                            QStringLiteral("<LEFT>"),               QStringLiteral("<SIZE>9"),
                            QStringLiteral("<LOCATE>16800,120"),    QStringLiteral("<PAGE>"),
                            QStringLiteral("<LOCATE>16560,360"),    QStringLiteral("<DATE>1"),
                            QStringLiteral("<SIZE>12"),             QStringLiteral("<LOCATE>240,720"),
                            QStringLiteral("<DTPOS>"),              QStringLiteral("<ZOUBUN>240"),
                            QStringLiteral("<DTCNT>%1").arg(dialog::CurrentPaper() == B4Paper ? 45 : 50)};
    for (const QString &l : lines) PB::AddLine(l);
    return true;
}

QVariant PeriodSummaryPrint::alpha(int index) {
    if (index != 0) return QString();
    const db::Recordset &rs = *PrintJob.Data;
    const Currency net = rs.currency(QStringLiteral("UGaku")) + rs.currency(QStringLiteral("HGaku")) +
                         rs.currency(QStringLiteral("NGaku")) + rs.currency(QStringLiteral("KGaku"));
    return net.toVariant();
}

bool writeSummaryBook(SummaryMode mode, const QVector<QStringList> &gridRows) {
    std::unique_ptr<Excel::ExportSheet> book;
    bool failed = false;
    Excel::CreateExportSheet(book, failed);
    if (failed) return false;
    const QStringList headings = summaryHeadings(mode);
    for (int c = 0; c < PrintedColumns; ++c) Excel::SetCellValue(*book, 1, c + 1, headings[c]);
    for (int r = 0; r < gridRows.size(); ++r)
        for (int c = 0; c < PrintedColumns; ++c) Excel::SetCellValue(*book, r + 2, c + 1, gridRows[r].value(c));
    return Excel::SaveExportBook(*book, summaryTitle(mode));
}

}  // namespace zv::analysis
