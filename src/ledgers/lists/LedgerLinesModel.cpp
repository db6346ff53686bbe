#include "ledgers/lists/LedgerLinesModel.h"

#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"

namespace zv::lists {

namespace {

// A product or size as the window shows it: "(code)name" for a numeric
// code other than 0.
QString ledgerCodeAndName(const QString &code, const QString &name) {
    const Currency value = Utility::NumCur(code);
    return value.isZero() ? name : QStringLiteral("(%1)%2").arg(Utility::TrimStr(value), name);
}

QString ledgerFigure(const db::Recordset &row, const QString &field, const QString &mask) {
    return row.isNull(field) ? QString() : Utility::FormatMask(row.currency(field), mask);
}

bool isReceipt(const db::Recordset &row) { return row.text(QStringLiteral("UriFlag")) == QLatin1String("*"); }

}  // namespace

void LedgerLinesModel::setLines(const LedgerView &view, db::Recordset lines) {
    beginResetModel();
    view_ = view;
    lines_ = std::move(lines);
    endResetModel();
}

int LedgerLinesModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : lines_.recordCount();
}

int LedgerLinesModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Columns; }

LedgerLinesModel::SlipOfRow LedgerLinesModel::slipOf(int row) const {
    if (row < 0 || row >= lines_.recordCount()) return {};
    lines_.move(row);
    return {long(lines_.integer(QStringLiteral("Dno"))), isReceipt(lines_)};
}

QVariant LedgerLinesModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= lines_.recordCount()) return {};
    lines_.move(index.row());
    if (role == Qt::EditRole && index.column() == Date) return lines_.date(QStringLiteral("Hizuke"));
    if (role != Qt::DisplayRole) return {};
    return text(index.column());
}

QString LedgerLinesModel::text(int column) const {
    const db::Recordset &row = lines_;
    const Session &session = view_.session;
    const bool receipt = isReceipt(row);
    const QString name = row.text(QStringLiteral("HinNamae"));
    const QString size = row.text(QStringLiteral("SizNamae"));
    switch (column) {
    case Date: return row.date(QStringLiteral("Hizuke")).toString(QStringLiteral("MM月dd日"));
    case Kind: return KindOfLine(receipt, int(row.integer(QStringLiteral("Kubun"))), view_.range.customerSide(), false);
    case Product:
        if (!session.gExtendedProductList) return ledgerCodeAndName(row.text(QStringLiteral("HinCode")), name);
        if (receipt) return name;
        return Utility3::HinFullName(session.db(), row.text(QStringLiteral("HinCode")), name) + QLatin1Char(' ') + size;
    case Size:
        // The extended product list shows the size after the product.
        return session.gExtendedProductList ? QString() : ledgerCodeAndName(row.text(QStringLiteral("SizCode")), size);
    case Quantity:
        return ledgerFigure(row, QStringLiteral("Suu"),
                            session.gDecimalQuantities ? QStringLiteral("###0.0") : QStringLiteral("###,###"));
    case Unit: return view_.unitName(row.value(QStringLiteral("TniCode")));
    case Price: return ledgerFigure(row, QStringLiteral("UTanka"), QStringLiteral("###,###,##0.00"));
    case Amount: return ledgerFigure(row, QStringLiteral("UGaku"), QStringLiteral("###,###,###"));
    default: return {};
    }
}

}  // namespace zv::lists
