#include "slips/print/OrderSheets.h"

#include "foundation/Values.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "print/PrintError.h"
#include "slips/entry/SlipDraft.h"
#include "slips/print/PlacedJob.h"
#include "print/FixedTextFit.h"
#include "print/QuantityMask.h"
#include "print/TextFit.h"

#include <memory>

namespace zv::slipprint {

namespace {

const QString RoundGothic = QStringLiteral("HG丸ｺﾞｼｯｸM-PRO");
const QString Gothic = QStringLiteral("ＭＳ ゴシック");
constexpr int SplitAt = 5;  // the first characters of a name print apart
// Where the line's texts stand: the name after its first characters,
// with the print name under it, then the first characters, the model,
// the quantity and the unit on the row between.
constexpr int NameX = 1260;
// The print name in 8 points below the name's 9, clear of it and of the
// next line's name.
constexpr int PrintNameY = 190;
constexpr int FirstPartX = 4200;
constexpr int HalfWidth9 = 90;  // a half-width character of 9 points
// The model a blank after the name's first five characters.
constexpr int ModelX = FirstPartX + SplitAt * 2 * HalfWidth9 + HalfWidth9;
// The quantity's box holds the six figures the slip screen takes
// ("999999", "9999.5") in 9 points, and the model before it its twenty
// bytes in 8 points: the unit stands after both.
const QString QuantityFigures = QStringLiteral("######");
constexpr int UnitX = 7520;
// What the model leaves the quantity: six figures and the blank after them.
constexpr int QuantityRoom = 7 * HalfWidth9;

// The quantity ends a blank before the unit, with its decimal where the
// setting allows one.
int quantityX(const QString &mask) { return UnitX - HalfWidth9 * int(mask.size() + 1); }

// A text of `points` cut to end a blank before `next`.
QString cutBefore(const QString &text, int points, int x, int next) {
    return print::CutToWidth(text, RoundGothic, points, next - x - print::BlankOf(points));
}

QString failure(int number, long dno, const QString &description) {
    return QStringLiteral("エラー:%1 発注伝票 No.%2 は印刷されていません。（%3）").arg(number).arg(dno).arg(description);
}

}  // namespace

QList<long> OrderSlipsOfDay(const Session &session, const QDate &day, long supplier) {
    QString sql = QStringLiteral("SELECT Dno FROM Dhr WHERE Hizuke = ? AND EigCode = ?");
    QVariantList params{db::dateParam(day), session.gEigCode};
    if (supplier != 0) {
        sql += QStringLiteral(" AND SirCode = ?");
        params << qlonglong(supplier);
    }
    db::Recordset rs = session.db().openRecordset(sql + QStringLiteral(" ORDER BY SirCode, Dno"), params);
    QList<long> orders;
    for (; !rs.eof(); rs.moveNext()) orders << long(rs.integer(QStringLiteral("Dno")));
    return orders;
}

bool OrderSheetPrint::prepare(long dno, const OrderSheetDate &date) {
    // The lines in line order with what the sheet prints of their product,
    // supplier and unit; a line whose product row is gone keeps the name
    // stored on it. A one-time supplier is the name typed for this order,
    // not the standard one-time row of the supplier master.
    auto lines = std::make_shared<db::Recordset>(session_.db().openRecordset(
        QStringLiteral("SELECT Dhd.Eda, COALESCE(Hin.Namae, Dhd.HinNamae) AS HinName, Hin.PNamae, Hin.Kata, Dhd.Suu, "
                       "Tni.Namae AS TniNamae, "
                       "CASE WHEN Dhr.SirCode = ? AND TempSir.Dno IS NOT NULL THEN TempSir.Namae ELSE Sir.Namae END AS SirNamae, "
                       "CASE WHEN Dhr.SirCode = ? AND TempSir.Dno IS NOT NULL THEN '' ELSE Sir.Tenmei END AS Tenmei "
                       "FROM Dhd INNER JOIN Dhr ON Dhd.EigCode = Dhr.EigCode AND Dhd.Dno = Dhr.Dno "
                       "LEFT JOIN Sir ON Dhr.SirCode = Sir.Code "
                       "LEFT JOIN TempSir ON TempSir.Kind = 'Dhr' AND TempSir.Dno = Dhr.Dno AND TempSir.EigCode = Dhr.EigCode "
                       "LEFT JOIN Hin ON Dhd.HinCode = Hin.Code "
                       "LEFT JOIN Tni ON Dhd.TniCode = Tni.Code "
                       "WHERE Dhr.Dno = ? AND Dhr.EigCode = ? ORDER BY Dhd.Eda"),
        {qlonglong(slips::OneTimePartnerCode), qlonglong(slips::OneTimePartnerCode), qlonglong(dno), session_.gEigCode}));
    if (lines->eof()) return false;
    const QString supplierName = lines->text(QStringLiteral("SirNamae"));
    const QString shopName = lines->text(QStringLiteral("Tenmei"));

    job_ = PrintJobState(PrintOptions::of(session_));
    // The sheet prints full size whatever the reduced printing setting says.
    job_.FullSize = true;
    BeginPlacedJob(job_, *this, lines, paper());
    PB::AddLine(job_, QStringLiteral("<AREA>10800,15840"));
    PB::AddLine(job_, QStringLiteral("<FONT>") + RoundGothic);
    PB::AddLine(job_, QStringLiteral("<SIZE>6"));
    PB::AddColumn(job_, PlacedColumn(QStringLiteral("@0"), QStringLiteral("S"), QStringLiteral("60"), RoundGothic, 9, NameX, 0));
    PB::AddColumn(job_, PlacedColumn(QStringLiteral("@2"), QStringLiteral("S"), QStringLiteral("60"), RoundGothic, 8, NameX,
                               PrintNameY));
    PB::AddColumn(job_, PlacedColumn(QStringLiteral("@1"), QStringLiteral("S"), QStringLiteral("10"), RoundGothic, 9, FirstPartX, 90));
    PB::AddColumn(job_, PlacedColumn(QStringLiteral("@3"), QStringLiteral("S"), QStringLiteral("20"), RoundGothic, 8, ModelX, 90));
    const QString quantityMask = print::QuantityMask(QuantityFigures, session_.gDecimalQuantities != 0);
    PB::AddColumn(job_, PlacedColumn(QStringLiteral("Suu"), QStringLiteral("N"), quantityMask, Gothic, 9, quantityX(quantityMask), 90));
    PB::AddColumn(job_, PlacedColumn(QStringLiteral("TniNamae"), QStringLiteral("S"), QStringLiteral("4"), Gothic, 9, UnitX, 90));
    PB::AddLine(job_, QStringLiteral("<FONT>") + RoundGothic);
    PB::AddLine(job_, QStringLiteral("<SIZE>14"));
    PB::AddLine(job_, FreeLine(1080, 1140, supplierName));
    PB::AddFree(job_, 1080, 1440, print::LineText(QString(), shopName));  // a shop name is never cut
    PB::AddLine(job_, QStringLiteral("<SIZE>11"));
    PB::AddLine(job_, FreeLine(8000, 480, date.year.trimmed()));
    PB::AddLine(job_, FreeLine(8880, 480, date.month.trimmed()));
    PB::AddLine(job_, FreeLine(9600, 480, date.day.trimmed()));
    PB::AddLine(job_, QStringLiteral("<LOCATE>0,3160"));
    PB::AddLine(job_, QStringLiteral("<DTPOS>"));
    PB::AddLine(job_, QStringLiteral("<ZOUBUN>360"));
    PB::AddLine(job_, QStringLiteral("<DTCNT>%1").arg(LinesPerPage));
    print::FitFixedTexts(job_);
    return true;
}

QVariant OrderSheetPrint::alpha(int index) {
    const QString name = job_.Data->text(QStringLiteral("HinName"));
    // Each text ends before the next one of its row.
    switch (index) {
    case 0: return cutBefore(name.mid(SplitAt), 9, NameX, FirstPartX);
    case 1: return cutBefore(name.left(SplitAt), 9, FirstPartX, ModelX);
    case 2: return cutBefore(job_.Data->text(QStringLiteral("PNamae")), 8, NameX, FirstPartX);
    case 3: return cutBefore(job_.Data->text(QStringLiteral("Kata")), 8, ModelX, UnitX - QuantityRoom);
    default: return QString("");
    }
}

QStringList PrintOrderSheets(const Session &session, const QList<long> &orders, const OrderSheetDate &date) {
    QStringList failures;
    for (long dno : orders) {
        try {
            OrderSheetPrint sheet(session);
            if (sheet.prepare(dno, date)) PB::PrintDocument(sheet.job());
        } catch (const print::PrintError &e) {
            failures << failure(e.number(), dno, e.description());
        } catch (const db::DbError &e) {
            failures << failure(e.number(), dno, e.description());
        }
    }
    return failures;
}

}  // namespace zv::slipprint
