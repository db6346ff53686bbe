#include "billing/interim/BillingList.h"

#include "foundation/Global.h"
#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "platform/db/Recordset.h"
#include "platform/print/RecordingSurface.h"
#include "print/PB.h"
#include "print/PrintJob.h"
#include "print/dialog.h"
#include "print/QuantityMask.h"

namespace zv::interim {

namespace {

// A number with the mask, right-aligned in the mask's width or wider.
QString fitted(const Currency &value, const QString &mask) {
    return Utility::FormatMask(value, mask).rightJustified(mask.size(), QLatin1Char(' '));
}

// The print's "切捨販売額": the row's amount cut to whole yen.
class ListOwner : public PrintOwner {
public:
    QVariant alpha(int) override { return QVariant::fromValue(TruncatedYen(PrintJob.Data->currency(QStringLiteral("tUGaku")))); }
};

void fillWorkTable(const QList<BillingRow> &rows) {
    MasterDB->execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS BillingList (Position INTEGER, aHinCode TEXT, "
                                     "aHinNamae TEXT, aSizCode TEXT, aSizNamae TEXT, tSuu NUMERIC(19,4), "
                                     "aUTanka NUMERIC(19,4), tUGaku NUMERIC(19,4))"));
    MasterDB->execute(QStringLiteral("DELETE FROM BillingList"));
    int position = 0;
    for (const BillingRow &r : rows)
        MasterDB->execute(QStringLiteral("INSERT INTO BillingList VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {++position, r.hinCode, r.hinNamae, r.sizCode, r.sizNamae, r.suu.toVariant(), r.uTanka.toVariant(),
                           r.amount.toVariant()});
}

void addColumn(const char *heading, const char *source, const char *kind, const char *format, int gap, bool totalled) {
    PrintColumn c;
    PB::ClearColumn(c);
    c.Heading = QString::fromUtf8(heading);
    c.Source = QString::fromLatin1(source);
    c.Kind = QString::fromLatin1(kind);
    c.Format = QString::fromLatin1(format);
    if (c.Source == QLatin1String("tSuu")) c.Format = print::QuantityMask(c.Format);
    c.Gap = gap;
    c.Totalled = totalled;
    PB::AddColumn(c);
}

}  // namespace

LayoutPaper BillingListPaper() { return {8, LayoutPaper::Landscape}; }

Currency TruncatedYen(const Currency &amount) { return Currency::fromRaw(amount.raw() / Currency::Scale * Currency::Scale); }

QList<BillingRow> BillingRows(long torCode, const QDate &from, const QDate &to) {
    QList<BillingRow> rows;
    MasterDB->forEachRow(
        QStringLiteral("SELECT HinCode, HinNamae, SizCode, SizNamae, Suu, UTanka, UGaku, ZeiGaku FROM Dud "
                       "WHERE Hizuke >= ? AND Hizuke <= ? AND TorCode = ? AND EigCode = ? "
                       "ORDER BY HinCode, SizCode, Hizuke, Dno, Eda"),
        {db::dateParam(from), db::dateParam(to), qlonglong(torCode), gEigCode}, [&](const db::Recordset &rs) {
            const QString hin = rs.text(QStringLiteral("HinCode"));
            const QString siz = rs.text(QStringLiteral("SizCode"));
            if (rows.isEmpty() || rows.last().hinCode != hin || rows.last().sizCode != siz)
                rows << BillingRow{hin, rs.text(QStringLiteral("HinNamae")), siz, rs.text(QStringLiteral("SizNamae")), {},
                                   rs.currency(QStringLiteral("UTanka")), {}};
            BillingRow &r = rows.last();
            r.suu += rs.currency(QStringLiteral("Suu"));
            r.amount += rs.currency(QStringLiteral("UGaku")) + rs.currency(QStringLiteral("ZeiGaku"));
        });
    return rows;
}

QStringList GridTexts(const BillingRow &r) {
    return {r.hinCode, r.hinNamae, r.sizNamae, fitted(r.suu, QStringLiteral("##,##0")),
            fitted(r.uTanka, QStringLiteral("#,###,##0.00")), fitted(r.amount, QStringLiteral("#,###,##0.00"))};
}

print::RecordedDocument PrintBillingLists(const QList<long> &torCodes, const QDate &from, const QDate &to) {
    print::RecordingSurface pages;
    ListOwner owner;
    for (long tor : torCodes) {
        const QList<BillingRow> rows = BillingRows(tor, from, to);
        if (rows.isEmpty()) continue;
        fillWorkTable(rows);
        PB::BeginJob();
        PrintJob.Data = std::make_shared<db::Recordset>(
            MasterDB->openRecordset(QStringLiteral("SELECT * FROM BillingList ORDER BY Position")));
        PrintJob.Owner = &owner;
        // Drawn for A3 turned; B4 takes fewer rows a page.
        const bool b4 = dialog::CurrentPaper() == 12;
        PrintJob.Paper = LayoutPaper{b4 ? 12 : 8, LayoutPaper::Landscape};
        PB::AddLine(QStringLiteral("<PSIZE>%1,2").arg(b4 ? 12 : 8));
        PB::AddLine(QStringLiteral("<AREA>21600,16080"));
        addColumn("商品コード", "aHinCode", "S", "13", 120, false);
        addColumn("商品名", "aHinNamae", "S", "30", 120, false);
        addColumn("サイズ名", "aSizNamae", "S", "30", 120, false);
        addColumn("数量", "tSuu", "N", "###,###", 120, false);
        addColumn("単価", "aUTanka", "N", "#,###,##0.00", 120, false);
        addColumn("販売金額", "tUGaku", "N", "##,###,##0.00", 480, true);
        addColumn("切捨販売額", "@0", "N", "##,###,##0", 240, true);
        for (const QString &l : {QStringLiteral("<FONT>ＭＳ 明朝"), QStringLiteral("<SIZE>20"), QStringLiteral("<CENTER>"),
                                 QStringLiteral("請 求 書 一 覧"), QStringLiteral("<LEFT>"), QStringLiteral("<SIZE>9"),
                                 QStringLiteral("<LOCATE>16800,120"), QStringLiteral("<PAGE>"), QStringLiteral("<LOCATE>16560,360"),
                                 QStringLiteral("<DATE>1"), QStringLiteral("<SIZE>12")})
            PB::AddLine(l);
        // The customer between the title and the headings: room for a
        // name of forty characters in 12 points.
        PB::AddLine(QStringLiteral("<FREE>4800,450,") + Utility::NameByCode(QStringLiteral("Tor"), qlonglong(tor)).toString() +
                    QStringLiteral(" 殿"));
        PB::AddLine(QStringLiteral("<SIZE>13"));
        PB::AddLine(QStringLiteral("<LOCATE>240,720"));
        PB::AddLine(QStringLiteral("<DTPOS>"));
        PB::AddLine(QStringLiteral("<ZOUBUN>240"));
        PB::AddLine(b4 ? QStringLiteral("<DTCNT>45") : QStringLiteral("<DTCNT>50"));
        try {
            PB::RunJob();
        } catch (...) {
            PrintJob.Owner = nullptr;
            PrintJob.Data.reset();
            throw;
        }
        const print::RecordedDocument &doc = PB::LastDocument();
        for (int p = 0; p < doc.pageCount(); ++p) doc.replayPage(p, pages);
        PrintJob.Owner = nullptr;
        PrintJob.Data.reset();
    }
    return pages.document();
}

}  // namespace zv::interim
