/*
 * Feeds a ledger's lines to a table view in blocks read on demand, so the whole result is not
 * fetched when the ledger opens. showLedger counts the rows, keeps the view and its query, and
 * gives lines_ a loader that works by row number. data and slipOf fetch a line by its row, and
 * text turns it into what a cell shows. The row count, the query and the loaded blocks must belong
 * to the same ledger, so they are replaced together inside one model reset.
 */
#include "ledgers/lists/LedgerLinesModel.h"

#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace zv::lists {

namespace {

// A product or size as the window shows it: "(code)name" for a numeric
// code other than 0.
QString ledgerCodeAndName(const QString &code, const QString &name) {
    // Both values go in by one arg call, so a "%1" inside a product name is left as it is.
    const Currency value = Utility::NumCur(code);
    return value.isZero() ? name : QStringLiteral("(%1)%2").arg(Utility::TrimStr(value), name);
}

QString ledgerFigure(const std::optional<Currency> &figure, const QString &mask) {
    return figure ? Utility::FormatMask(*figure, mask) : QString();
}

std::optional<Currency> figureOf(const db::Recordset &r, const QString &field) {
    // NULL is kept apart from zero: a receipt's row has no quantity or unit price, and
    // ledgerFigure leaves those cells blank.
    if (r.isNull(field)) return std::nullopt;
    return r.currency(field);
}

}  // namespace

LedgerLine LedgerLine::Of(const db::Recordset &r) {
    LedgerLine l;
    l.dno = long(r.integer(QStringLiteral("Dno")));
    l.eda = int(r.integer(QStringLiteral("Eda")));
    l.kubun = int(r.integer(QStringLiteral("Kubun")));
    l.hizuke = r.date(QStringLiteral("Hizuke"));
    l.hinCode = r.text(QStringLiteral("HinCode"));
    l.hinNamae = r.text(QStringLiteral("HinNamae"));
    l.sizCode = r.text(QStringLiteral("SizCode"));
    l.sizNamae = r.text(QStringLiteral("SizNamae"));
    l.tniCode = r.value(QStringLiteral("TniCode"));
    l.suu = figureOf(r, QStringLiteral("Suu"));
    l.uTanka = figureOf(r, QStringLiteral("UTanka"));
    l.uGaku = figureOf(r, QStringLiteral("UGaku"));
    l.receipt = r.text(QStringLiteral("UriFlag")) == QLatin1String("*");
    return l;
}

LedgerLinesModel::LedgerLinesModel(QObject *parent) : QAbstractTableModel(parent) {}

int LedgerLinesModel::Count(const LedgerView &view) {
    const LedgerLines::Query query = LedgerLines::Lines(view.session, view.range);
    // The count must run after this, or it could count the tables of whichever year another ledger
    // linked last.
    LedgerLines::LinkYear(view.session, view.range);
    return int(view.session.db().scalar(query.count, query.params).toLongLong());
}

void LedgerLinesModel::showLedger(const LedgerView &view) {
    LedgerLines::Query query = LedgerLines::Lines(view.session, view.range);
    // Counted before the reset begins, so the model still answers for the old ledger while the
    // database is queried.
    const int rows = Count(view);
    beginResetModel();
    view_ = view;
    query_ = std::move(query);
    rows_ = rows;
    lines_.reset([this](int first, int count) {
        // A block past the middle is read from the end: as few lines
        // passed over as from the start.
        const int last = std::min(first + count, rows_);
        if (first >= last) return QVector<LedgerLine>();
        // With 1000 rows, the block 400 to 500 is read from the start at offset 400, since 900 is
        // within 1000. The block 800 to 900 adds up to 1700, so it is read from the end at offset
        // 100 and turned round below.
        if (first + last <= rows_) return read(query_.newestFirst, first, last - first);
        QVector<LedgerLine> block = read(query_.newestLast, rows_ - last, last - first);
        std::reverse(block.begin(), block.end());
        return block;
    });
    endResetModel();
}

QVector<LedgerLine> LedgerLinesModel::read(const QString &order, int first, int count) const {
    QVector<LedgerLine> lines;
    if (query_.select.isEmpty()) return lines;
    // Repeated for each block, since another ledger may link its own year between two reads.
    LedgerLines::LinkYear(view_.session, view_.range);
    view_.session.db().forEachRow(query_.select + order + QStringLiteral(" LIMIT ? OFFSET ?"),
                                  query_.params + QVariantList{count, first},
                                  [&lines](const db::Recordset &r) { lines.append(LedgerLine::Of(r)); });
    return lines;
}

int LedgerLinesModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

int LedgerLinesModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Columns; }

LedgerLinesModel::SlipOfRow LedgerLinesModel::slipOf(int row) const {
    const LedgerLine *l = line(row);
    return l ? SlipOfRow{l->dno, l->receipt} : SlipOfRow{};
}

QVariant LedgerLinesModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    const LedgerLine *l = line(index.row());
    if (!l) return {};
    // The edit role gives the full date, as the shown text leaves out the year.
    if (role == Qt::EditRole && index.column() == Date) return l->hizuke;
    if (role != Qt::DisplayRole) return {};
    return text(*l, index.column());
}

QString LedgerLinesModel::text(const LedgerLine &l, int column) const {
    const Session &session = view_.session;
    switch (column) {
    case Date: return l.hizuke.toString(QStringLiteral("MM月dd日"));
    case Kind: return KindOfLine(l.receipt, l.kubun, view_.range.customerSide(), false);
    case Product:
        if (!session.gExtendedProductList) return ledgerCodeAndName(l.hinCode, l.hinNamae);
        // A receipt's row carries its own text in the name column and a blank product code, so no
        // product is looked up.
        if (l.receipt) return l.hinNamae;
        return Utility3::HinFullName(session.db(), l.hinCode, l.hinNamae) + QLatin1Char(' ') + l.sizNamae;
    case Size:
        // The extended product list shows the size after the product.
        return session.gExtendedProductList ? QString() : ledgerCodeAndName(l.sizCode, l.sizNamae);
    case Quantity:
        return ledgerFigure(l.suu, session.gDecimalQuantities ? QStringLiteral("###0.0") : QStringLiteral("###,###"));
    case Unit: return view_.unitName(l.tniCode);
    case Price: return ledgerFigure(l.uTanka, QStringLiteral("###,###,##0.00"));
    case Amount: return ledgerFigure(l.uGaku, QStringLiteral("###,###,###"));
    default: return {};
    }
}

}  // namespace zv::lists
