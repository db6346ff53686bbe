/*
 * Turns the settings rows of a document kind into the entries of the style chooser. ReadStyles
 * drives it: StyleRowsOf gives the row numbers, StyleSetting fetches the main row, and its text is
 * either parsed as a list or, for "#", replaced by the name rows. A missing row gives no value,
 * whereas a row without readable entries gives an empty list.
 */
#include "slips/print/SlipStyles.h"

#include "foundation/dbAccess.h"
#include "platform/db/Recordset.h"

namespace zv::slipprint {

namespace {

// The value character of a list entry: a digit, or "*" for -1.
std::optional<int> listValue(const QString &first) {
    if (first == QLatin1String("*")) return InvoiceStyleValue;
    if (first.size() == 1 && first[0] >= QLatin1Char('0') && first[0] <= QLatin1Char('9'))
        return first[0].unicode() - '0';
    return std::nullopt;
}

void add(QVector<SlipStyle> &out, const QString &caption, std::optional<int> value) {
    if (value) out.append(SlipStyle{caption, *value});
}

}  // namespace

std::optional<SlipStyleRows> StyleRowsOf(const QString &aState) {
    if (aState == QLatin1String("Nou")) return SlipStyleRows{385, 1101, 1199, QStringLiteral("納品書選択")};
    if (aState == QLatin1String("Sei")) return SlipStyleRows{395, 1201, 1299, QStringLiteral("請求書選択")};
    if (aState == QLatin1String("Fur")) return SlipStyleRows{396, 1301, 1399, QStringLiteral("振込依頼書選択")};
    return std::nullopt;
}

// "0:通常,5:大判" goes round twice: value 0 with the caption up to the comma, then value 5, where no
// comma is left and the rest is added after the loop.
QVector<SlipStyle> ParseStyleList(const QString &contents) {
    QVector<SlipStyle> out;
    QString text = contents;
    std::optional<int> value;
    for (;;) {
        value = listValue(text.left(1));
        // Drops the value and its separator, whatever character that is. A list value is thus a
        // single digit; a layout such as 14 can only be offered through the name rows.
        text = text.mid(2);
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma < 0) break;
        add(out, text.left(comma), value);
        text = text.mid(comma + 1);
    }
    // A comma at the end of the list leaves no text and so adds no entry.
    if (!text.isEmpty()) add(out, text, value);
    return out;
}

QVector<SlipStyle> ParseStyleNames(const QStringList &nameRows) {
    QVector<SlipStyle> out;
    for (const QString &row : nameRows) {
        // The first "-" divides the row, so "14-A-B" gives value 14 and caption "A-B".
        const qsizetype dash = row.indexOf(QLatin1Char('-'));
        if (dash < 0) continue;
        bool ok = false;
        const int value = row.left(dash).trimmed().toInt(&ok);
        if (ok) out.append(SlipStyle{row.mid(dash + 1), value});
    }
    return out;
}

std::optional<QString> StyleSetting(const Session &session, const QString &aState) {
    const auto rows = StyleRowsOf(aState);
    if (!rows) return std::nullopt;
    const db::Recordset rs =
        dbAccess::SettingsSource(session)
            .openRecordset(QStringLiteral("SELECT Contents FROM zSysFunc WHERE Code=?"), {rows->settingRow});
    if (rs.eof()) return std::nullopt;
    return rs.text(QStringLiteral("Contents"));
}

std::optional<QVector<SlipStyle>> ReadStyles(const Session &session, const QString &aState) {
    const std::optional<QString> contents = StyleSetting(session, aState);
    if (!contents) return std::nullopt;
    // Blanks around "#" are ignored, but a list is parsed untrimmed: a leading blank would be
    // taken for the first entry's value.
    if (contents->trimmed() != QLatin1String("#")) return ParseStyleList(*contents);
    // Cannot be empty here, because StyleSetting returns a text only for a known kind.
    const SlipStyleRows rows = *StyleRowsOf(aState);
    QStringList names;
    dbAccess::SettingsSource(session).forEachRow(
        QStringLiteral("SELECT Contents FROM zSysFunc WHERE Code>=? AND Code<=? ORDER BY Code"),
        {rows.firstNameRow, rows.lastNameRow},
        [&](const db::Recordset &r) { names << r.text(QStringLiteral("Contents")); });
    return ParseStyleNames(names);
}

}  // namespace zv::slipprint
