#include "foundation/StockLedger.h"

#include "foundation/DaichouStock.h"
#include "foundation/Global.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"

#include <stdexcept>

namespace zv::SysFunc {

namespace {

const QString KeyWhere = QStringLiteral("HinCode=? AND SizCode=? AND EigCode=?");

// The purchase and sales columns the record's movements are added to.
struct Movement {
    const char *name;
    Currency StockMonthRec::*field;
};
constexpr Movement Movements[] = {
    {"SSuu", &StockMonthRec::SSuu},   {"SGaku", &StockMonthRec::SGaku},   {"SHGaku", &StockMonthRec::SHGaku},
    {"SNGaku", &StockMonthRec::SNGaku}, {"SKGaku", &StockMonthRec::SKGaku}, {"USuu", &StockMonthRec::USuu},
    {"UGaku", &StockMonthRec::UGaku},   {"UHGaku", &StockMonthRec::UHGaku}, {"UNGaku", &StockMonthRec::UNGaku},
    {"UKGaku", &StockMonthRec::UKGaku},
};

QVariant nameOf(const db::Recordset &rs, const QString &field) {
    return dbAccess::EmptyToSpace(dbAccess::NullToEmpty(rs.value(field)));
}

// A new head takes the item's names and classes; a class, department or
// maker without its master row gets code 0.
void copyItemNames(db::Recordset &head, const StockMonthRec &rec, int tanCode, const QString &tanName) {
    const auto rs = MasterDB->openRecordset(
        QStringLiteral(
            "SELECT Hin.Namae AS HinNamae, Hin.Kata AS Kata, Siz.Namae AS SizNamae, "
            "Bgr.Code AS BgrCode, Bgr.Namae AS BgrNamae, Bum.Code AS BumCode, Bum.Namae AS BumNamae, "
            "Dai.DaiCode AS DaiCode, Dai.Namae AS DaiNamae, Chu.ChuCode AS ChuCode, Chu.Namae AS ChuNamae, "
            "Sho.ShoCode AS ShoCode, Sho.Namae AS ShoNamae, Mak.Code AS MakCode, Mak.Namae AS MakNamae "
            "FROM Siz INNER JOIN Hin ON Siz.HinCode = Hin.Code "
            "LEFT JOIN Bgr ON Hin.BgrCode = Bgr.Code "
            "LEFT JOIN Bum ON Hin.BgrCode = Bum.BgrCode AND Hin.BumCode = Bum.Code "
            "LEFT JOIN Dai ON Hin.DaiCode = Dai.DaiCode "
            "LEFT JOIN Chu ON Hin.ChuCode = Chu.ChuCode AND Hin.DaiCode = Chu.DaiCode "
            "LEFT JOIN Sho ON Hin.ShoCode = Sho.ShoCode AND Hin.ChuCode = Sho.ChuCode AND Hin.DaiCode = Sho.DaiCode "
            "LEFT JOIN Mak ON Hin.MakCode = Mak.Code "
            "WHERE Siz.HinCode=? AND Siz.Code=?"),
        {rec.HinCode, rec.SizCode});
    if (rs.eof()) return;
    for (const char *f : {"HinNamae", "Kata", "SizNamae", "BgrNamae", "BumNamae", "DaiNamae", "ChuNamae", "ShoNamae",
                          "MakNamae"})
        head.setValue(QString::fromLatin1(f), nameOf(rs, QString::fromLatin1(f)));
    for (const char *f : {"BgrCode", "BumCode", "DaiCode", "ChuCode", "ShoCode", "MakCode"})
        head.setValue(QString::fromLatin1(f), rs.integer(QString::fromLatin1(f)));
    head.setValue(QStringLiteral("TanCode"), tanCode);
    head.setValue(QStringLiteral("TanNamae"), dbAccess::EmptyToSpace(tanName));
}

void copyShelves(db::Recordset &head, const StockMonthRec &rec, int office) {
    const auto rs = MasterDB->openRecordset(
        QStringLiteral("SELECT Tn1Code,Tn2Code FROM SizX WHERE HinCode=? AND Code=? AND EigCode=?"),
        {rec.HinCode, rec.SizCode, office});
    head.setValue(QStringLiteral("Tn1Code"), rs.eof() ? 0 : rs.integer(QStringLiteral("Tn1Code")));
    head.setValue(QStringLiteral("Tn2Code"), rs.eof() ? 0 : rs.integer(QStringLiteral("Tn2Code")));
}

}  // namespace

void RebuildHinLedger(const StockMonthRec &rec, int month, int office, int tanCode, const QString &tanName) {
    if (month < 1 || month > 12) throw std::invalid_argument("stock month outside 1 to 12");
    db::Database &db = *MasterDB;
    db::Transaction tx(db);

    const auto hin = db.openRecordset(QStringLiteral("SELECT ZaiFlag FROM Hin WHERE Code=?"), {rec.HinCode});
    const bool keepsStock = !hin.eof() && hin.integer(QStringLiteral("ZaiFlag")) != 2;
    const QVariantList key = {rec.HinCode, rec.SizCode, office};

    auto head = db.openTable(QStringLiteral("Thi"), KeyWhere, key);
    const bool newHead = head.eof();
    if (newHead) {
        head.addNew();
        head.setValue(QStringLiteral("HinCode"), rec.HinCode);
        head.setValue(QStringLiteral("SizCode"), rec.SizCode);
        head.setValue(QStringLiteral("EigCode"), office);
        head.setValue(QStringLiteral("Nendo"), qlonglong(gNendo));
        head.setValue(QStringLiteral("Zan"), Currency());
        copyItemNames(head, rec, tanCode, tanName);
    } else {
        head.edit();
    }

    auto months = db.openTable(QStringLiteral("ThiD"), KeyWhere, key, QStringLiteral("Getudo"));
    if (months.findFirst([month](const db::Recordset &r) { return r.integer(QStringLiteral("Getudo")) == month; })) {
        months.edit();
    } else {
        months.addNew();
        months.setValue(QStringLiteral("HinCode"), rec.HinCode);
        months.setValue(QStringLiteral("SizCode"), rec.SizCode);
        months.setValue(QStringLiteral("EigCode"), office);
        months.setValue(QStringLiteral("Getudo"), month);
    }
    for (const Movement &m : Movements) {
        const QString f = QString::fromLatin1(m.name);
        months.setValue(f, months.currency(f) + rec.*(m.field));
    }
    months.setValue(QStringLiteral("STotal"), months.currency(QStringLiteral("SGaku")) +
                                                  months.currency(QStringLiteral("SHGaku")) +
                                                  months.currency(QStringLiteral("SNGaku")) +
                                                  months.currency(QStringLiteral("SKGaku")));
    months.setValue(QStringLiteral("UTotal"), months.currency(QStringLiteral("UGaku")) +
                                                  months.currency(QStringLiteral("UHGaku")) +
                                                  months.currency(QStringLiteral("UNGaku")) +
                                                  months.currency(QStringLiteral("UKGaku")));
    if (keepsStock) {
        if (newHead) {
            months.setValue(QStringLiteral("ZSuu"), rec.TSuu);
        } else {
            months.setValue(QStringLiteral("KSuu"), rec.TSuu - months.currency(QStringLiteral("ZSuu")));
        }
        months.setValue(QStringLiteral("TSuu"), rec.TSuu);
    }
    const Currency closing = months.currency(QStringLiteral("TSuu"));
    months.update();
    if (keepsStock) Daichou::PostStockMonth(head, months, month, rec, closing, office);

    copyShelves(head, rec, office);
    head.update();
    tx.commit();
}

}  // namespace zv::SysFunc
