#include "billing/templates/SheetCells.h"

#include "foundation/Global.h"
#include "foundation/Lookups.h"
#include "platform/db/Recordset.h"
#include "print/Excel.h"

#include <QFile>
#include <QTextStream>

namespace zv::templates {

void PutCell(const char *column, int row, const QString &text) {
    Excel::SetTemplateRange(QString::fromLatin1(column) + QString::number(row), text);
}

void PutAddressee(long torCode, long nouCode, const AddresseeCells &cells) {
    const db::Recordset rs =
        nouCode == 0 ? MasterDB->openRecordset(QStringLiteral("SELECT *, Ttantou AS Tantou FROM Tor WHERE Code = ?"),
                                               {qlonglong(torCode)})
                     : MasterDB->openRecordset(
                           QStringLiteral("SELECT *, Ntantou AS Tantou FROM Nou WHERE TorCode = ? AND Code = ?"),
                           {qlonglong(torCode), qlonglong(nouCode)});
    if (rs.eof()) return;
    const QString contact = rs.text(QStringLiteral("Tantou")).trimmed();
    PutCell(cells.column, cells.yubin, rs.text(QStringLiteral("Yubin")));
    PutCell(cells.column, cells.addr1, rs.text(QStringLiteral("Addr1")));
    PutCell(cells.column, cells.addr2, rs.text(QStringLiteral("Addr2")));
    QString name = rs.text(QStringLiteral("Namae")).trimmed() + QLatin1Char(' ') + rs.text(QStringLiteral("Tenmei")).trimmed();
    if (contact.isEmpty())
        name += QStringLiteral("  ") + options::HonorificText(int(rs.integer(QStringLiteral("KeishoCode"))));
    else
        PutCell(cells.column, cells.contact,
                options::ChiName(int(rs.integer(QStringLiteral("ChiCode")))) + QLatin1Char(' ') + contact + QStringLiteral(" 様"));
    PutCell(cells.column, cells.name, name);
}

QStringList TextFileLines(const QString &path, int count) {
    QFile file(path);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
    QTextStream in(&file);
    while (lines.size() < count && !in.atEnd()) lines << in.readLine();
    return lines;
}

}  // namespace zv::templates
