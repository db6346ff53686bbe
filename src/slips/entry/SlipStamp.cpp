#include "slips/entry/SlipStamp.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QCryptographicHash>
#include <QList>
#include <QVariant>
#include <algorithm>

namespace zv::slips {

namespace {

// A value as its row's text in the stamp (whole numbers, the most of a
// slip's values, written without a text in between); Null apart from an
// empty text.
void appendValue(QByteArray &row, const QVariant &v) {
    if (v.isNull())
        row += '\0';
    else if (v.typeId() == QMetaType::LongLong)
        row += QByteArray::number(v.toLongLong());
    else
        row += v.toString().toUtf8();
}

}  // namespace

QByteArray StoredSlipStamp(db::Database &db, const QStringList &tables, long number, int office) {
    QList<QByteArray> rows;
    for (const QString &table : tables) {
        // Each column's lower-case name, made once per table; empty for
        // the posting mark, which is left out.
        QList<QByteArray> names;
        const QByteArray tableName = table.toUtf8();
        db.forEachRow(QStringLiteral("SELECT * FROM %1 WHERE Dno=? AND EigCode=?").arg(db::quoteIdent(table)),
                      {qlonglong(number), office}, [&](const db::Recordset &r) {
                          if (names.isEmpty())
                              for (const QString &name : r.fieldNames())
                                  names << (name.compare(QLatin1String("ThiFlag"), Qt::CaseInsensitive) == 0
                                                ? QByteArray()
                                                : '\x1f' + name.toLower().toUtf8() + '=');
                          QByteArray row = tableName;
                          for (int i = 0; i < names.size(); ++i) {
                              if (names[i].isEmpty()) continue;
                              row += names[i];
                              appendValue(row, r.valueAt(i));
                          }
                          rows << row;
                      });
    }
    if (rows.isEmpty()) return {};
    std::sort(rows.begin(), rows.end());  // the engines return the rows in an order of their own
    return QCryptographicHash::hash(rows.join('\x1e'), QCryptographicHash::Sha256);
}

QByteArray HeldSlipStamp(db::Database &db, const QStringList &tables, long number, int office) {
    // Every save of the slip writes the rows of its first table: holding
    // them puts saves of one slip one after the other.
    db.execute(QStringLiteral("UPDATE %1 SET Dno=Dno WHERE Dno=? AND EigCode=?").arg(db::quoteIdent(tables.first())),
               {qlonglong(number), office});
    return StoredSlipStamp(db, tables, number, office);
}

QString ChangedElsewhereMessage(const QString &slipName, long number, SlipWork work) {
    const QString what = QStringLiteral("%1 No.%2 は、この画面で呼び出した後に、ほかの端末で変更されました。\n")
                             .arg(slipName)
                             .arg(number);
    if (work == SlipWork::Deletion)
        return what + QStringLiteral("削除を取りやめました。何も書き込んでいません。\n"
                                     "伝票を呼び出し直して確かめてから、もう一度削除してください。");
    return what + QStringLiteral("上書きしないよう、保存を取りやめました。何も書き込んでいません。\n"
                                 "伝票を呼び出し直してから、もう一度修正してください。");
}

QString DeletedElsewhereMessage(const QString &slipName, long number, SlipWork work) {
    const QString what = QStringLiteral("%1 No.%2 は、この画面で呼び出した後に、ほかの端末で削除されました。\n")
                             .arg(slipName)
                             .arg(number);
    if (work == SlipWork::Deletion) return what + QStringLiteral("この画面からは何も書き込んでいません。");
    return QStringLiteral("修正なのにデータが有りません。\n") + what +
           QStringLiteral("保存を取りやめました。何も書き込んでいません。\n"
                          "画面の内容が必要なら、新しい伝票として入力し直してください。");
}

QString ElsewhereRefusal(SlipWork work, const QString &slipName, long number, const QByteArray &stands,
                         const QByteArray &readStamp) {
    if (stands == readStamp) return {};
    return stands.isEmpty() ? DeletedElsewhereMessage(slipName, number, work)
                            : ChangedElsewhereMessage(slipName, number, work);
}

QString SlipNameOf(const QString &title) {
    return title.endsWith(QStringLiteral("処理")) ? title.chopped(2) : title;
}

}  // namespace zv::slips
