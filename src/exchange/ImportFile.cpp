/*
 * Sorts the lines of an import file into records and refusals. readImportFile takes the lines from
 * ImportText::readLines; a fault found there stands, and a line without one is measured against
 * the captions by recordFault. Each line therefore ends in exactly one of file.lines and
 * file.refused, in file order.
 */
#include "exchange/ImportFile.h"

#include "foundation/ImportText.h"

namespace zv::exchange {

namespace {

QStringList texts(const QVector<ImportText::Item> &items) {
    QStringList out;
    for (const ImportText::Item &item : items) out << item.text;
    return out;
}

QList<int> blanksSkipped(const QVector<ImportText::Item> &items) {
    QList<int> skipped;
    // Positions count from 0, so they index ImportLine::items directly.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].blanksSkipped) skipped << i;
    return skipped;
}

// Why a line of clean text is no record of the form; empty when it is one.
QString recordFault(const QVector<ImportText::Item> &items, const ImportRecordForm &form) {
    const int count = int(form.captions.size());
    if (items.size() == count) return {};
    // The more telling reason is tried first; the bare count, such as 12 items where 11 belong, is
    // given when splitFigure finds nothing.
    if (const auto split = ImportText::splitFigure(items, count, form.figureItems))
        return ImportText::splitFigureFault(*split, form.captions);
    return QStringLiteral("項目数が %1 です（%2 項目のはずです）").arg(items.size()).arg(count);
}

}  // namespace

ImportFile readImportFile(const QByteArray &bytes, const ImportRecordForm &form) {
    ImportFile file;
    for (const ImportText::Line &line : ImportText::readLines(bytes)) {
        QString reason = line.fault;
        if (!reason.isEmpty() && line.faultItem >= 0)
            reason = ImportText::itemName(line.faultItem, form.captions) + QStringLiteral("：") + reason;
        if (reason.isEmpty()) reason = recordFault(line.items, form);
        if (reason.isEmpty())
            file.lines.push_back({line.number, texts(line.items), blanksSkipped(line.items)});
        else
            file.refused.push_back({line.number, reason});
    }
    return file;
}

}  // namespace zv::exchange
