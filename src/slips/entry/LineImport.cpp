#include "slips/entry/LineImport.h"

#include "foundation/ItemQueries.h"
#include "foundation/NumberRefusals.h"
#include "foundation/PathFiles.h"
#include "foundation/Values.h"
#include "platform/db/DbError.h"
#include "slips/entry/LineProductEntry.h"
#include "slips/entry/SlipKind.h"

#include <QDir>

namespace zv::slips {

namespace {

constexpr int ItemsPerRecord = 15;
enum RecordItem {
    RecordCode = 2, RecordName = 4, RecordUnit = 6, RecordRemark = 7, RecordQuantity = 8, RecordPrice = 9,
    RecordCost = 10, RecordAmount = 12, RecordCostAmount = 13
};

// The figures of a record, by the captions of the slip's columns.
struct FigureItem {
    RecordItem item;
    const char16_t *caption;
};
constexpr FigureItem FigureItems[] = {
    {RecordQuantity, u"数量"}, {RecordPrice, u"単価"}, {RecordCost, u"原単価"}, {RecordAmount, u"金額"},
    {RecordCostAmount, u"原価"}};

QString shownCode(QString code) {
    QString stored = Utility::PadCode13(code);
    return Utility::StripLeadingZeros(stored);
}

QString refusal(const QString &path, int record, const QString &why) {
    return QStringLiteral("%1 の %2 件目：%3").arg(path).arg(record).arg(why);
}

}  // namespace

LineImportResult ImportLines(db::Database &db, const QString &folder, SlipLines &lines) {
    LineImportResult result;
    const QString path = QDir(folder).filePath(LineImportFile);
    QStringList items;
    try {
        items = PathFiles::readItems(folder, LineImportFile);
    } catch (const db::DbError &) {
        result.refusal = QStringLiteral("%1 が見つかりません。").arg(path);
        return result;
    }
    while (!items.isEmpty() && items.last().trimmed().isEmpty()) items.removeLast();  // blank lines at the end
    if (items.isEmpty()) {
        result.refusal = QStringLiteral("%1 に明細がありません。").arg(path);
        return result;
    }
    const int records = int((items.size() + ItemsPerRecord - 1) / ItemsPerRecord);
    if (records > lines.size()) {
        result.refusal = refusal(path, lines.size() + 1,
                                 QStringLiteral("伝票の行数（%1行）を超えています。").arg(lines.size()));
        return result;
    }
    if (items.size() % ItemsPerRecord != 0) {
        result.refusal = refusal(path, records, QStringLiteral("項目が%1個に足りません。").arg(ItemsPerRecord));
        return result;
    }
    QVector<SlipLine> taken;
    for (int n = 0; n < records; ++n) {
        const QStringList item = items.mid(n * ItemsPerRecord, ItemsPerRecord);
        SlipLine l;
        Currency values[std::size(FigureItems)];
        for (size_t i = 0; i < std::size(FigureItems); ++i) {
            const QString &shown = item[FigureItems[i].item];
            const QString text = shown.trimmed().remove(',');
            if (text.isEmpty()) continue;
            QString why;
            const auto figure = NumberRefusals::figureOfText(text, QString::fromUtf16(FigureItems[i].caption), shown, &why);
            if (!figure) {
                result.refusal = refusal(path, n + 1, why + QStringLiteral("。"));
                return result;
            }
            values[i] = *figure;
        }
        l.Kubun = Sale;
        l.HinCode = shownCode(item[RecordCode].trimmed());
        l.HinNamae = item[RecordName];
        l.SizCode = shownCode(QStringLiteral("0"));
        l.SizNamae = QStringLiteral(" ");
        l.TniCode = int(Utility3::TniCodeOf(db, item[RecordUnit]));
        l.Bikou = item[RecordRemark];
        l.Suu = values[0];
        l.UTanka = values[1];
        l.STanka = values[2];
        l.Gaku = values[3];
        l.SGaku = values[4];
        l.ZeiFlag = TaxAdded;
        if (const auto facts = ProductFactsOf(db, l.HinCode)) {
            l.Point = facts->point;
            l.ZaiFlag = facts->zaiFlag;
        }
        taken.append(l);
    }
    for (int s = 0; s < taken.size(); ++s) lines[s] = taken[s];
    result.lines = int(taken.size());
    return result;
}

}  // namespace zv::slips
