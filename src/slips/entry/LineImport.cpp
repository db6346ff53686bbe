#include "slips/entry/LineImport.h"

#include "foundation/ImportText.h"
#include "foundation/ItemQueries.h"
#include "foundation/NumberRefusals.h"
#include "foundation/PathFiles.h"
#include "foundation/Values.h"
#include "slips/entry/LineProductEntry.h"
#include "slips/entry/SlipKind.h"

#include <QDir>
#include <QFile>
#include <utility>

namespace zv::slips {

namespace {

constexpr int ItemsPerRecord = 15;
enum RecordItem {
    RecordCode = 2, RecordName = 4, RecordUnit = 6, RecordRemark = 7, RecordQuantity = 8, RecordPrice = 9,
    RecordCost = 10, RecordAmount = 12, RecordCostAmount = 13
};

// The items of a record by the captions of the slip's columns ("" an item
// not taken).
const QStringList RecordCaptions{{},
                                 {},
                                 QStringLiteral("商品コード"),
                                 {},
                                 QStringLiteral("商品名"),
                                 {},
                                 QStringLiteral("単位"),
                                 QStringLiteral("備考"),
                                 QStringLiteral("数量"),
                                 QStringLiteral("単価"),
                                 QStringLiteral("原単価"),
                                 {},
                                 QStringLiteral("金額"),
                                 QStringLiteral("原価"),
                                 {}};
// The figures of a record, in the order of the line's values.
constexpr RecordItem FigureItems[] = {RecordQuantity, RecordPrice, RecordCost, RecordAmount, RecordCostAmount};

QString shownCode(QString code) {
    QString stored = Utility::PadCode13(code);
    return Utility::StripLeadingZeros(stored);
}

QString refusal(const QString &path, int record, const QString &why) {
    return QStringLiteral("%1 の %2 件目：%3").arg(path).arg(record).arg(why);
}

// A fault of the file's text, with the line it stands on and the item at
// fault (-1 none: the line as a whole or the record).
QString refusalOnLine(const QString &path, int record, int line, int item, const QString &why) {
    const QString at = item < 0 ? QString() : QStringLiteral("の ") + ImportText::itemName(item, RecordCaptions);
    return QStringLiteral("%1 の %2 件目（%3 行目）%4：%5。").arg(path).arg(record).arg(line).arg(at, why);
}

using RecordFigures = Currency[std::size(FigureItems)];

// The figures of a record as read into `values` (empty ones stay 0); why
// one is no number, empty when none.
QString readFigures(const QVector<ImportText::Item> &item, RecordFigures &values) {
    for (size_t i = 0; i < std::size(FigureItems); ++i) {
        const QString &shown = item[FigureItems[i]].text;
        const QString text = shown.trimmed().remove(',');
        if (text.isEmpty()) continue;
        QString why;
        const auto figure = NumberRefusals::figureOfText(text, RecordCaptions[FigureItems[i]], shown, &why);
        if (!figure) return why;
        values[i] = *figure;
    }
    return {};
}

QString shownFigure(const QVector<ImportText::Item> &item, int i) { return item[FigureItems[i]].text.trimmed(); }
QString figureCaption(int i) { return RecordCaptions[FigureItems[i]]; }

// Why the quantity or a price may not stand in the line's boxes; empty
// when they may.
QString boxesRefusal(const QVector<ImportText::Item> &item, const RecordFigures &values, const LineFigureSettings &figures) {
    const QString masks[] = {quantityMask(figures.decimalQuantities), priceMask(), priceMask()};
    for (int i = 0; i < 3; ++i)
        if (const QString why = NumberRefusals::beyondMask(values[i], masks[i], figureCaption(i), shownFigure(item, i));
            !why.isEmpty())
            return why;
    return {};
}

// The amount by the unit price and the cost amount by the cost price.
constexpr std::pair<int, int> AmountsByPrice[] = {{3, 1}, {4, 2}};

// Why the figure `amount` is not what the line works out of the quantity
// and `price`; empty when it is, and when it was not given (it is then
// worked out in `values`).
QString amountByPriceRefusal(const QVector<ImportText::Item> &item, RecordFigures &values,
                             const LineFigureSettings &figures, std::pair<int, int> amountByPrice) {
    const auto [amount, price] = amountByPrice;
    if (shownFigure(item, amount).isEmpty()) {
        try {
            values[amount] = lineAmount(values[0], values[price], figures.twoDecimalAmounts);
        } catch (const CurrencyOverflow &) {
            return QStringLiteral("%1（数量 × %2）が扱える範囲を超えています").arg(figureCaption(amount), figureCaption(price));
        }
        return {};
    }
    return amountRefusal(values[0], values[price], values[amount], figures.twoDecimalAmounts,
                         figureCaption(amount), figureCaption(price), shownFigure(item, amount));
}

// Why a record's figures may not stand in a slip line (read, the quantity
// and prices as the line's boxes take them, the amounts as the line works
// them out); empty when they may. Empty amounts are worked out in `values`.
QString recordRefusal(const QVector<ImportText::Item> &item, RecordFigures &values, const LineFigureSettings &figures) {
    if (QString why = readFigures(item, values); !why.isEmpty()) return why;
    if (QString why = boxesRefusal(item, values, figures); !why.isEmpty()) return why;
    for (const auto pair : AmountsByPrice)
        if (QString why = amountByPriceRefusal(item, values, figures, pair); !why.isEmpty()) return why;
    return {};
}

// How well the figures of the whole records of `items` agree with each
// other, to tell which comma parted a figure: per record whose figures
// read, 4 when its amount agrees with its quantity and price, 2 when its
// cost amount agrees with its quantity and cost price, 1 when the
// quantity and prices fit their boxes.
int figureLikeness(const QVector<ImportText::Item> &items, const LineFigureSettings &figures) {
    int like = 0;
    for (qsizetype first = 0; first + ItemsPerRecord <= items.size(); first += ItemsPerRecord) {
        const QVector<ImportText::Item> record = items.mid(first, ItemsPerRecord);
        RecordFigures values;
        if (!readFigures(record, values).isEmpty()) continue;
        if (boxesRefusal(record, values, figures).isEmpty()) like += 1;
        if (amountByPriceRefusal(record, values, figures, AmountsByPrice[0]).isEmpty()) like += 4;
        if (amountByPriceRefusal(record, values, figures, AmountsByPrice[1]).isEmpty()) like += 2;
    }
    return like;
}

// The records of the file, 15 items each, one text line each as a rule;
// a record may go on over the next line, and a line may hold several.
// Empty when the file is refused (the reason in `refused`).
QVector<QVector<ImportText::Item>> readRecords(const QString &path, QVector<ImportText::Line> lines,
                                               const LineFigureSettings &figureSettings, QString *refused) {
    while (!lines.isEmpty() && lines.last().blank) lines.removeLast();  // blank lines at the end
    QVector<QVector<ImportText::Item>> records;
    QVector<ImportText::Item> open;  // the items of records not complete at the line's start
    for (const ImportText::Line &line : std::as_const(lines)) {
        const int record = int(records.size()) + 1;
        if (!line.fault.isEmpty()) {
            const int item = int(open.size()) + line.faultItem;  // counted from the open record's first
            *refused = line.faultItem < 0
                           ? refusalOnLine(path, record, line.number, -1, line.fault)
                           : refusalOnLine(path, record + item / ItemsPerRecord, line.number, item % ItemsPerRecord, line.fault);
            return {};
        }
        open += line.items;
        if (open.size() % ItemsPerRecord != 0) {
            if (open.size() < ItemsPerRecord) continue;  // the record goes on over the next line
            // A line that leaves a record cut: a comma where none belongs.
            QList<int> figures;
            for (qsizetype first = 0; first + ItemsPerRecord <= open.size(); first += ItemsPerRecord)
                for (RecordItem f : FigureItems) figures << int(first + f);
            const int whole = int(open.size() / ItemsPerRecord * ItemsPerRecord);
            const auto likeness = [&figureSettings](const QVector<ImportText::Item> &joined) {
                return figureLikeness(joined, figureSettings);
            };
            if (const auto split = ImportText::splitFigure(open, whole, figures, likeness))
                *refused = refusalOnLine(
                    path, record + split->item / ItemsPerRecord, line.number, -1,
                    ImportText::splitFigureFault({split->item % ItemsPerRecord, split->written}, RecordCaptions));
            else
                *refused = refusalOnLine(path, record, line.number, -1,
                                         QStringLiteral("項目が%1個あります（%2個ずつのはずです）").arg(open.size()).arg(ItemsPerRecord));
            return {};
        }
        for (qsizetype first = 0; first < open.size(); first += ItemsPerRecord) records << open.mid(first, ItemsPerRecord);
        open.clear();
    }
    if (!open.isEmpty()) {
        *refused = refusal(path, int(records.size()) + 1, QStringLiteral("項目が%1個に足りません。").arg(ItemsPerRecord));
        return {};
    }
    return records;
}

}  // namespace

LineImportResult ImportLines(db::Database &db, const QString &folder, SlipLines &lines,
                             const LineFigureSettings &figures) {
    LineImportResult result;
    const QString path = QDir(folder).filePath(LineImportFile);
    QFile file(PathFiles::findNoCase(folder, LineImportFile));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        result.refusal = QStringLiteral("%1 が見つかりません。").arg(path);
        return result;
    }
    const QVector<ImportText::Line> textLines = ImportText::readLines(file.readAll());
    const QVector<QVector<ImportText::Item>> records = readRecords(path, textLines, figures, &result.refusal);
    if (!result.ok()) return result;
    if (records.isEmpty()) {
        result.refusal = QStringLiteral("%1 に明細がありません。").arg(path);
        return result;
    }
    if (records.size() > lines.size()) {
        result.refusal = refusal(path, int(lines.size()) + 1,
                                 QStringLiteral("伝票の行数（%1行）を超えています。").arg(lines.size()));
        return result;
    }
    QVector<SlipLine> taken;
    for (int n = 0; n < records.size(); ++n) {
        const QVector<ImportText::Item> &item = records[n];
        SlipLine l;
        RecordFigures values;
        if (const QString why = recordRefusal(item, values, figures); !why.isEmpty()) {
            result.refusal = refusal(path, n + 1, why + QStringLiteral("。"));
            return result;
        }
        l.Kubun = Sale;
        l.HinCode = shownCode(item[RecordCode].text.trimmed());
        l.HinNamae = item[RecordName].text;
        l.SizCode = shownCode(QStringLiteral("0"));
        l.SizNamae = QStringLiteral(" ");
        l.TniCode = int(Utility3::TniCodeOf(db, item[RecordUnit].text));
        l.Bikou = item[RecordRemark].text;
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
