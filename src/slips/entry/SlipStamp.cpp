#include "slips/entry/SlipStamp.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QCryptographicHash>

namespace zv::slips {

QByteArray StoredSlipStamp(db::Database &db, const QStringList &tables, long number, int office) {
    QStringList rows;
    for (const QString &table : tables)
        db.forEachRow(QStringLiteral("SELECT * FROM %1 WHERE Dno=? AND EigCode=?").arg(db::quoteIdent(table)),
                      {qlonglong(number), office}, [&](const db::Recordset &r) {
                          const QStringList names = r.fieldNames();
                          QStringList values{table};
                          for (int i = 0; i < names.size(); ++i)
                              if (names[i].compare(QLatin1String("ThiFlag"), Qt::CaseInsensitive) != 0)
                                  values << names[i].toLower() + '=' + r.valueAt(i).toString();
                          rows << values.join(QChar(0x1f));
                      });
    if (rows.isEmpty()) return {};
    rows.sort();  // the engines return the rows in an order of their own
    return QCryptographicHash::hash(rows.join(QChar(0x1e)).toUtf8(), QCryptographicHash::Sha256);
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
