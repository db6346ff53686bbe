#include "exchange/ImportFile.h"

#include "platform/Cp932.h"

#include <optional>

namespace zv::exchange {

namespace {

// Text of another program written in UTF-8 mostly reads as CP932 too, but
// as the wrong characters: a line that is valid UTF-8 and holds a
// three-byte character (every Japanese one) is taken for UTF-8.
bool looksLikeUtf8(const QByteArray &line) {
    bool wide = false;
    for (char c : line)
        if ((uchar(c) & 0xF0) == 0xE0) wide = true;
    if (!wide) return false;
    return QString::fromUtf8(line).toUtf8() == line;
}

bool hasControlChar(const QString &text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 && c != u'\t') return true;
    return false;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); }

// The items of one line, or the reason it is no record.
std::optional<QStringList> splitItems(const QString &line, QString *reason) {
    QStringList items;
    int i = 0;
    const int n = line.size();
    while (true) {
        while (i < n && isBlank(line[i])) ++i;
        QString item;
        if (i < n && line[i] == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                item += line[i++];
            }
            if (!closed) {
                *reason = QStringLiteral("引用符 \" が閉じていません");
                return std::nullopt;
            }
            while (i < n && isBlank(line[i])) ++i;
            if (i < n && line[i] != u',') {
                *reason = QStringLiteral("%1 項目目：引用符の後に余分な文字があります").arg(items.size() + 1);
                return std::nullopt;
            }
        } else {
            while (i < n && line[i] != u',') {
                if (line[i] == u'"') {
                    *reason = QStringLiteral("%1 項目目：項目の途中に引用符 \" があります").arg(items.size() + 1);
                    return std::nullopt;
                }
                item += line[i++];
            }
            while (!item.isEmpty() && isBlank(item.back())) item.chop(1);
        }
        items << item;
        if (i >= n) break;
        ++i;  // the comma
    }
    return items;
}

std::optional<QStringList> readLine(const QByteArray &bytes, int itemCount, QString *reason) {
    if (bytes.size() > MaxImportLineBytes) {
        *reason = QStringLiteral("行が長すぎます（%1 バイト）").arg(bytes.size());
        return std::nullopt;
    }
    if (bytes.trimmed().isEmpty()) {
        *reason = QStringLiteral("空の行です");
        return std::nullopt;
    }
    if (looksLikeUtf8(bytes)) {
        *reason = QStringLiteral("UTF-8 の文字があります（シフトJIS で保存してください）");
        return std::nullopt;
    }
    const QString text = cp932::decode(bytes);
    if (text.contains(QChar::ReplacementCharacter)) {
        *reason = QStringLiteral("シフトJIS にない文字コードがあります");
        return std::nullopt;
    }
    if (hasControlChar(text)) {
        *reason = QStringLiteral("制御文字があります");
        return std::nullopt;
    }
    auto items = splitItems(text, reason);
    if (items && items->size() != itemCount) {
        *reason = QStringLiteral("項目数が %1 です（%2 項目のはずです）").arg(items->size()).arg(itemCount);
        return std::nullopt;
    }
    return items;
}

}  // namespace

ImportFile readImportFile(const QByteArray &bytes, int itemCount) {
    ImportFile file;
    qsizetype start = 0;
    int number = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        ++number;
        QString reason;
        if (auto items = readLine(line, itemCount, &reason))
            file.lines.push_back({number, *items});
        else
            file.refused.push_back({number, reason});
        start = next;
    }
    return file;
}

}  // namespace zv::exchange
