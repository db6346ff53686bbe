/*
 * Reads one maker's sizes with their five prices, for the screen and for print, through the same
 * query. The screen takes makerPriceRows() and shows them through makerPriceColumns();
 * prepareMakerPriceList() instead hands an open recordset to the print job and adds columns, title
 * and fixed texts around it. Both sides find their values by the column names of listSql(), so a
 * renamed column has to change in all these places.
 */
#include "prices/MakerPriceList.h"

#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "print/FixedTextFit.h"
#include "print/ListPrint.h"
#include "print/PB.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <optional>

namespace zv::prices {

namespace {

constexpr int Gap = 120;

// The list prints no page sums: its page footer is empty.
class NoFooter : public PrintOwner {
public:
    void NoTotalAction() override {}
};

// The inner join leaves out products without a size. The aliases keep the two Namae columns apart,
// and the order by product and then size keeps the sizes of a product together.
QString listSql() {
    return QStringLiteral("SELECT Hin.Code, Hin.Namae AS HinNamae, Kata, Siz.Code, Siz.Namae AS SizNamae, "
                          "Siz.Uri1, Siz.Uri2, Siz.Uri3, Siz.Uri4, Siz.Uri5 "
                          "FROM Hin INNER JOIN Siz ON Hin.Code = Siz.HinCode WHERE MakCode = ? "
                          "ORDER BY Hin.Code, Siz.Code");
}

// The company block of the list handed to customers.
void addCompanyBlock(PrintJobState &job, db::Database &db) {
    const db::Recordset com = db.openRecordset(QStringLiteral("SELECT * FROM Com LIMIT 1"));
    // Without a company row the list is still printed, just without this block.
    if (com.eof()) return;
    const auto field = [&com](const char *name) { return com.text(QString::fromLatin1(name)); };
    // The name under the date (which stands at 360 in 9 points), in 18
    // points so that twenty characters end on B4 turned.
    PB::AddLine(job, QStringLiteral("<SIZE>18"));
    PB::AddLine(job, QStringLiteral("<FREE>12920,600,") + field("Kaisya"));
    // A <SIZE> line counts for the <FREE> texts added after it, so the order of these calls
    // decides which text gets which size: 18 for the name, 11 for the address, 9 for the telephone
    // line.
    PB::AddLine(job, QStringLiteral("<SIZE>11"));
    PB::AddLine(job, QStringLiteral("<FREE>12360,960,〒") + options::ZipText(com.value(QStringLiteral("Yubin"))));
    PB::AddLine(job, QStringLiteral("<FREE>13400,960,") + field("Addr1"));
    PB::AddLine(job, QStringLiteral("<FREE>13400,1200,") + field("Addr2"));
    PB::AddLine(job, QStringLiteral("<SIZE>9"));
    PB::AddLine(job, QStringLiteral("<FREE>13400,1440,Phone: ") + field("Tel") + QStringLiteral(" F a x: ") + field("Fax"));
}

}  // namespace

QVector<MakerPriceRow> makerPriceRows(db::Database &db, long makCode) {
    QVector<MakerPriceRow> rows;
    db.forEachRow(listSql(), {qlonglong(makCode)}, [&rows](const db::Recordset &rs) {
        MakerPriceRow r{rs.text(QStringLiteral("HinNamae")), rs.text(QStringLiteral("SizNamae")), {}};
        // The array counts from 0 and the columns from 1: uri[0] is Uri1, the price under "Ａ", and
        // uri[4] is Uri5, the one under "Ｅ".
        for (int i = 0; i < 5; ++i) r.uri[size_t(i)] = rs.currency(QStringLiteral("Uri%1").arg(i + 1));
        rows.push_back(r);
    });
    return rows;
}

QVector<ListColumn<MakerPriceRow>> makerPriceColumns() {
    QVector<ListColumn<MakerPriceRow>> columns{
        {.heading = QStringLiteral("品名"), .width = 2500, .text = [](const MakerPriceRow &r) { return r.hinNamae; }},
        {.heading = QStringLiteral("サイズ"), .width = 2000, .text = [](const MakerPriceRow &r) { return r.sizNamae; }}};
    const QString ranks[5] = {QStringLiteral("Ａ"), QStringLiteral("Ｂ"), QStringLiteral("Ｃ"), QStringLiteral("Ｄ"),
                              QStringLiteral("Ｅ")};
    const QString mask = QStringLiteral("##,###,##0.00");
    // The lambdas capture rank and mask by value because they are called after this function has
    // returned. The text is the masked form, while figure hands out the unmasked number with a
    // format of its own.
    for (size_t rank = 0; rank < 5; ++rank)
        columns.push_back({.heading = ranks[rank],
                           .width = 1400,
                           .text = [rank, mask](const MakerPriceRow &r) { return Utility::RightFormat(r.uri[rank], mask); },
                           .alignment = Qt::AlignRight,
                           .figure = [rank](const MakerPriceRow &r) { return std::optional<Currency>(r.uri[rank]); },
                           .format = QStringLiteral("#,##0.00")});
    return columns;
}

LayoutPaper makerListPaper() { return ListPrint::B4Landscape; }

bool prepareMakerPriceList(PrintJobState &job, db::Database &db, const MakerPrintChoice &choice) {
    auto rows = std::make_shared<db::Recordset>(db.openRecordset(listSql(), {qlonglong(choice.makCode)}));
    // Leaves before the job is touched, so a maker without sizes leaves it as the caller passed
    // it.
    if (rows->isEmpty()) return false;
    // The job is given the address of this object, so it has to outlive the call; it holds no
    // data, and all jobs can share it.
    static NoFooter owner;
    ListPrint::Begin(job, rows, &owner, makerListPaper());
    job.OwnerFooter = true;
    const QString S = QStringLiteral("S");
    QVector<ListPrint::Column> columns{{QStringLiteral("商品名"), QStringLiteral("HinNamae"), S, QStringLiteral("30"), Gap},
                                       {QStringLiteral("型名"), QStringLiteral("Kata"), S, QStringLiteral("20"), Gap},
                                       {QStringLiteral("サイズ名"), QStringLiteral("SizNamae"), S, QStringLiteral("20"), Gap}};
    // A rank switched off gets no column at all: with only the first and third on, Uri1 and Uri3
    // follow the three name columns. The price columns share one heading, so the rank letter is
    // not printed.
    for (int i = 0; i < 5; ++i)
        if (choice.ranks[size_t(i)])
            columns << ListPrint::Column{QStringLiteral("価格"), QStringLiteral("Uri%1").arg(i + 1), QStringLiteral("N"),
                                         QStringLiteral("#,###,##0.00"), Gap};
    ListPrint::AddColumns(job, columns);
    ListPrint::AddTitle(job, QStringLiteral("メーカー別商品価格表"));
    PB::AddLine(job, QStringLiteral("<SIZE>12"));
    PB::AddLine(job, QStringLiteral("<FREE>240,960,ﾒｰｶｰ: ") + choice.makerName);
    if (choice.companyBlock) addCompanyBlock(job, db);
    ListPrint::AddRows(job, 240, 1680, 10);
    // Has to follow the title, maker line and company block, since it can fit only texts the job
    // already holds.
    print::FitFixedTexts(job);  // a longer name or address keeps to the paper
    return true;
}

}  // namespace zv::prices
