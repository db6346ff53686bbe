#include "masters/partners/Yubin.h"

#include "foundation/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::Yubin {

namespace {

const QString Many = QStringLiteral("Many");

// Full-width letters, digits and signs (and the full-width blank) as
// their half-width forms, so that full-width house numbers are cut
// points. Katakana stay as they are: the table holds them full-width.
QString narrowed(const QString &text) {
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E) c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000) c = QLatin1Char(' ');
    }
    return out;
}

// `text` as a pattern that matches it literally anywhere in a value.
QString containsPattern(const QString &text) {
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('!');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// The code of the one area in the range whose address contains `cut`;
// "Many" when several do, empty when none does.
QString queryPostalCode(db::Database &db, const QString &cut, const QString &code, bool exact) {
    if (cut.isEmpty()) return {};
    const long low = code.isEmpty() ? 10000 : RangeLow(code, exact);
    const long high = code.isEmpty() ? 9999999 : RangeHigh(code, exact);
    QVariantList found;
    db.forEachRow(QStringLiteral("SELECT Code FROM Zip7 WHERE Code >= ? AND Code <= ? "
                                 "AND Addr LIKE ? ESCAPE '!' ORDER BY Code LIMIT 2"),
                  {qlonglong(low), qlonglong(high), containsPattern(cut)},
                  [&](const db::Recordset &row) { found << row.valueAt(0); });
    if (found.isEmpty()) return {};
    if (found.size() > 1) return Many;
    return QString::number(found.first().toLongLong()).rightJustified(7, QLatin1Char('0'));
}

}  // namespace

QString RemoveBlanks(const QString &text) {
    QString out;
    for (const QChar c : text)
        if (!c.isSpace()) out += c;
    return out;
}

QString DigitsOnly(const QString &text) {
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}

QString CutAddress(const QString &text, int level) {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool cut = (level >= 1 && c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         (level >= 2 && c == QChar(u'字')) ||
                         (level >= 3 && (c == QChar(u'町') || c == QChar(u'村'))) || (level >= 4 && c == QChar(u'市'));
        if (cut) return text.left(i);
    }
    return text;
}

long RangeLow(const QString &partialCode, bool exact) {
    if (!exact) return partialCode.left(2).toLong() * 100000;
    const long m = partialCode.size() <= 3 ? 10000 : 100;
    return partialCode.toLong() * m;
}

long RangeHigh(const QString &partialCode, bool exact) {
    if (!exact) return RangeLow(partialCode, false) + 99999;
    const long m = partialCode.size() <= 3 ? 10000 : 100;
    return RangeLow(partialCode, true) + m - 1;
}

QString FindPostalCode(db::Database &db, const QString &address, const QString &partialCode, int levels) {
    const QString searched = narrowed(RemoveBlanks(address)).trimmed();
    QString code = DigitsOnly(partialCode);
    if (code.toLongLong() == 0) code.clear();
    if (code.size() == 7) return code;
    if (code.size() != 3 && code.size() != 5) code.clear();
    levels = qBound(1, levels, 4);

    // At each level the partial code's own range first, then its two-digit
    // range (without a partial code the whole table); "Many" anywhere ends
    // the search.
    for (int level = 1; level <= levels; ++level) {
        const QString cut = CutAddress(searched, level);
        QString answer = code.isEmpty() ? QString() : queryPostalCode(db, cut, code, true);
        if (answer.isEmpty()) {
            Utility::ShowMessage(QStringLiteral("検索中です。Level:%1/%2").arg(level).arg(levels));
            answer = queryPostalCode(db, cut, code, false);
            Utility::HideMessage();
        }
        if (answer == Many) return {};
        if (!answer.isEmpty()) return answer;
    }
    return {};
}

}  // namespace zv::Yubin
