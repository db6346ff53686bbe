/*
 * Stores pages of drawn items whose texts refer to a shared font table by index, and reads them
 * back or draws them again. Pages and fonts are added through addPage and fontIndex; texts, lines
 * and find copy items out of one page, and replay sends the pages in order to another surface.
 * Reading a page index outside the document throws std::out_of_range.
 */
#include "platform/print/RecordedDocument.h"

#include "platform/print/PrintSurface.h"

namespace zv::print {

QList<RecordedDocument::Text> RecordedDocument::texts(int index) const {
    QList<Text> out;
    for (const RecordedItem &item : page(index).items) {
        if (const auto *t = std::get_if<RecordedText>(&item)) {
            const RecordedFont &f = fonts_.at(size_t(t->font));
            out.append(Text{t->x, t->y, t->text, f.name, f.points});
        }
    }
    return out;
}

QList<RecordedLine> RecordedDocument::lines(int index) const {
    QList<RecordedLine> out;
    for (const RecordedItem &item : page(index).items)
        if (const auto *l = std::get_if<RecordedLine>(&item)) out.append(*l);
    return out;
}

std::optional<RecordedDocument::Text> RecordedDocument::find(int index, const QString &text) const {
    for (const Text &t : texts(index))
        if (t.text == text) return t;
    return std::nullopt;
}

// replayPage leaves the document open: finish() is called only here, after the last page.
void RecordedDocument::replay(PrintSurface &out) const {
    for (int i = 0; i < pageCount(); ++i) replayPage(i, out);
    out.finish();
}

void RecordedDocument::replayPage(int index, PrintSurface &out) const {
    const RecordedPage &p = page(index);
    out.beginPage(p.geometry);
    for (const RecordedItem &item : p.items) {
        if (const auto *t = std::get_if<RecordedText>(&item)) {
            const RecordedFont &f = fonts_.at(size_t(t->font));
            // The font is set before each text because the text is drawn in whatever font the
            // surface holds; setting the same one again costs only a comparison.
            out.setFont(f.name, f.points);
            out.drawText(t->x, t->y, t->text);
        } else if (const auto *l = std::get_if<RecordedLine>(&item)) {
            out.setDrawWidth(l->width);
            out.drawLine(l->x1, l->y1, l->x2, l->y2);
        } else if (const auto *pic = std::get_if<RecordedPicture>(&item)) {
            out.drawPicture(pic->rect, pic->image);
        }
    }
    out.endPage();
}

bool RecordedPage::drawnOutside() const {
    // A QRectF is null only when width and height are both zero, so a lone horizontal rule is
    // still tested.
    if (drawn.isNull()) return false;
    constexpr double Slack = 1.0;  // a twip of rounding
    // Positions count from the corner of the printable area, so only its size matters here, not
    // where it lies on the sheet.
    const QRectF area(QPointF(0, 0), geometry.printableTwips.size());
    // On an area 10000 twips wide a right edge at 10000.8 still passes as inside, one at 10001.5
    // does not.
    return drawn.left() < area.left() - Slack || drawn.top() < area.top() - Slack ||
           drawn.right() > area.right() + Slack || drawn.bottom() > area.bottom() + Slack;
}

// The reference holds until the next addPage, which may move the pages in memory.
RecordedPage &RecordedDocument::addPage(const PageGeometry &g) {
    pages_.push_back(RecordedPage{g, {}, {}});
    return pages_.back();
}

int RecordedDocument::fontIndex(const QString &name, double points) {
    // Entries are only appended, so an index already stored in a text stays right.
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].name == name && fonts_[i].points == points) return int(i);
    fonts_.push_back(RecordedFont{name, points});
    return int(fonts_.size() - 1);
}

}  // namespace zv::print
