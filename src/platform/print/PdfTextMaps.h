#pragma once
// The text of the PDF files Qt's writer makes, characters beyond U+FFFF
// (𠮷, the rarer kanji of names) included.
//
// The writer embeds of each font face the glyphs a document draws,
// numbered in the order it was first given each (0 the missing glyph),
// and gives the face a map from those numbers back to characters, which
// is what a reader searches and copies. It builds that map by looking up
// every character up to U+FFFF in the face: a glyph only a character
// beyond that reaches is left without one, and the reader finds nothing
// where the page shows it. Whatever font holds the character, it is left
// out.
//
// So a PDF surface notes every text it draws, in order, and once the file
// is written its maps are completed: each face's glyphs are numbered as
// the writer numbers them (the same layout of the same text in the same
// font gives the same glyphs), and every number the writer left without a
// character gets the one that was drawn with it. Before anything is added
// the numbering is held against every number the writer did map: should
// a later writer number otherwise, the file is refused rather than given
// wrong text. qpdf rewrites the file with the completed maps.

#include <QFont>
#include <QString>

#include <utility>
#include <vector>

namespace zv::print {

class PdfTextMaps {
public:
    // A text drawn in that font, after those noted before it.
    void note(const QFont &font, const QString &text);
    // Whether a noted text holds a character beyond U+FFFF.
    bool beyondBasicPlane() const;
    // Completes the maps of the PDF file the noted texts were drawn into
    // (nothing to do when none holds a character beyond U+FFFF); false,
    // the file as it was, with the reason in `error`.
    bool complete(const QString &pdfFile, QString *error) const;

private:
    std::vector<std::pair<QFont, QString>> texts_;
};

}  // namespace zv::print
