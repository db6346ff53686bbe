/*
 * Gathers the places where a text changes on its way into a CP932 file and words them for the
 * operator. note() adds at most one entry a call, so count_ and places_ grow together. report()
 * comes after the file is written, while listRefusal() can be asked beforehand. onOneLine() makes
 * the blanks that note() announces, so both rest on the same two character tests.
 */
#include "foundation/LostCharacters.h"

#include "platform/Cp932.h"
#include "platform/SafeFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zv {

namespace {
constexpr int PlacesShown = 20;

bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }
bool isTab(QChar c) { return c == u'\t'; }
}  // namespace

void LostCharacters::note(const QString &record, const QString &field, QStringView text) {
    // All changes of one text are joined into one entry, so the count is of fields and not of
    // characters.
    QStringList changed;
    for (const cp932::Change &c : cp932::changes(text))
        changed << QStringLiteral("「%1」は「%2」").arg(c.written, c.readBack);
    if (std::any_of(text.begin(), text.end(), isLineBreak)) changed << QStringLiteral("改行は空白");
    if (std::any_of(text.begin(), text.end(), isTab)) changed << QStringLiteral("タブは空白");
    if (changed.isEmpty()) return;
    ++count_;
    places_ << QStringLiteral("%1の%2：%3").arg(record, field, changed.join(QStringLiteral("、")));
}

QString LostCharacters::listBeside(const QString &written) {
    const QFileInfo file(written);
    // Only the last suffix is dropped: "a.b.csv" gives "a.b_書換箇所.txt".
    return file.dir().filePath(file.completeBaseName() + QStringLiteral("_書換箇所.txt"));
}

QString LostCharacters::listRefusal(const QString &written) {
    QString why;
    return SafeFiles::isLink(listBeside(written), &why) ? why : QString();
}

QString LostCharacters::report(const QString &written) const {
    if (isEmpty()) return {};
    const QString heading =
        QStringLiteral("シフトJIS のファイルには入力どおりに書けない文字があり、次のように書き出しました（%1 か所）：").arg(count_);
    // 20 places are all shown. With 21, the notice shows the first 20, counts 1 more, and the list
    // file holds all 21.
    if (count_ <= PlacesShown) return heading + u'\n' + places_.join(u'\n');
    const QString text = heading + u'\n' + places_.mid(0, PlacesShown).join(u'\n');
    const QString list = listBeside(written);
    const QString whole = QStringList{QStringLiteral("%1（%2）")
                                          .arg(QDir::toNativeSeparators(QFileInfo(written).absoluteFilePath()),
                                               QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))),
                                      heading}
                              .join(QStringLiteral("\r\n")) +
                          QStringLiteral("\r\n") + places_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QString why;
    if (SafeFiles::replace(list, "\xEF\xBB\xBF" + whole.toUtf8(), &why))
        return text + QStringLiteral("\nほか %1 か所は、すべての箇所とともに次のファイルに書き出しました：\n%2")
                          .arg(count_ - PlacesShown)
                          .arg(QDir::toNativeSeparators(list));
    // A list that cannot be written does not lose the notice: the first places still appear, with
    // the reason.
    return text + QStringLiteral("\nほか %1 か所を書き出すファイルを書けませんでした。\n%2").arg(count_ - PlacesShown).arg(why);
}

QString LostCharacters::onOneLine(QStringView text) {
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isTab(text[i])) {
            line += u' ';
            continue;
        }
        if (!isLineBreak(text[i])) {
            line += text[i];
            continue;
        }
        // Steps over the LF of a CR LF pair, so "A\r\nB" becomes "A B" with one blank, while
        // "\n\r" gives two.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        line += u' ';
    }
    return line;
}

bool LostCharacters::staysOnOneLine(QStringView text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) { return isLineBreak(c) || isTab(c); });
}

}  // namespace zv
