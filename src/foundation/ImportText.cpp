/*
 * Splits the bytes of an import file into numbered lines of items, noting on the line itself why
 * it can't be used. readLines cuts at line ends and readLine checks a line as a whole, then
 * decodes it, splits it and inspects the items. A line at fault stays in the result, so the
 * numbers match the file and the caller decides what to do. splitFigure and splitFigureFault serve
 * a caller whose record has too many items, by finding a figure that its own commas broke up.
 */
#include "foundation/ImportText.h"

#include "foundation/TextRefusals.h"
#include "platform/Cp932.h"

#include <QRegularExpression>
#include <algorithm>

namespace zv::ImportText {

namespace {

// Text of another program written in UTF-8 mostly reads as CP932 too, but
// as the wrong characters: a line that is valid UTF-8 and holds a
// three-byte character (every Japanese one) is taken for UTF-8.
bool looksLikeUtf8(const QByteArray &line) {
    bool wide = false;
    for (char c : line)
        if ((uchar(c) & 0xF0) == 0xE0) wide = true;
    // Pure ASCII would pass the round trip below as well, so without this test plain lines would
    // be refused as UTF-8.
    if (!wide) return false;
    // Bytes that are not valid UTF-8 decode to U+FFFD and come back different. "あ" as E3 81 82
    // survives unchanged.
    return QString::fromUtf8(line).toUtf8() == line;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x3000); }

// Splits the decoded line into its items, as far as it can; a quote out
// of place ends it with the fault at the item it stands in.
void splitItems(const QString &text, Line &line) {
    int i = 0;
    const int n = int(text.size());
    const auto fail = [&line](const QString &why) {
        // The item being read is not yet in the list, so the number of finished items is its
        // index; the unfinished one is not added.
        line.faultItem = int(line.items.size());
        line.fault = why;
    };
    while (true) {
        const int start = i;
        while (i < n && isBlank(text[i])) ++i;
        const bool blanks = i > start;
        Item item;
        if (i < n && text[i] == u'"') {
            item.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == u'"') {
                    // A doubled quote stands for one and keeps the item open: "a""b" in quotes
                    // reads as a"b.
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item.text += u'"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                item.text += text[i++];
            }
            if (!closed) return fail(QStringLiteral("引用符 \" が閉じていません"));
            while (i < n && isBlank(text[i])) ++i;
            if (i < n && text[i] != u',') return fail(QStringLiteral("引用符の後に余分な文字があります"));
        } else {
            while (i < n && text[i] != u',') {
                if (text[i] == u'"') return fail(QStringLiteral("項目の途中に引用符 \" があります"));
                item.text += text[i++];
            }
            while (!item.text.isEmpty() && isBlank(item.text.back())) item.text.chop(1);
            // Set for unquoted items with some text; blanks before a quote or in an empty item are
            // dropped without a mark.
            item.blanksSkipped = blanks && !item.text.isEmpty();
        }
        line.items << item;
        // Tested after the item is added, so a comma at the end of the line yields one more, empty
        // item: "a," gives two.
        if (i >= n) return;
        ++i;  // the comma
    }
}

// The first item (up to `end`) holding what no text of ours holds.
void checkItems(Line &line, int end) {
    for (int k = 0; k < end; ++k) {
        const QString &text = line.items[k].text;
        QString why;
        if (text.contains(QChar::ReplacementCharacter))
            why = QStringLiteral("シフトJIS にない文字コードがあります");
        else if (TextRefusals::hasControlCharacter(text))
            why = QStringLiteral("制御文字があります");
        if (why.isEmpty()) continue;
        line.faultItem = k;
        line.fault = why;
        return;
    }
}

Line readLine(int number, const QByteArray &bytes) {
    Line line;
    line.number = number;
    // The checks on the whole line come before decoding and leave faultItem at -1 and items empty.
    if (bytes.size() > MaxLineBytes) {
        line.fault = QStringLiteral("行が長すぎます（%1 バイト）").arg(bytes.size());
        return line;
    }
    // trimmed removes ASCII blanks; a line of wide spaces gets past this and becomes one empty
    // item.
    if (bytes.trimmed().isEmpty()) {
        line.blank = true;
        line.fault = QStringLiteral("空の行です");
        return line;
    }
    if (looksLikeUtf8(bytes)) {
        line.fault = QStringLiteral("UTF-8 の文字があります（シフトJIS で保存してください）");
        return line;
    }
    // Bytes that are no CP932 read as U+FFFD one by one, so a comma or a
    // quote after them still parts the items.
    splitItems(cp932::decode(bytes), line);
    // After a failed split, the items finished before the fault are still checked, and a bad one
    // among them replaces the fault. With a stray quote in item 3 and a control character in item
    // 1, item 1 is reported, the first from the left.
    checkItems(line, line.fault.isEmpty() ? int(line.items.size()) : line.faultItem);
    return line;
}

}  // namespace

bool isWrittenFigure(const QString &item) {
    // Commas must part the digits properly: "1,000" and "1000" match, "1,00" and "1000,000" do
    // not.
    static const QRegularExpression figure(
        QStringLiteral("^[\\\\¥￥]?-?([0-9]+|[0-9]{1,3}(,[0-9]{3})+)(\\.[0-9]+)?$"));
    return figure.match(item.trimmed()).hasMatch();
}

QVector<Line> readLines(const QByteArray &bytes) {
    QVector<Line> lines;
    qsizetype start = 0;
    int number = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // Worked out before end is moved to the end of the data. A file that ends in a line feed
        // gives no extra empty line, as start then equals the size.
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        lines.push_back(readLine(++number, line));
        start = next;
    }
    return lines;
}

QString itemName(int index, const QStringList &captions) {
    const QString caption = captions.value(index);
    return caption.isEmpty() ? QStringLiteral("%1 項目目").arg(index + 1)
                             : QStringLiteral("%1 項目目（%2）").arg(index + 1).arg(caption);
}

std::optional<SplitFigure> splitFigure(const QVector<Item> &items, int count, const QList<int> &figureItems,
                                       const std::function<int(const QVector<Item> &)> &likeness) {
    static const QRegularExpression head(QStringLiteral("^[\\\\¥￥]?-?[1-9][0-9]{0,2}$"));
    static const QRegularExpression group(QStringLiteral("^[0-9]{3}$"));
    static const QRegularExpression lastGroup(QStringLiteral("^[0-9]{3}\\.[0-9]+$"));
    // The number of commas to be explained: "1,234,567" without quotes reads as three items in
    // place of one, an excess of 2.
    const int excess = int(items.size()) - count;
    if (excess <= 0) return std::nullopt;
    std::optional<SplitFigure> best;
    int bestLikeness = 0;
    for (int f : figureItems) {
        if (f >= items.size() || items[f].quoted || !head.match(items[f].text).hasMatch()) continue;
        QString written = items[f].text;
        int next = f + 1;
        while (next < items.size() && next - f - 1 < excess && !items[next].quoted) {
            const QString &text = items[next].text;
            if (!group.match(text).hasMatch() && !lastGroup.match(text).hasMatch()) break;
            written += u',' + text;
            ++next;
            // A fraction can only close a figure, so after "234.50" no further group is joined.
            if (text.contains(u'.')) break;
        }
        // One figure must account for the whole excess. With both "1,000" and "2,000" broken up
        // the excess is 2, each try joins one group, and no answer is given.
        if (next - f - 1 != excess) continue;
        QVector<Item> joined = items.mid(0, f);
        joined << Item{written, true};
        joined += items.mid(next);
        // figureItems counts positions in the proper record, so the test runs on the joined items.
        // With count 3 and figures at 1 and 2, the items name, 1, 000, 500 join to name, "1,000",
        // 500 and pass with item 1. Empty figures are accepted.
        const bool figures = std::all_of(figureItems.cbegin(), figureItems.cend(), [&joined](int g) {
            return g >= joined.size() || joined[g].text.trimmed().isEmpty() || isWrittenFigure(joined[g].text);
        });
        if (!figures) continue;
        if (!likeness) return SplitFigure{f, written};
        const int like = likeness(joined);
        // The first candidate is taken whatever its rating, even a negative one; a later one must
        // beat it, so equals leave the first in place.
        if (!best || like > bestLikeness) {
            best = SplitFigure{f, written};
            bestLikeness = like;
        }
    }
    return best;
}

QString splitFigureFault(const SplitFigure &split, const QStringList &captions) {
    const QString caption = captions.value(split.item);
    // Both texts go in through one arg call, so a percent sign and digit in a caption are not
    // taken for a placeholder.
    return QStringLiteral("%1「%2」は引用符 \" で囲まれていないため、コンマで項目が分かれています")
        .arg(caption.isEmpty() ? itemName(split.item, captions) : caption, split.written);
}

}  // namespace zv::ImportText
