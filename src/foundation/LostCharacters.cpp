#include "foundation/LostCharacters.h"

#include "platform/Cp932.h"

#include <algorithm>

namespace zv {

namespace {
constexpr int PlacesShown = 20;

bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }
bool isTab(QChar c) { return c == u'\t'; }
}  // namespace

void LostCharacters::note(const QString &record, const QString &field, QStringView text) {
    QStringList changed;
    for (const cp932::Change &c : cp932::changes(text))
        changed << QStringLiteral("「%1」は「%2」").arg(c.written, c.readBack);
    if (std::any_of(text.begin(), text.end(), isLineBreak)) changed << QStringLiteral("改行は空白");
    if (std::any_of(text.begin(), text.end(), isTab)) changed << QStringLiteral("タブは空白");
    if (changed.isEmpty()) return;
    if (++count_ <= PlacesShown)
        places_ << QStringLiteral("%1の%2：%3").arg(record, field, changed.join(QStringLiteral("、")));
}

QString LostCharacters::report() const {
    if (isEmpty()) return {};
    QString text =
        QStringLiteral("シフトJIS のファイルには入力どおりに書けない文字があり、次のように書き出しました（%1 か所）：\n")
            .arg(count_);
    text += places_.join(u'\n');
    if (count_ > PlacesShown) text += QStringLiteral("\nほか %1 か所").arg(count_ - PlacesShown);
    return text;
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
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        line += u' ';
    }
    return line;
}

bool LostCharacters::staysOnOneLine(QStringView text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) { return isLineBreak(c) || isTab(c); });
}

}  // namespace zv
