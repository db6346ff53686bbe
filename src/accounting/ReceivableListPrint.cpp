#include "accounting/ReceivableListPrint.h"

#include "accounting/ReceivableList.h"
#include "ledgers/engine/ClosingBalance.h"
#include "platform/db/Recordset.h"
#include "print/ListPrint.h"

#include <memory>

namespace zv::accounting {

namespace {

// A blank of the rows' figures and more between two columns: a figure
// shrunk into its column never reads as one with its neighbour's.
constexpr int ListGap = 120;
// The account's name: a customer's name of 20 bytes, or a place's short
// name after its customer's (10 bytes each) and two blanks.
constexpr int AccountNameBytes = 22;

}  // namespace

ReceivableListPrint::ReceivableListPrint(const Session &session)
    : session_(session), job_(PrintOptions::of(session)) {}

bool ReceivableListPrint::BuildJob(int month, const QString &monthText) {
    job_ = PrintJobState(PrintOptions::of(session_));  // nothing of an earlier print carries over
    auto rows = std::make_shared<db::Recordset>(
        session_.db().openRecordset(ReceivableListSql(), {session_.gEigCode, 200 + month}));
    if (rows->eof()) return false;
    ListPrint::Begin(job_, rows, this, paper());
    job_.OwnerFooter = true;
    job_.BreakField = QStringLiteral("ClassCode");
    const QString N = QStringLiteral("N"), Amount = QStringLiteral("###,###,###"), Short = QStringLiteral("##,###,###");
    ListPrint::AddColumns(job_, {
        {QStringLiteral("ｺｰﾄﾞ"), QStringLiteral("TorCode"), N, QStringLiteral("#####"), ListGap},
        // A place billed on its own: both short names of ten bytes and
        // the two blanks between them, whole.
        {QStringLiteral("得意先"), QStringLiteral("@0"), QStringLiteral("S"), QString::number(AccountNameBytes), ListGap},
        {QStringLiteral("前回請求額"), QStringLiteral("Zenkaigaku"), N, Amount, ListGap, true},
        {QStringLiteral("現金"), QStringLiteral("Genkin"), N, Amount, ListGap, true},
        {QStringLiteral("小切手"), QStringLiteral("Kogite"), N, Amount, ListGap, true},
        {QStringLiteral("振込"), QStringLiteral("Furikomi"), N, Amount, ListGap, true},
        {QStringLiteral("手形"), QStringLiteral("Tegata"), N, Amount, ListGap, true},
        {QStringLiteral("相殺"), QStringLiteral("Sousai"), N, Amount, ListGap, true},
        {QStringLiteral("調整"), QStringLiteral("Chousei"), N, Short, ListGap, true},
        {QStringLiteral("入金合計"), QStringLiteral("NTotal"), N, Amount, ListGap, true},
        {QStringLiteral("売上"), QStringLiteral("Gaku"), N, Amount, ListGap, true},
        {QStringLiteral("返品"), QStringLiteral("HGaku"), N, Short, ListGap, true},
        {QStringLiteral("値引"), QStringLiteral("NGaku"), N, Short, ListGap, true},
        {QStringLiteral("経費"), QStringLiteral("KGaku"), N, Short, ListGap, true},
        {QStringLiteral("消費税"), QStringLiteral("Zeigaku"), N, Short, ListGap, true},
        {QStringLiteral("請求額"), QStringLiteral("@1"), N, Amount, ListGap, true},
    });
    ListPrint::AddTitle(job_, QStringLiteral("売掛残高一覧表  %1月度").arg(monthText), 12);
    ListPrint::AddRows(job_, 240, 1680, 10, 48);
    return true;
}

QVariant ReceivableListPrint::alpha(int index) {
    const db::Recordset &r = *job_.Data;
    switch (index) {
    case 0:
        return AccountName(r.value(QStringLiteral("NouSeiFlag")), r.text(QStringLiteral("TorNamae")),
                           r.text(QStringLiteral("TorRyaku")), r.text(QStringLiteral("NouRyaku")), QStringLiteral("  "));
    case 1:
        return ledgers::ClosingBalance({r.currency(QStringLiteral("Zenkaigaku")), r.currency(QStringLiteral("KTotal")),
                                        r.currency(QStringLiteral("Zeigaku")), r.currency(QStringLiteral("NTotal"))})
            .toVariant();
    default: return QString();
    }
}

}  // namespace zv::accounting
