#pragma once
// A printed document kept as what was drawn on each page: texts with
// their font and place, rules, pictures. The print engine builds one
// whole before anything reaches a printer, a PDF file or the preview;
// tests read it to see what stands where on which page.

#include "platform/print/PageGeometry.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace zv::print {

class PrintSurface;

struct RecordedText {
    double x = 0, y = 0;  // top left corner of the text's cell, twips
    QString text;
    int font = 0;         // index into RecordedDocument::fonts()
};

struct RecordedLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;
};

struct RecordedPicture {
    QRectF rect;
    QImage image;
};

using RecordedItem = std::variant<RecordedText, RecordedLine, RecordedPicture>;

struct RecordedPage {
    PageGeometry geometry;
    std::vector<RecordedItem> items;  // in drawing order
    // What the items cover, texts with their measured cells; empty on a
    // page where nothing was drawn.
    QRectF drawn;
    // Whether something reaches beyond the page's printable area.
    bool drawnOutside() const;
};

struct RecordedFont {
    QString name;   // as the layout names it
    double points = 0;
};

class RecordedDocument {
public:
    int pageCount() const { return int(pages_.size()); }
    const RecordedPage &page(int index) const { return pages_.at(size_t(index)); }
    const std::vector<RecordedFont> &fonts() const { return fonts_; }

    // A text of a page with its font spelled out.
    struct Text {
        double x, y;
        QString text;
        QString fontName;
        double fontSize;
    };
    QList<Text> texts(int page) const;
    QList<RecordedLine> lines(int page) const;
    // The first text of the page equal to `text`, if there is one.
    std::optional<Text> find(int page, const QString &text) const;

    // The PDF files the pages were made from (a spreadsheet form converted
    // by the office suite), whose pictures they are: a printer or a PDF
    // file takes these files' pages as they are. Empty for a drawn print.
    const QStringList &sourcePdfs() const { return sourcePdfs_; }
    void setSourcePdfs(const QStringList &files) { sourcePdfs_ = files; }

    // Draws every page (or one page) again on another surface.
    void replay(PrintSurface &out) const;
    void replayPage(int index, PrintSurface &out) const;

    // Building (the recording surface).
    RecordedPage &addPage(const PageGeometry &g);
    RecordedPage &lastPage() { return pages_.back(); }
    int fontIndex(const QString &name, double points);

private:
    std::vector<RecordedPage> pages_;
    std::vector<RecordedFont> fonts_;
    QStringList sourcePdfs_;
};

}  // namespace zv::print
