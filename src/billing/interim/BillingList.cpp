#include "billing/interim/BillingList.h"

#include "foundation/Lookups.h"
#include "foundation/NumberMask.h"
#include "platform/db/Recordset.h"
#include "platform/print/RecordingSurface.h"
#include "print/ListPrint.h"
#include "print/PB.h"
#include "print/dialog.h"
#include "print/QuantityMask.h"

#include <optional>

namespace zv::interim {

namespace {

// The room between the printed columns: more than a blank of the rows' size.
constexpr int Gap = 240;

// A number with the mask, right-aligned in the mask's width or wider.
QString fitted(const Currency &value, const QString &mask) {
    return Utility::FormatMask(value, mask).rightJustified(mask.size(), QLatin1Char(' '));
}

void fillWorkTable(db::Database &db, const QList<BillingRow> &rows) {
    db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS BillingList (Position INTEGER, aHinCode TEXT, "
                              "aHinNamae TEXT, aSizCode TEXT, aSizNamae TEXT, tSuu NUMERIC(19,4), "
                              "aUTanka NUMERIC(19,4), tUGaku NUMERIC(19,4))"));
    db.execute(QStringLiteral("DELETE FROM BillingList"));
    int position = 0;
    for (const BillingRow &r : rows)
        db.execute(QStringLiteral("INSERT INTO BillingList VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {++position, r.hinCode, r.hinNamae, r.sizCode, r.sizNamae, r.suu.toVariant(), r.uTanka.toVariant(),
                    r.amount.toVariant()});
}

}  // namespace

QList<long> EveryCustomer(db::Database &db) {
    QList<long> codes;
    db.forEachRow(QStringLiteral("SELECT Code FROM Tor ORDER BY Code"), {},
                  [&](const db::Recordset &rs) { codes << long(rs.integer(QStringLiteral("Code"))); });
    return codes;
}

LayoutPaper BillingListPaper() { return {8, LayoutPaper::Landscape}; }

Currency TruncatedYen(const Currency &amount) { return Currency::fromRaw(amount.raw() / Currency::Scale * Currency::Scale); }

QList<BillingRow> BillingRows(db::Database &db, int office, long torCode, const QDate &from, const QDate &to) {
    // A corrected or deleted slip that was posted stays with a negative
    // number until the next ledger run; what the customer bought is the
    // slip as it stands now, so those copies take no part.
    QList<BillingRow> rows;
    db.forEachRow(
        QStringLiteral("SELECT HinCode, HinNamae, SizCode, SizNamae, Suu, UTanka, UGaku, ZeiGaku FROM Dud "
                       "WHERE Hizuke >= ? AND Hizuke <= ? AND TorCode = ? AND EigCode = ? AND Dno > 0 "
                       "ORDER BY HinCode, SizCode, Hizuke, Dno, Eda"),
        {db::dateParam(from), db::dateParam(to), qlonglong(torCode), office}, [&](const db::Recordset &rs) {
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

QVector<ListColumn<BillingRow>> BillingColumns(bool decimalQuantities) {
    const auto figure = [](const QString &heading, int width, Currency BillingRow::*value, const QString &mask) {
        return ListColumn<BillingRow>{.heading = heading,
                                      .width = width,
                                      .text = [value, mask](const BillingRow &r) { return fitted(r.*value, mask); },
                                      .alignment = Qt::AlignRight,
                                      .figure = [value](const BillingRow &r) { return std::optional<Currency>(r.*value); },
                                      .format = mask};
    };
    return {{.heading = QStringLiteral("商品コード"), .width = 1800, .text = [](const BillingRow &r) { return r.hinCode; }, .whole = true},
            {.heading = QStringLiteral("商 品 名"), .width = 1800, .text = [](const BillingRow &r) { return r.hinNamae; }},
            {.heading = QStringLiteral("サイズ名"), .width = 1800, .text = [](const BillingRow &r) { return r.sizNamae; }},
            figure(QStringLiteral("数  量"), 1000, &BillingRow::suu, print::QuantityMask(QStringLiteral("##,##0"), decimalQuantities)),
            figure(QStringLiteral("単  価"), 1200, &BillingRow::uTanka, QStringLiteral("#,###,##0.00")),
            figure(QStringLiteral("金  額"), 1200, &BillingRow::amount, QStringLiteral("#,###,##0.00"))};
}

QVariant BillingListPrint::alpha(int) {
    return QVariant::fromValue(TruncatedYen(job_.Data->currency(QStringLiteral("tUGaku"))));
}

print::RecordedDocument PrintBillingLists(const Session &session, const QList<long> &torCodes, const QDate &from,
                                          const QDate &to) {
    return BillingListPrint(session).print(torCodes, from, to);
}

print::RecordedDocument BillingListPrint::print(const QList<long> &torCodes, const QDate &from, const QDate &to) {
    const Session &session = session_;
    print::RecordingSurface pages;
    const QString N = QStringLiteral("N"), S = QStringLiteral("S");
    for (long tor : torCodes) {
        const QList<BillingRow> rows = BillingRows(session.db(), session.gEigCode, tor, from, to);
        if (rows.isEmpty()) continue;
        fillWorkTable(session.db(), rows);
        // Printed on the paper it is drawn for, A3 turned, or on B4 turned
        // when that is chosen.
        const bool b4 = dialog::CurrentPaper() == ListPrint::B4Landscape.paper;
        job_ = PrintJobState(PrintOptions::of(session));
        PrintJobState &job = job_;
        ListPrint::Begin(job, std::make_shared<db::Recordset>(
                                  session.db().openRecordset(QStringLiteral("SELECT * FROM BillingList ORDER BY Position"))),
                         this, b4 ? ListPrint::B4Landscape : BillingListPaper(), 21600, ListPrint::Sheet::Declared);
        // Each column holds the widest figure of its kind at the rows' 13
        // points: a price the slip screen takes, sums of eleven figures (a
        // page of lines at the widest amount); a blank and more between
        // the columns, so that a name as long as its field ends clear of the
        // next one.
        ListPrint::AddColumns(job, {{QStringLiteral("商品コード"), QStringLiteral("aHinCode"), S, QStringLiteral("13"), Gap},
                                    {QStringLiteral("商品名"), QStringLiteral("aHinNamae"), S, QStringLiteral("30"), Gap},
                                    {QStringLiteral("サイズ名"), QStringLiteral("aSizNamae"), S, QStringLiteral("30"), Gap},
                                    {QStringLiteral("数量"), QStringLiteral("tSuu"), N, print::QuantityMask(QStringLiteral("###,###"), session.gDecimalQuantities != 0), Gap},
                                    {QStringLiteral("単価"), QStringLiteral("aUTanka"), N, QStringLiteral("###,###,##0.00"), Gap},
                                    {QStringLiteral("販売金額"), QStringLiteral("tUGaku"), N, QStringLiteral("##,###,###,##0.00"), 480, true},
                                    {QStringLiteral("切捨販売額"), QStringLiteral("@0"), N, QStringLiteral("##,###,###,##0"), Gap, true}});
        ListPrint::AddTitle(job, QStringLiteral("請 求 書 一 覧"));
        // The customer between the title and the headings: room for a
        // name of forty characters in 12 points.
        ListPrint::AddLines(job, {QStringLiteral("<SIZE>12"),
                                  QStringLiteral("<FREE>4800,450,") +
                                      Utility::NameByCode(session.db(), QStringLiteral("Tor"), qlonglong(tor)).toString() + QStringLiteral(" 殿")});
        ListPrint::AddRows(job, 240, 720, 13);
        PB::RunJob(job);
        const print::RecordedDocument &doc = PB::LastDocument(job);
        for (int p = 0; p < doc.pageCount(); ++p) doc.replayPage(p, pages);
    }
    return pages.document();
}

}  // namespace zv::interim
