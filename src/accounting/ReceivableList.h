#pragma once
// The accounting receivable balance list of one accounting month and the
// current office: one row per account (a customer's total row, and each
// delivery place billed separately), grouped by customer class with a
// subtotal after each class and a grand total at the end.

#include "platform/Currency.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <array>

namespace zv {
struct Session;
namespace db {
class Database;
}
}  // namespace zv

namespace zv::accounting {

// The list's amount columns: 前月繰越金, 現金, 小切手, 振込, 手形, 相殺, 調整,
// 入金合計, 売上, 返品, 値引, 経費, 消費税, 今回請求額.
constexpr int ReceivableAmountCount = 14;

struct ReceivableRow {
    enum Kind { Account, Subtotal, Total };
    Kind kind = Account;
    long code = 0;  // the customer; 0 on total rows
    QString name;   // the customer's name, "short name place" for a place; "小計", "総計"
    std::array<Currency, ReceivableAmountCount> amounts{};
};

// The list of accounting month `month` (1 to 12); empty when no account of
// the office has a row in that month.
QVector<ReceivableRow> ReceivableList(db::Database &db, int month, int office);

// The list's query (parameters: office, 200 + month), one row per
// account in list order: the customers' total rows and the places billed
// on their own (a place without a master row or a billing of its own
// counts in its customer's total row, and is not listed again); fields of TtoD, plus TorNamae, ClassCode,
// TorRyaku, NouSeiFlag and NouRyaku.
QString ReceivableListSql();
// The name an account row shows: the customer's, or for a place billed
// separately the customer's and the place's short names.
QString AccountName(const QVariant &nouSeiFlag, const QString &torNamae, const QString &torRyaku,
                    const QString &nouRyaku, const QString &between = QStringLiteral(" "));

// The list on the template "A4会計残高一覧表": per page the cells to write
// (after A7:I42 are emptied), 18 lines a page of two rows each (the first
// seven amounts in C to I of the first row, the others under them), a
// subtotal line after each class (" 小計" after the class code) and
// " 合計" at the end, for the session's office and year. Empty when the
// month has no rows.
struct TemplatePage {
    QVector<QPair<QString, QString>> cells;  // address, text
};
QVector<TemplatePage> ReceivableTemplatePages(const Session &session, int month, const QDate &listedOn);
inline const QString AccountingListTemplate = QStringLiteral("A4会計残高一覧表");

// The column headings, code and name first.
QStringList ReceivableHeadings();

}  // namespace zv::accounting
