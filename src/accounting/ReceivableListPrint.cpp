#include "accounting/ReceivableListPrint.h"

#include "accounting/ReceivableList.h"
#include "foundation/Global.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "print/dialog.h"

#include <memory>

namespace zv::accounting {

namespace {

constexpr int B4 = 12;

struct Column {
    const char *heading, *source, *kind, *format;
    bool totalled;
};

const Column Columns[] = {
    {"ｺｰﾄﾞ", "TorCode", "N", "#####", false},           {"得意先", "@0", "S", "20", false},
    {"前回請求額", "Zenkaigaku", "N", "###,###,###", true}, {"現金", "Genkin", "N", "###,###,###", true},
    {"小切手", "Kogite", "N", "###,###,###", true},        {"振込", "Furikomi", "N", "###,###,###", true},
    {"手形", "Tegata", "N", "###,###,###", true},          {"相殺", "Sousai", "N", "###,###,###", true},
    {"調整", "Chousei", "N", "##,###,###", true},          {"入金合計", "NTotal", "N", "###,###,###", true},
    {"売上", "Gaku", "N", "###,###,###", true},            {"返品", "HGaku", "N", "##,###,###", true},
    {"値引", "NGaku", "N", "##,###,###", true},            {"経費", "KGaku", "N", "##,###,###", true},
    {"消費税", "Zeigaku", "N", "##,###,###", true},        {"請求額", "@1", "N", "###,###,###", true},
};

}  // namespace

bool ReceivableListPrint::BuildJob(int month, const QString &monthText, int office) {
    auto rows = std::make_shared<db::Recordset>(MasterDB->openRecordset(ReceivableListSql(), {office, 200 + month}));
    if (rows->eof()) return false;
    PrintJob.Data = rows;
    PrintJob.Owner = this;
    PB::BeginJob();
    PrintJob.OwnerFooter = true;
    PrintJob.BreakField = QStringLiteral("ClassCode");
    PB::AddLine(QStringLiteral("<AREA>21600,16080"));
    for (const Column &c : Columns) {
        PrintColumn col;
        PB::ClearColumn(col);
        col.Heading = QString::fromUtf8(c.heading);
        col.Source = QString::fromLatin1(c.source);
        col.Kind = QString::fromLatin1(c.kind);
        col.Format = QString::fromLatin1(c.format);
        col.Totalled = c.totalled;
        col.Gap = 60;
        PB::AddColumn(col);
    }
    for (const QString &line :
         {QStringLiteral("<FONT>ＭＳ 明朝"), QStringLiteral("<SIZE>20"), QStringLiteral("<CENTER>"),
          QStringLiteral("売掛残高一覧表  %1月度").arg(monthText), QStringLiteral("<LEFT>"), QStringLiteral("<SIZE>12"),
          QStringLiteral("<LOCATE>16800,120"), QStringLiteral("<PAGE>"), QStringLiteral("<LOCATE>16560,360"),
          QStringLiteral("<DATE>1"), QStringLiteral("<SIZE>10"), QStringLiteral("<LOCATE>240,1680"),
          QStringLiteral("<DTPOS>"), QStringLiteral("<ZOUBUN>240"),
          dialog::CurrentPaper() == B4 ? QStringLiteral("<DTCNT>45") : QStringLiteral("<DTCNT>48")})
        PB::AddLine(line);
    return true;
}

QVariant ReceivableListPrint::alpha(int index) {
    const db::Recordset &r = *PrintJob.Data;
    switch (index) {
    case 0:
        return AccountName(r.value(QStringLiteral("NouSeiFlag")), r.text(QStringLiteral("TorNamae")),
                           r.text(QStringLiteral("TorRyaku")), r.text(QStringLiteral("NouRyaku")), QStringLiteral("  "));
    case 1:
        return (r.currency(QStringLiteral("Zenkaigaku")) + r.currency(QStringLiteral("KTotal")) +
                r.currency(QStringLiteral("Zeigaku")) - r.currency(QStringLiteral("NTotal")))
            .toVariant();
    default: return QString();
    }
}

}  // namespace zv::accounting
