#include "exchange/MasterImport.h"

#include "foundation/ImportText.h"
#include "foundation/KanaWidth.h"
#include "foundation/NumberRefusals.h"
#include "foundation/Values.h"
#include "masters/products/RankPrices.h"
#include "platform/Cp932.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <optional>

namespace zv::exchange {

const QString ProductImportFileName = QStringLiteral("ｼｮｳﾋﾝﾏｽﾀ.TXT");
const QString CustomerImportFileName = QStringLiteral("ﾄｸｲｻｷﾏｽﾀ.TXT");

namespace {

// The items of a record: their captions ("" an item not used) and the
// figures among them.
enum ProductPrice { SellingPrice = 6, PurchasePrice = 7, ListPrice = 8 };
const ImportRecordForm ProductRecord{{QStringLiteral("商品コード"), {}, QStringLiteral("商品名"), QStringLiteral("型番"),
                                      QStringLiteral("単位"), {}, QStringLiteral("販売単価"), QStringLiteral("仕入単価"),
                                      QStringLiteral("定価")},
                                     {SellingPrice, PurchasePrice, ListPrice}};
const ImportRecordForm CustomerRecord{{QStringLiteral("得意先コード"), QStringLiteral("フリガナ"), QStringLiteral("得意先名1"),
                                       QStringLiteral("得意先名2"), QStringLiteral("敬称"), QStringLiteral("電話番号"),
                                       QStringLiteral("FAX番号"), QStringLiteral("郵便番号"), QStringLiteral("住所1"),
                                       QStringLiteral("住所2"), {}},
                                      {}};

bool digitsOnly(const QString &text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The texts of one line as the master stores them, noting each item
// stored otherwise than the file gives it.
class StoredTexts {
public:
    StoredTexts(const ImportLine &line, const ImportRecordForm &form, QVector<ChangedItem> &changed)
        : line_(line), form_(form), changed_(changed) {}
    // Item i as read: its leading blanks left out.
    QString item(int i) {
        if (line_.blanksSkipped.contains(i))
            changed_.push_back({line_.number, form_.captions[i], QStringLiteral("先頭の空白を除いて「%1」").arg(line_.items[i])});
        return line_.items[i];
    }
    // A text of the line (`field` names it) cut to n CP932 bytes.
    QString left(const QString &text, const QString &field, int n) {
        const QString stored = Utility::LeftBytes(text, n);
        if (stored != text)
            changed_.push_back({line_.number, field,
                                QStringLiteral("「%1」は %2 バイトまでのため「%3」").arg(text, QString::number(n), stored)});
        return stored;
    }
    // Item i cut to n CP932 bytes.
    QString left(int i, int n) { return left(item(i), form_.captions[i], n); }
    // The same, stored as one blank when empty.
    QVariant cut(int i, int n) { return dbAccess::EmptyToSpace(left(i, n)); }
    // Item i as a reading: in half-width katakana, as the screens keep
    // readings and the lookups search them, cut to n CP932 bytes; only a
    // cut is told.
    QVariant reading(int i, int n) {
        const QString given = item(i);
        const QString half = toHalfWidthKana(given);
        const QString stored = Utility::LeftBytes(half, n);
        if (stored != half)
            changed_.push_back({line_.number, form_.captions[i],
                                QStringLiteral("「%1」は %2 バイトまでのため「%3」").arg(given, QString::number(n), stored)});
        return dbAccess::EmptyToSpace(stored);
    }

private:
    const ImportLine &line_;
    const ImportRecordForm &form_;
    QVector<ChangedItem> &changed_;
};

// A text cut to n CP932 bytes, stored as one blank when empty; what the
// master derives from the file's items (a short name), not told.
QVariant cut(const QString &text, int n) { return dbAccess::EmptyToSpace(Utility::LeftBytes(text, n)); }

// A price as other programs write one (ImportText::isWrittenFigure); an
// empty item is 0. Anything else (a letter for a digit, an exponent) is
// no price: reading only its digits would store another one; so is a
// figure the masters cannot keep as it is.
std::optional<Currency> priceOf(const QString &item, const QString &caption, QString *reason) {
    QString text = item.trimmed();
    if (text.isEmpty()) return Currency();
    if (!ImportText::isWrittenFigure(text)) {
        *reason = NumberRefusals::notANumber(caption, item);
        return std::nullopt;
    }
    text.removeIf([](QChar c) { return c == u'\\' || c == u'¥' || c == u'￥' || c == u','; });
    const auto figure = NumberRefusals::figureOfText(text, caption, item, reason);
    if (!figure) return std::nullopt;
    // As the product screen's price boxes take a price.
    *reason = NumberRefusals::beyondMask(*figure, QLatin1String(products::PriceMask), caption, item.trimmed());
    if (!reason->isEmpty()) return std::nullopt;
    return figure;
}

// A line's three prices in the order of ProductRecord.figureItems: selling,
// purchase and list price.
using LinePrices = std::array<Currency, 3>;

// The prices of a line, or the reason the first refused one is none.
std::optional<LinePrices> pricesOf(const QStringList &items, QString *reason) {
    LinePrices prices;
    for (int k = 0; k < int(prices.size()); ++k) {
        const int p = ProductRecord.figureItems[k];
        const auto figure = priceOf(items[p], ProductRecord.captions[p], reason);
        if (!figure) return std::nullopt;
        prices[k] = *figure;
    }
    return prices;
}

// The stored product code, or the reason the item is none. A code of
// digits longer than 13 would lose its head to the padding, so it is
// refused rather than stored as another product's code.
std::optional<QString> productCode(const QString &item, QString *reason) {
    QString code = item;
    code.remove(u' ');
    if (code.isEmpty()) {
        *reason = QStringLiteral("商品コードがありません");
        return std::nullopt;
    }
    const bool number = digitsOnly(code);
    QString significant = number ? code : item;
    while (number && significant.size() > 1 && significant.startsWith(u'0')) significant.remove(0, 1);
    // As the product screen's code box takes a code: 13 figures, or 13
    // bytes of the Japanese code page (a full-width letter takes two).
    if (number ? significant.size() > 13 : cp932::byteLength(significant) > 13) {
        *reason = QStringLiteral("商品コード「%1」が 13 桁を超えています").arg(item);
        return std::nullopt;
    }
    QString typed = number ? code : item;
    return Utility::PadCode13(typed);
}

// The widest customer code the customer screen's code box takes.
constexpr qint64 LargestCustomerCode = 9999999;

// The customer code: a whole number above 0 of at most seven figures.
std::optional<qint64> customerCode(const QString &item, QString *reason) {
    bool ok = false;
    const qint64 code = item.toLongLong(&ok);
    if (!digitsOnly(item) || !ok || code <= 0) {
        *reason = QStringLiteral("得意先コード「%1」は 1 以上の整数ではありません").arg(item);
        return std::nullopt;
    }
    if (code > LargestCustomerCode) {
        *reason = QStringLiteral("得意先コード「%1」は 7 桁を超えています").arg(item);
        return std::nullopt;
    }
    return code;
}

struct Prepared {
    ImportOutcome outcome;
    QVector<ImportLine> lines;
};

// Reads the file; a missing, unreadable or empty file is named.
std::optional<QByteArray> readBytes(const QString &path, ImportOutcome *outcome) {
    QFile file(path);
    if (!file.exists()) {
        outcome->failure = QStringLiteral("ファイル「%1」がありません").arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        outcome->failure = QStringLiteral("ファイル「%1」を読めません：%2").arg(QFileInfo(path).fileName(), file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty()) {
        outcome->failure = QStringLiteral("ファイル「%1」にデータがありません").arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    return bytes;
}

// The shared course of both imports: read, check every line, then write
// the new records in one transaction. `check` refuses the items of the
// file's line `index` (from 0, among the lines read as records),
// returning the reason, or accepts them; `write` adds the record of line
// `index` unless its code is known and returns it as stored. Every line
// is checked, in order, before the first is written.
ImportOutcome runImport(db::Database &db, const QString &path, const ImportRecordForm &form,
                        const std::function<QString(int index, const QStringList &items)> &check,
                        const std::function<std::optional<AddedRecord>(int index, StoredTexts &, const QStringList &items)> &write,
                        const ImportProgress &progress) {
    ImportOutcome outcome;
    const auto bytes = readBytes(path, &outcome);
    if (!bytes) return outcome;
    ImportFile file = readImportFile(*bytes, form);
    for (int i = 0; i < int(file.lines.size()); ++i) {
        const QString reason = check(i, file.lines[i].items);
        if (!reason.isEmpty()) file.refused.push_back({file.lines[i].number, reason});
    }
    if (!file.refused.isEmpty()) {
        std::sort(file.refused.begin(), file.refused.end(),
                  [](const RefusedLine &a, const RefusedLine &b) { return a.number < b.number; });
        outcome.refused = file.refused;
        return outcome;
    }
    try {
        db::Transaction tx(db);
        const int total = int(file.lines.size());
        for (int i = 0; i < total; ++i) {
            const ImportLine &line = file.lines[i];
            QVector<ChangedItem> changed;
            StoredTexts texts(line, form, changed);
            if (const auto added = write(i, texts, line.items)) {
                outcome.added.push_back(*added);
                outcome.changed += changed;
            }
            if (progress) progress(i + 1, total);
        }
        tx.commit();
    } catch (const std::exception &e) {
        outcome.added.clear();
        outcome.changed.clear();
        outcome.failure = QStringLiteral("取り込みに失敗しました。マスタは変わっていません：%1").arg(QString::fromUtf8(e.what()));
    }
    return outcome;
}

}  // namespace

QString changedItemsReport(const QVector<ChangedItem> &changed) {
    if (changed.isEmpty()) return {};
    constexpr int Shown = 20;
    QStringList lines{QStringLiteral("次の項目はファイルのとおりではなく、このように取り込みました（%1 か所）：").arg(changed.size())};
    for (qsizetype i = 0; i < std::min<qsizetype>(changed.size(), Shown); ++i)
        lines << QStringLiteral("%1 行目の%2：%3").arg(changed[i].line).arg(changed[i].field, changed[i].how);
    if (changed.size() > Shown) lines << QStringLiteral("ほか %1 か所").arg(changed.size() - Shown);
    return lines.join(u'\n');
}

ImportOutcome importProducts(db::Database &db, const QString &path, const ImportProgress &progress) {
    // Each line's code and prices as its check read them, for its write.
    struct CheckedLine {
        QString code;
        LinePrices prices;
    };
    QVector<CheckedLine> checked;
    const auto check = [&checked](int index, const QStringList &items) {
        QString reason;
        const auto code = productCode(items[0], &reason);
        const auto prices = code ? pricesOf(items, &reason) : std::nullopt;
        checked.resize(index + 1);
        if (prices) checked[index] = {*code, *prices};
        return reason;
    };
    // Units by name, read once for the whole file; an unknown unit is 0.
    QHash<QString, qlonglong> units;
    db.forEachRow(QStringLiteral("SELECT Code, Namae FROM Tni ORDER BY Code DESC"), {},
                  [&units](const db::Recordset &row) {
                      units.insert(row.value(QStringLiteral("Namae")).toString(), row.value(QStringLiteral("Code")).toLongLong());
                  });
    const auto write = [&db, &units, &checked](int index, StoredTexts &texts,
                                               const QStringList &items) -> std::optional<AddedRecord> {
        const CheckedLine &line = checked[index];
        const QString name = texts.left(2, 30);
        if (db.execute(QStringLiteral("INSERT INTO Hin (Code, Namae, Ryaku, Kata, TniCode) VALUES (?, ?, ?, ?, ?) "
                                      "ON CONFLICT (Code) DO NOTHING"),
                       {line.code, dbAccess::EmptyToSpace(name), cut(items[2], 10), texts.cut(3, 10),
                        units.value(items[4].trimmed(), 0)}) == 0)
            return std::nullopt;  // a code the master holds already
        db.execute(QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae, Uri1, STanka, Teika) "
                                  "VALUES (?, '0000000000000', ' ', ?, ?, ?)"),
                   {line.code, line.prices[0].toVariant(), line.prices[1].toVariant(), line.prices[2].toVariant()});
        return AddedRecord{items[0], name};
    };
    return runImport(db, path, ProductRecord, check, write, progress);
}

ImportOutcome importCustomers(db::Database &db, const QString &path, const ImportProgress &progress) {
    const auto check = [](int, const QStringList &items) {
        QString reason;
        customerCode(items[0], &reason);
        return reason;
    };
    const auto write = [&db](int, StoredTexts &texts, const QStringList &items) -> std::optional<AddedRecord> {
        QString reason;
        const qint64 code = *customerCode(items[0], &reason);
        const QString full = texts.item(2) + texts.item(3);
        const QString name = texts.left(full, CustomerRecord.captions[2] + u'・' + CustomerRecord.captions[3], 20);
        if (db.execute(QStringLiteral("INSERT INTO Tor (Code, Kana, Namae, Ryaku, KeishoCode, Tel, Fax, Yubin, Addr1, Addr2) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (Code) DO NOTHING"),
                       {code, texts.reading(1, 10), dbAccess::EmptyToSpace(name), cut(full, 10),
                        items[4] == QStringLiteral("御中") ? 2 : 1, texts.cut(5, 12), texts.cut(6, 12),
                        texts.cut(7, 8), texts.cut(8, 30), texts.cut(9, 30)}) == 0)
            return std::nullopt;  // a code the master holds already
        return AddedRecord{items[0], name};
    };
    return runImport(db, path, CustomerRecord, check, write, progress);
}

}  // namespace zv::exchange
