#pragma once
// The cell formats of a book's styles part, for a cell whose text is
// written in a size of its own: the cell takes a new format like its own
// but for its font, and keeps everything else (alignment, borders,
// number format, shrinking), so that the office suite lays the text out
// as any other cell's.
//
//   const Styles styles(stylesXml);
//   // the formats added take the indexes after the part's own: here
//   // styles.formatCount(), like format 12 in 7.5 points
//   const QByteArray xml = styles.withFonts({{12, TextFont{"IPAPGothic", 7.5}}});

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace zv::xlsx {

// A font by its name and size in points.
struct TextFont {
    QString name;
    double points = 11;
    bool operator==(const TextFont &) const = default;
};

// A cell format to add: like the format of that index (-1: none, the
// book's first) in the font given.
using FontFormat = std::pair<int, TextFont>;

class Styles {
public:
    explicit Styles(const QByteArray &xml);
    // The cell formats the part has.
    int formatCount() const { return int(formats_.elements.size()); }
    // The part with the formats added after its own, in order; as it
    // is when none is added.
    QByteArray withFonts(const std::vector<FontFormat> &added) const;

    // A section of the part ("<fonts count="2">…</fonts>"): where its
    // opening tag begins and ends and where its closing tag begins, and
    // its elements, each whole.
    struct Section {
        qsizetype open = -1, openEnd = -1, close = -1;
        QStringList elements;
    };

private:
    QString xml_;
    Section fonts_, formats_;  // the fonts and the cell formats
};

}  // namespace zv::xlsx
