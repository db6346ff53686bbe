/*
 * Helpers for filling sheets: the addressee goes into the rows a layout names, quantities are
 * formatted by the session's decimal setting, and the first lines of a CP932 text file are read.
 */
#include "billing/templates/SheetCells.h"

#include "billing/templates/SheetPages.h"
#include "billing/templates/SlipSheet.h"
#include "foundation/NumberMask.h"
#include "platform/Cp932.h"
#include "print/QuantityMask.h"
#include "print/TextFit.h"

#include <QFile>

namespace zv::templates {

void PutAddressee(SheetPages &pages, const Addressee &a, const AddresseeCells &cells) {
    // An addressee not found leaves the cells as they are.
    if (!a.found) return;
    pages.put(cells.column, cells.yubin, a.yubin);
    pages.put(cells.column, cells.addr1, a.addr1);
    pages.put(cells.column, cells.addr2, a.addr2);
    if (!a.contact.isEmpty()) pages.put(cells.column, cells.contact, a.contactLine());
    pages.put(cells.column, cells.name, a.nameLine());
}

QString QuantityText(const Session &session, Currency suu, const QString &wholeMask) {
    return Utility::FormatMask(suu, print::QuantityMask(wholeMask, session.gDecimalQuantities != 0));
}

QStringList TextFileLines(const QString &path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = cp932::decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Text ending in a line break splits into one empty piece too many; blank lines before it are
    // kept.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's end
    // A shorter file gives fewer than count lines.
    return lines.mid(0, count);
}

}  // namespace zv::templates
