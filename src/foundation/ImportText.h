#pragma once
// Reading the text files other programs hand over for import: CP932, one
// line after another, items separated by commas; an item in double quotes
// may hold commas (a quote inside it is written twice). A line that is no
// clean text is refused with its reason, naming the item at fault where
// one is; each importer puts the items together into its records.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace zv::ImportText {

struct Item {
    QString text;
    bool quoted = false;
    bool blanksSkipped = false;  // blanks before the text were left out
};

struct Line {
    int number = 0;       // 1 for the first line of the file
    bool blank = false;   // nothing but blanks (its fault says so)
    QVector<Item> items;  // as far as the line could be read
    int faultItem = -1;   // the item at fault (0 the first); -1 the line as a whole
    QString fault;        // why the line is no clean text; empty when it is
};

// The longest line read; anything longer is no record of ours.
constexpr int MaxLineBytes = 64 * 1024;

// The lines of the file's bytes. Line ends are CRLF or LF; the last line
// needs none.
QVector<Line> readLines(const QByteArray &bytes);

// An item by its number and, where it has one, its caption:
// "3 項目目（商品名）".
QString itemName(int index, const QStringList &captions);

// Whether an item is a figure as other programs write one: an optional
// yen sign (byte 0x5C of the code page, read as a backslash, or the wide
// one) and minus, digits (in groups of three when commas part them) and an
// optional fraction, blanks around it.
bool isWrittenFigure(const QString &item);

// A figure written with digit-group commas outside quotes ("1,000")
// reads as several items, and the record as too many. The figure item
// (its first group without a leading zero) that, joined again with the
// groups of three digits after it, leaves
// `count` items whose figure items all read as numbers: its index and
// the figure as written; none when no such item explains the excess.
// Where several would (a quantity 3 and a price 105 read as "3,105" as
// well as a cost amount "1,000"), the one whose joined items `likeness`
// rates highest (how well the figures of the record agree with each
// other), the first of equals; without `likeness` the first.
struct SplitFigure {
    int item = 0;
    QString written;
};
std::optional<SplitFigure> splitFigure(const QVector<Item> &items, int count, const QList<int> &figureItems,
                                       const std::function<int(const QVector<Item> &)> &likeness = {});
// "数量「1,000」は引用符 " で囲まれていないため、コンマで項目が分かれています"
QString splitFigureFault(const SplitFigure &split, const QStringList &captions);

}  // namespace zv::ImportText
