#include "billing/templates/SheetCells.h"

#include "billing/templates/SlipSheet.h"
#include "platform/Cp932.h"
#include "print/Excel.h"
#include "print/TextFit.h"

#include <QFile>

namespace zv::templates {

void PutCell(Excel::TemplateBook &book, const char *column, int row, const QString &text) {
    book.setRange(QString::fromLatin1(column) + QString::number(row), text);
}

void PutCell(Excel::TemplateBook &book, const char *column, int row, const print::LineText &text) {
    book.setRange(QString::fromLatin1(column) + QString::number(row), text);
}

void PutAddressee(Excel::TemplateBook &book, const Addressee &a, const AddresseeCells &cells) {
    if (!a.found) return;
    PutCell(book, cells.column, cells.yubin, a.yubin);
    PutCell(book, cells.column, cells.addr1, a.addr1);
    PutCell(book, cells.column, cells.addr2, a.addr2);
    if (!a.contact.isEmpty()) PutCell(book, cells.column, cells.contact, a.contactLine());
    PutCell(book, cells.column, cells.name, a.nameLine());
}

QStringList TextFileLines(const QString &path, int count) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = cp932::decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's end
    return lines.mid(0, count);
}

}  // namespace zv::templates
