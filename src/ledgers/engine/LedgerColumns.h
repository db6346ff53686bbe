#pragma once
// The figures of the ledgers' month tables (schema/slip/30-totals.sql),
// named once: every statement of the program that lists them takes them
// from here. The product ledger ThiD keeps per size, office and month the
// purchases (prefix S) and the sales (prefix U): the quantity, the
// amounts by line kind and their total, and the stock. The partner
// ledgers TtoD and TsiD keep per key and month the balance brought
// forward (Zenkaigaku), the amounts by line kind, the tax, the receipts
// or payments by payment kind, their totals and the points.

#include <QString>
#include <QStringList>

namespace zv::ledgers::LedgerColumns {

// The amounts of line kinds 0 (sale or purchase), 1 (return), 2
// (discount) and 3 (expense): Gaku, HGaku, NGaku, KGaku. The product
// ledger's carry the side's prefix.
const QStringList &KindAmounts();

// ThiD: SSuu and the purchase amounts by line kind, then USuu and the
// sales amounts by line kind.
const QStringList &ProductMoves();
// ThiD: the purchases' and the sales' totals, STotal and UTotal.
const QStringList &ProductTotals();
// ThiD: the book stock ZSuu, the count's difference KSuu and the closing
// stock TSuu (the book stock plus the difference).
const QStringList &ProductStock();

// TtoD, TsiD: the receipts or payments of payment kinds 1 to 6: Genkin
// (cash), Kogite (cheque), Furikomi (transfer), Tegata (bill), Sousai
// (offset), Chousei (adjustment).
const QStringList &PaymentKinds();
// TtoD, TsiD: what a posting collects per key and month: the amounts by
// line kind, Zeigaku, the payment kinds and Point.
const QStringList &PartnerCollected();
// TtoD, TsiD: every money figure after Zenkaigaku, in table order: the
// amounts by line kind, Zeigaku, KTotal (their total), the payment kinds,
// NTotal (theirs).
const QStringList &PartnerMoney();
// TtoD, TsiD: every figure after Zenkaigaku: the money figures and Point.
const QStringList &PartnerAmounts();

// "c1 = 0, c2 = 0, ..."
QString Zeroed(const QStringList &columns);
// `pattern` (with %1 for the column) for each column, joined by commas.
QString Each(const QStringList &columns, const QString &pattern);

}  // namespace zv::ledgers::LedgerColumns
