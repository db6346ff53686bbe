/*
 * Turns the accounting-month rows of one office into the receivable balance list and into cell
 * texts for a spreadsheet template. One query, ordered by customer class, feeds both:
 * ReceivableList reads it into account rows, inserts a subtotal wherever the class changes and
 * closes with the last subtotal and the total. ReceivableTemplatePages takes that list, runs the
 * query again for the class codes the rows don't carry, and has TemplateFiller lay the lines out
 * in pages. The amounts are tied together by position alone, so field names, headings, sums and
 * template cells must keep the same order.
 */
#include "accounting/ReceivableList.h"

#include "foundation/Dates.h"
#include "foundation/Session.h"
#include "foundation/NumberMask.h"
#include "ledgers/engine/ClosingBalance.h"
#include "ledgers/engine/LedgerColumns.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <optional>

namespace zv::accounting {

namespace {

// The ledger figures of a row's amounts, in the list's order: the balance
// brought forward, the receipts by kind and their total, the sales by line
// kind and the tax.
const QStringList &amountFields() {
    using namespace ledgers::LedgerColumns;
    // The positions are used as bare numbers in ReceivableList: 0 is the balance brought forward,
    // 7 the receipts total, 12 the tax. Six payment kinds fill 1 to 6 and four line kinds 8 to 11;
    // a kind added to either shifts what follows it.
    static const QStringList fields = QStringList{QStringLiteral("Zenkaigaku")} + PaymentKinds() +
                                      QStringList{QStringLiteral("NTotal")} + KindAmounts() +
                                      QStringList{QStringLiteral("Zeigaku")};
    return fields;
}

// Empties the caller's sums after copying them, so the next class starts from zero.
ReceivableRow totalRow(ReceivableRow::Kind kind, std::array<Currency, ReceivableAmountCount> &sums) {
    ReceivableRow r;
    r.kind = kind;
    r.name = kind == ReceivableRow::Subtotal ? QStringLiteral("小計") : QStringLiteral("総計");
    r.amounts = sums;
    sums = {};
    return r;
}

}  // namespace

namespace {

constexpr int BreakAfter = 17;  // data and subtotal lines before the page test
// The amounts a line's first row holds; the others stand under them.
constexpr int AmountsInARow = 7;

// "2024年 6月度", or the era year in era mode ("令和 6年 6月度").
QString yearMonthCaption(const Session &session, int month) {
    // A month before the fiscal start belongs to the following calendar year: with a start in
    // April and working year 2024, June gives 2024 and February gives 2025.
    const int year = month < session.gFiscalStartMonth ? session.gNendo + 1 : session.gNendo;
    const QDate first(year, month, 1);
    QString y = QString::number(year);
    // The era is judged by the first day of the month, and every date before Reiwa is labelled
    // Heisei.
    if (session.gCalendarMode == 1)
        y = (first < Era::reiwaStart() ? QStringLiteral("平成 ") : QStringLiteral("令和 ")) +
            QString::number(Era::eraYear(first));
    return y + QStringLiteral("年 ") + QString::number(month) + QStringLiteral("月度");
}

class TemplateFiller {
public:
    TemplateFiller(const Session &session, int month, const QDate &listedOn)
        : session_(session), month_(month), listedOn_(listedOn) {}

    void account(const ReceivableRow &r) {
        if (pages_.isEmpty()) newPage();
        // Only an account or the closing pair opens a new page. A class subtotal may therefore
        // follow the 17th line as an 18th, and stays on the page of its accounts.
        if (line_ >= BreakAfter) newPage();
        write(QString::number(r.code), r.name, r.amounts);
    }
    void subtotal(qint64 classCode, const ReceivableRow &r) {
        write(QString(), QString::number(classCode) + QStringLiteral(" 小計"), r.amounts);
    }
    // The last class's subtotal and the total, on a new page when the
    // page is full.
    void end(qint64 classCode, const ReceivableRow &sub, const ReceivableRow &total) {
        // Tested once for both lines, so the last subtotal and the total are never split between
        // pages.
        if (line_ >= BreakAfter) newPage();
        subtotal(classCode, sub);
        write(QString(), QStringLiteral(" 合計"), total.amounts);
    }
    QVector<TemplatePage> pages() const { return pages_; }

private:
    void newPage() {
        pages_.append(TemplatePage{});
        line_ = 0;
        cell(QStringLiteral("A2"), QStringLiteral("売 掛 残 高 一 覧 表 (会計)"));
        cell(QStringLiteral("H1"), QStringLiteral("ﾍﾟｰｼﾞ ") + QString::number(pages_.size()));
        cell(QStringLiteral("H3"), listedOn_.toString(QStringLiteral("yyyy/MM/dd")));
        cell(QStringLiteral("A3"), yearMonthCaption(session_, month_));
    }
    void write(const QString &code, const QString &name, const std::array<Currency, ReceivableAmountCount> &amounts) {
        const int row = 7 + 2 * line_++;
        cell(QStringLiteral("A%1").arg(row), code);
        cell(QStringLiteral("B%1").arg(row), name);
        for (int i = 0; i < ReceivableAmountCount; ++i)
            cell(QStringLiteral("%1%2").arg(QChar('C' + i % AmountsInARow)).arg(row + i / AmountsInARow),
                 Utility::FormatMask(amounts[i], QStringLiteral("###,###,##0")));
    }
    // Writes to the last page, so newPage must have run before any line is written.
    void cell(const QString &address, const QString &text) { pages_.last().cells.append({address, text}); }

    const Session &session_;
    int month_;
    QDate listedOn_;
    QVector<TemplatePage> pages_;
    int line_ = 0;
};

}  // namespace

QVector<TemplatePage> ReceivableTemplatePages(const Session &session, int month, const QDate &listedOn) {
    const int office = session.gEigCode;
    const QVector<ReceivableRow> rows = ReceivableList(session.db(), month, office);
    TemplateFiller filler(session, month, listedOn);
    // The class of each subtotal is that of the accounts before it.
    QVector<qint64> classes;
    // Same query and parameters as the list, hence the same class order: the n-th code collected
    // here belongs to the n-th subtotal.
    session.db().forEachRow(ReceivableListSql(), {office, 200 + month}, [&](const db::Recordset &r) {
        const qint64 c = r.integer(QStringLiteral("ClassCode"));
        if (classes.isEmpty() || classes.last() != c) classes << c;
    });
    // A list with any account has at least three rows: the account, its subtotal and the total.
    if (rows.size() < 2) return {};
    int subtotals = 0;
    // The last two rows are held back for end(), which places them together.
    for (int i = 0; i < rows.size() - 2; ++i) {
        if (rows[i].kind == ReceivableRow::Account) filler.account(rows[i]);
        else filler.subtotal(classes.value(subtotals++), rows[i]);
    }
    filler.end(classes.value(subtotals), rows[rows.size() - 2], rows.last());
    return filler.pages();
}

QStringList ReceivableHeadings() {
    return {QStringLiteral("ｺｰﾄﾞ"), QStringLiteral("得意先"), QStringLiteral("前月繰越金"), QStringLiteral("現金"),
            QStringLiteral("小切手"), QStringLiteral("振込"), QStringLiteral("手形"), QStringLiteral("相殺"),
            QStringLiteral("調整"), QStringLiteral("入金合計"), QStringLiteral("売上"), QStringLiteral("返品"),
            QStringLiteral("値引"), QStringLiteral("経費"), QStringLiteral("消費税"), QStringLiteral("今回請求額")};
}

// Takes the office first, then the month plus 200. The customer's own row has place 0 and usually
// no match in Nou, so the left join keeps it; other places appear only when billed separately
// (SeiFlag 2). The class must stay first in the order, or a class would get several subtotals.
QString ReceivableListSql() {
    return QStringLiteral(
        "SELECT d.*, h.TorNamae, t.TbnCode AS ClassCode, t.Ryaku AS TorRyaku, n.SeiFlag AS NouSeiFlag, "
        "n.Ryaku AS NouRyaku FROM Tto h "
        "JOIN TtoD d ON d.EigCode = h.EigCode AND d.NouCode = h.NouCode AND d.TorCode = h.TorCode "
        "JOIN Tor t ON t.Code = h.TorCode "
        "LEFT JOIN Nou n ON n.TorCode = h.TorCode AND n.Code = h.NouCode "
        "WHERE d.EigCode = ? AND d.Getudo = ? AND (d.NouCode = 0 OR n.SeiFlag = 2) "
        "ORDER BY t.TbnCode, d.TorCode, d.NouCode");
}

QString AccountName(const QVariant &nouSeiFlag, const QString &torNamae, const QString &torRyaku,
                    const QString &nouRyaku, const QString &between) {
    // A null flag, from a row without a place, converts to 0 and so takes the customer's full
    // name.
    return nouSeiFlag.toInt() == 2 ? torRyaku + between + nouRyaku : torNamae;
}

namespace {

// The places of the fields the list reads in its query's rows.
struct ListFields {
    // kTotal stands apart because it is no column of the list; it only enters the closing balance.
    int classCode, torCode, nouSeiFlag, torNamae, torRyaku, nouRyaku, kTotal;
    // One fewer than the list's amounts, since the balance is calculated and not read.
    std::array<int, ReceivableAmountCount - 1> amounts{};

    explicit ListFields(const db::Recordset &rs)
        : classCode(rs.column(QStringLiteral("ClassCode"))), torCode(rs.column(QStringLiteral("TorCode"))),
          nouSeiFlag(rs.column(QStringLiteral("NouSeiFlag"))), torNamae(rs.column(QStringLiteral("TorNamae"))),
          torRyaku(rs.column(QStringLiteral("TorRyaku"))), nouRyaku(rs.column(QStringLiteral("NouRyaku"))),
          kTotal(rs.column(QStringLiteral("KTotal"))) {
        for (size_t i = 0; i < amounts.size(); ++i) amounts[i] = rs.column(amountFields()[int(i)]);
    }
};

Currency money(const db::Recordset &rs, int field) { return Currency::fromVariant(rs.valueAt(field)); }

}  // namespace

QVector<ReceivableRow> ReceivableList(db::Database &db, int month, int office) {
    QVector<ReceivableRow> list;
    std::array<Currency, ReceivableAmountCount> sub{}, grand{};
    qint64 lastClass = 0;
    std::optional<ListFields> fields;
    db.forEachRow(
        ReceivableListSql(),
        {office, 200 + month}, [&](const db::Recordset &rs) {
            // Column positions are looked up on the first row and reused for the rest, which saves
            // a search by name per field and row.
            if (!fields) fields.emplace(rs);
            const ListFields &f = *fields;
            const qint64 classCode = rs.valueAt(f.classCode).toLongLong();
            // The test for an empty list keeps a subtotal from appearing before the first account.
            // Classes 1, 1, 2 give account, account, subtotal, account, subtotal, total.
            if (!list.isEmpty() && classCode != lastClass) list << totalRow(ReceivableRow::Subtotal, sub);
            lastClass = classCode;
            ReceivableRow r;
            r.code = long(rs.valueAt(f.torCode).toLongLong());
            r.name = AccountName(rs.valueAt(f.nouSeiFlag), rs.valueAt(f.torNamae).toString(),
                                 rs.valueAt(f.torRyaku).toString(), rs.valueAt(f.nouRyaku).toString());
            for (size_t i = 0; i < f.amounts.size(); ++i) r.amounts[i] = money(rs, f.amounts[i]);
            // Must come before the summing below, so that subtotals and total include the
            // balances.
            r.amounts[13] = ledgers::ClosingBalance({.broughtForward = r.amounts[0],
                                                     .sales = money(rs, f.kTotal),
                                                     .tax = r.amounts[12],
                                                     .receipts = r.amounts[7]});
            for (int i = 0; i < ReceivableAmountCount; ++i) {
                sub[i] += r.amounts[i];
                grand[i] += r.amounts[i];
            }
            list.append(std::move(r));
        });
    if (list.isEmpty()) return list;
    list << totalRow(ReceivableRow::Subtotal, sub);
    list << totalRow(ReceivableRow::Total, grand);
    return list;
}

}  // namespace zv::accounting
