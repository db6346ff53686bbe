/*
 * Builds the column lists that ledger SQL is assembled from, the longer ones by joining shorter
 * ones, so a name added to a shared list reaches those built on it. Each list is a function-local
 * static made on first call and returned by reference, which lets another source file bind to one
 * during its own static initialisation, as LedgerRebuild.cpp does. Zeroed and Each turn such a
 * list into SQL text.
 */
#include "ledgers/engine/LedgerColumns.h"

namespace zv::ledgers::LedgerColumns {

namespace {

QStringList prefixed(const QString &prefix, const QStringList &columns) {
    QStringList named;
    for (const QString &c : columns) named << prefix + c;
    return named;
}

}  // namespace

const QStringList &KindAmounts() {
    static const QStringList columns{QStringLiteral("Gaku"), QStringLiteral("HGaku"), QStringLiteral("NGaku"),
                                     QStringLiteral("KGaku")};
    return columns;
}

// Ten names: SSuu, SGaku, SHGaku, SNGaku, SKGaku, then the same five with U.
const QStringList &ProductMoves() {
    static const QStringList columns = prefixed(QStringLiteral("S"), QStringList{QStringLiteral("Suu")} + KindAmounts()) +
                                       prefixed(QStringLiteral("U"), QStringList{QStringLiteral("Suu")} + KindAmounts());
    return columns;
}

const QStringList &ProductTotals() {
    static const QStringList columns{QStringLiteral("STotal"), QStringLiteral("UTotal")};
    return columns;
}

const QStringList &ProductStock() {
    static const QStringList columns{QStringLiteral("ZSuu"), QStringLiteral("KSuu"), QStringLiteral("TSuu")};
    return columns;
}

const QStringList &PaymentKinds() {
    static const QStringList columns{QStringLiteral("Genkin"), QStringLiteral("Kogite"), QStringLiteral("Furikomi"),
                                     QStringLiteral("Tegata"), QStringLiteral("Sousai"), QStringLiteral("Chousei")};
    return columns;
}

// Leaves out KTotal and NTotal, so a statement that needs the totals must take PartnerMoney or
// PartnerAmounts.
const QStringList &PartnerCollected() {
    static const QStringList columns =
        KindAmounts() + QStringList{QStringLiteral("Zeigaku")} + PaymentKinds() + QStringList{QStringLiteral("Point")};
    return columns;
}

const QStringList &PartnerMoney() {
    static const QStringList columns = KindAmounts() + QStringList{QStringLiteral("Zeigaku"), QStringLiteral("KTotal")} +
                                       PaymentKinds() + QStringList{QStringLiteral("NTotal")};
    return columns;
}

const QStringList &PartnerAmounts() {
    static const QStringList columns = PartnerMoney() + QStringList{QStringLiteral("Point")};
    return columns;
}

QString Zeroed(const QStringList &columns) { return Each(columns, QStringLiteral("%1 = 0")); }

// ZSuu and KSuu with "%1 = 0" give "ZSuu = 0,KSuu = 0"; an empty list gives an empty string, which
// is no valid SET clause.
QString Each(const QStringList &columns, const QString &pattern) {
    QStringList parts;
    for (const QString &c : columns) parts << pattern.arg(c);
    return parts.join(QLatin1Char(','));
}

}  // namespace zv::ledgers::LedgerColumns
