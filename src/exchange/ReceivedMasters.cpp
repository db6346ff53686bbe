/*
 * Keeps a queue of product and size masters in the slip file and turns it into master rows later.
 * queueMasters writes one run's entries under a fresh run id; makeQueuedMasters reads the whole
 * queue, commits the masters and only then deletes the runs it read. The table from
 * prepareMasterQueue must exist before either is called.
 */
#include "exchange/ReceivedMasters.h"

#include "foundation/ScratchRows.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

#include <QSet>
#include <QUuid>

namespace zv::exchange {

namespace {

// In the slip file (schema/slip/60-received.sql).
const QString MasterQueue = QStringLiteral("ReceivedMasters");

}  // namespace

void prepareMasterQueue(db::Database &db) {
    db::ensureTable(db, QStringLiteral("slip"), MasterQueue,
                    QStringLiteral("Run TEXT, Seq INTEGER, HinCode TEXT, HinNamae TEXT, SizCode TEXT, SizNamae TEXT, "
                                   "ZeiFlag INTEGER"));
}

void queueMasters(db::Database &db, const QVector<MissingMaster> &masters, int zeiFlag) {
    const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QVector<QVariantList> rows;
    QSet<QString> seen;
    for (const MissingMaster &m : masters) {
        // The tabs keep the fields apart, so codes and names that would join to the same text,
        // such as "1" + "23" and "12" + "3", stay distinct.
        const QString key = m.hinCode + u'\t' + m.hinNamae + u'\t' + m.sizCode + u'\t' + m.sizNamae;
        if (seen.contains(key)) continue;
        seen.insert(key);
        // The size before the push serves as Seq, so the entries kept are numbered 0, 1, 2 without
        // gaps for skipped duplicates.
        rows.push_back({run, qlonglong(rows.size()), m.hinCode, m.hinNamae, m.sizCode, m.sizNamae, zeiFlag});
    }
    Scratch::InsertRows(db, MasterQueue,
                        {QStringLiteral("Run"), QStringLiteral("Seq"), QStringLiteral("HinCode"), QStringLiteral("HinNamae"),
                         QStringLiteral("SizCode"), QStringLiteral("SizNamae"), QStringLiteral("ZeiFlag")},
                        rows);
}

// Repeating this after a cut is harmless: if the masters were committed but the queue was not
// emptied, the existence checks skip them and the delete runs again.
void makeQueuedMasters(db::Database &db, const std::function<void(const QString &)> &say) {
    struct Queued {
        MissingMaster master;
        QVariant zeiFlag;
    };
    QVector<Queued> queued;
    QStringList runs;
    db.forEachRow(QStringLiteral("SELECT Run, HinCode, HinNamae, SizCode, SizNamae, ZeiFlag FROM %1 ORDER BY Run, Seq")
                      .arg(MasterQueue),
                  {}, [&](const db::Recordset &r) {
                      queued.push_back({{r.text(QStringLiteral("HinCode")), r.text(QStringLiteral("HinNamae")),
                                         r.text(QStringLiteral("SizCode")), r.text(QStringLiteral("SizNamae"))},
                                        r.value(QStringLiteral("ZeiFlag"))});
                      const QString run = r.text(QStringLiteral("Run"));
                      // The query sorts by Run, so equal ids are adjacent and comparing with the
                      // last one is enough to list each run once.
                      if (runs.isEmpty() || runs.last() != run) runs << run;
                  });
    if (queued.isEmpty()) return;
    {
        db::Transaction masters(db);
        for (int i = 0; i < queued.size(); ++i) {
            // Counts the entries finished, so the first of 12 shows 0/12.
            if (say) say(QStringLiteral("商品を作成しています｡ %1/%2").arg(i).arg(queued.size()));
            const MissingMaster &m = queued[i].master;
            // Names cut to the master's fields in bytes, as the master
            // import cuts them.
            if (!db.scalar(QStringLiteral("SELECT 1 FROM Hin WHERE Code = ?"), {m.hinCode}).isValid())
                db.execute(QStringLiteral("INSERT INTO Hin (Code, Namae, Kana, PNamae, Ryaku, ZeiFlag) VALUES (?, ?, ?, ?, ?, ?)"),
                           {m.hinCode, Utility::LeftBytes(m.hinNamae, 30), Utility::LeftBytes(m.hinNamae, 10),
                            Utility::LeftBytes(m.hinNamae, 30), Utility::LeftBytes(m.hinNamae, 10), queued[i].zeiFlag});
            // Checked apart from the product, since a known product may lack just this size.
            // Entries with the same code but another name get here too, and the row made by the
            // earlier one stands.
            if (!db.scalar(QStringLiteral("SELECT 1 FROM Siz WHERE HinCode = ? AND Code = ?"), {m.hinCode, m.sizCode}).isValid())
                db.execute(QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae, Ryaku) VALUES (?, ?, ?, ?)"),
                           {m.hinCode, m.sizCode, Utility::LeftBytes(m.sizNamae, 20),
                            Utility::LeftBytes(m.sizNamae, 10)});
        }
        masters.commit();
    }
    db::Transaction queue(db);
    // Deletes by the run ids read above, so a run queued since then keeps its rows. Three runs
    // give "?,?,?"; the early return for an empty queue ensures at least one.
    db.execute(QStringLiteral("DELETE FROM %1 WHERE Run IN (%2)").arg(MasterQueue, QStringList(runs.size(), QStringLiteral("?")).join(u',')),
               QVariantList(runs.cbegin(), runs.cend()));
    queue.commit();
}

}  // namespace zv::exchange
