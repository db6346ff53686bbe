#include "foundation/LookupModel.h"

#include "foundation/Values.h"
#include "platform/db/Recordset.h"

namespace zv {

LookupModel::Line LookupModel::lineOf(const db::Recordset &row, const Fields &fields) {
    const auto text = [&row](const QString &field) { return row.hasField(field) ? row.text(field) : QString(); };
    Line line;
    if (fields.productCodes) line.code = text(fields.code);
    else line.number = row.integer(fields.code);
    if (fields.readings) {
        line.reading = text(QStringLiteral("Kana"));
        line.shortName = text(fields.shortName);
    }
    line.name = text(fields.name);
    return line;
}

void LookupModel::setRows(const Fields &fields, int total, RowBlocks<Line>::Reader read) {
    beginResetModel();
    fields_ = fields;
    total_ = total;
    lines_.reset(std::move(read));
    endResetModel();
}

int LookupModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : total_; }

int LookupModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Columns; }

QVariant LookupModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= total_) return {};
    const Line *line = lines_.at(index.row());
    if (!line) return {};
    switch (index.column()) {
    case Code: {
        if (fields_.productCodes) {
            QString code = line->code;
            return code.isEmpty() ? code : Utility::StripLeadingZeros(code);
        }
        return line->number < 0 ? QString::number(line->number) : QLatin1Char(' ') + QString::number(line->number);
    }
    case Reading: return line->reading;
    case ShortName: return line->shortName;
    case Name: return line->name;
    default: return {};
    }
}

}  // namespace zv
