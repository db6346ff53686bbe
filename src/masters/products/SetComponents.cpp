/*
 * Reads, checks and replaces the components of a set in Mas, and formats their quantities. Saving
 * first checks the rows in grid order, stopping at the first refusal, and collects the good ones
 * in memory. The database is touched only after the whole grid has passed.
 */
#include "masters/products/SetComponents.h"

#include "foundation/NumberMask.h"
#include "foundation/TextBox.h"
#include "foundation/Values.h"
#include "masters/products/ProductCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace zv::products {

QVector<SetComponent> componentsOf(db::Database &db, const QString &setHinCode, const QString &setSizCode) {
    QVector<SetComponent> out;
    // Gyo is the row number given on saving, so the grid comes back in its stored order.
    db.forEachRow(QStringLiteral("SELECT SetHinCode, SetSizCode, Irisu FROM Mas WHERE HinCode=? AND SizCode=? "
                                 "ORDER BY Gyo"),
                  {storedCode(setHinCode), storedCode(setSizCode)}, [&](const db::Recordset &row) {
                      out.push_back({row.text(QStringLiteral("SetHinCode")), row.text(QStringLiteral("SetSizCode")),
                                     row.currency(QStringLiteral("Irisu"))});
                  });
    return out;
}

QString irisuRefusal(const QString &typed, Currency *value) {
    *value = Currency();
    return numberRefusal(QStringLiteral("「入り数」"), typed, QLatin1String(IrisuMask), value);
}

ComponentSave saveComponents(db::Database &db, const QString &setHinCode, const QString &setSizCode,
                             const QVector<ComponentEntry> &rows) {
    ComponentSave out;
    if (!Utility::HasValue(setHinCode) || !Utility::HasValue(setSizCode)) {
        out.message = QStringLiteral("セット商品の商品コードとサイズコードを入力してください。");
        return out;
    }
    // Counts the rows as given, blank ones included.
    if (rows.size() > SetGridRows) {
        out.message = QStringLiteral("部材は%1行までです。").arg(SetGridRows);
        return out;
    }
    const QString hin = storedCode(setHinCode);
    const QString siz = storedCode(setSizCode);
    QVector<SetComponent> kept;
    for (int i = 0; i < rows.size(); ++i) {
        // Skipped before the quantity is read, so text left in the quantity of a row without a
        // product code refuses nothing.
        if (!Utility::HasValue(rows[i].hinCode)) continue;
        Currency irisu;
        if (const QString refusal = irisuRefusal(rows[i].irisu, &irisu); !refusal.isEmpty()) {
            out.refusedRow = i;
            out.refusedQuantity = true;
            out.message = QStringLiteral("%1行目：%2").arg(i + 1).arg(refusal);
            return out;
        }
        // A quantity of 0, also from an empty box, drops the row before its codes are checked.
        if (irisu <= Currency(0)) continue;
        QString problem = codeProblem(rows[i].hinCode);
        if (problem.isEmpty()) problem = codeProblem(rows[i].sizCode);
        const SetComponent c{storedCode(rows[i].hinCode), storedCode(rows[i].sizCode), irisu};
        // Compared in stored form, the form in which the codes are written. Another size of the
        // same product is allowed as a component.
        if (problem.isEmpty() && c.hinCode == hin && c.sizCode == siz)
            problem = QStringLiteral("セット商品自身は部材にできません。");
        const auto sameComponent = [&c](const SetComponent &k) { return k.hinCode == c.hinCode && k.sizCode == c.sizCode; };
        if (problem.isEmpty() && std::any_of(kept.begin(), kept.end(), sameComponent))
            problem = QStringLiteral("同じ部材が２行に入力されています。");
        if (!problem.isEmpty()) {
            out.refusedRow = i;
            // Rows are counted from 1 in the message but from 0 in refusedRow.
            out.message = QStringLiteral("%1行目：%2").arg(i + 1).arg(problem);
            return out;
        }
        kept.push_back(c);
    }
    db::Transaction tx(db);
    // Old rows go first, so a grid without usable rows leaves the set with no components.
    db.execute(QStringLiteral("DELETE FROM Mas WHERE HinCode=? AND SizCode=?"), {hin, siz});
    // Numbers the kept rows without gaps: if grid rows 1 and 3 are kept, they are stored with Gyo
    // 1 and 2.
    for (int i = 0; i < kept.size(); ++i)
        db.execute(QStringLiteral("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu, Gyo) "
                                  "VALUES (?,?,?,?,?,?)"),
                   {hin, siz, kept[i].hinCode, kept[i].sizCode, kept[i].irisu.toVariant(), i + 1});
    tx.commit();
    out.saved = true;
    out.stored = int(kept.size());
    return out;
}

QString irisuText(const Currency &irisu) {
    if (irisu.isWhole()) return Utility::RightFormat(irisu, QStringLiteral("###0"));
    // Pads to four characters but does not cut, so a longer figure keeps its decimals.
    return irisu.toString().rightJustified(4);
}

}  // namespace zv::products
