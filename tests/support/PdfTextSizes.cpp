#include "support/PdfTextSizes.h"

#include "support/PdfReading.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>

namespace zv::test {

namespace {

constexpr int QpdfTimeMs = 60000;

// The file written out by qpdf with every stream uncompressed and each
// page's drawing marked by a comment ("%% Contents for page 3").
QByteArray uncompressed(const QString &pdf) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("plain.pdf"));
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, out});
    if (!qpdf.waitForFinished(QpdfTimeMs) || qpdf.exitCode() != 0) return {};
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The drawing of each page, by page number: the streams that follow its
// "Contents for page" comments, joined.
std::map<int, QByteArray> pageDrawings(const QByteArray &file) {
    static const QRegularExpression marker(QStringLiteral("%% Contents for page (\\d+)"));
    std::map<int, QByteArray> drawings;
    const QString text = QString::fromLatin1(file);
    auto it = marker.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype begin = file.indexOf("stream", m.capturedEnd());
        const qsizetype end = begin < 0 ? -1 : file.indexOf("endstream", begin);
        if (end < 0) continue;
        drawings[m.captured(1).toInt()] += file.mid(begin + 6, end - begin - 6) + '\n';
    }
    return drawings;
}

// The drawing's operators with their operands, one at a time. Strings
// and hex strings are skipped whole (their bytes are glyph codes), so a
// byte in them is never taken for an operator.
class Operators {
public:
    explicit Operators(const QByteArray &drawing) : d_(drawing) {}
    // The next operator ("Tf") with its number operands before it; false
    // at the end.
    bool next(QByteArray &op, std::vector<double> &numbers) {
        numbers.clear();
        while (pos_ < d_.size()) {
            const char c = d_[pos_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '(') {
                skipString();
            } else if (c == '<' && pos_ + 1 < d_.size() && d_[pos_ + 1] == '<') {
                pos_ += 2;
            } else if (c == '<') {
                pos_ = d_.indexOf('>', pos_) < 0 ? d_.size() : d_.indexOf('>', pos_) + 1;
            } else if (c == '%') {
                pos_ = d_.indexOf('\n', pos_) < 0 ? d_.size() : d_.indexOf('\n', pos_);
            } else if (c == '[' || c == ']' || c == '>' || c == '{' || c == '}') {
                ++pos_;
            } else {
                const QByteArray token = word();
                if (token.startsWith('/')) continue;  // a name: an operand
                bool number = false;
                const double value = token.toDouble(&number);
                if (number) {
                    numbers.push_back(value);
                    continue;
                }
                op = token;
                return true;
            }
        }
        return false;
    }

private:
    QByteArray word() {
        const qsizetype start = pos_;
        ++pos_;
        while (pos_ < d_.size() && !std::isspace(static_cast<unsigned char>(d_[pos_])) &&
               !QByteArray("()<>[]{}/%").contains(d_[pos_]))
            ++pos_;
        return d_.mid(start, pos_ - start);
    }
    void skipString() {
        int depth = 0;
        for (; pos_ < d_.size(); ++pos_) {
            const char c = d_[pos_];
            if (c == '\\') {
                ++pos_;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                ++pos_;
                return;
            }
        }
    }

    const QByteArray &d_;
    qsizetype pos_ = 0;
};

double scaleOf(const QTransform &t) { return std::sqrt(std::abs(t.determinant())); }

// The texts one page draws, with their sizes and starts in the PDF's own
// space (y upwards).
std::vector<DrawnText> textsDrawn(int page, const QByteArray &drawing) {
    std::vector<DrawnText> texts;
    std::vector<QTransform> saved;
    QTransform ctm, line, text;
    double size = 0;
    Operators ops(drawing);
    QByteArray op;
    std::vector<double> n;
    const auto matrix = [&n] { return QTransform(n[0], n[1], n[2], n[3], n[4], n[5]); };
    while (ops.next(op, n)) {
        if (op == "q") {
            saved.push_back(ctm);
        } else if (op == "Q" && !saved.empty()) {
            ctm = saved.back();
            saved.pop_back();
        } else if (op == "cm" && n.size() >= 6) {
            ctm = matrix() * ctm;
        } else if (op == "BT") {
            line = text = QTransform();
        } else if (op == "Tm" && n.size() >= 6) {
            line = text = matrix();
        } else if ((op == "Td" || op == "TD") && n.size() >= 2) {
            line = QTransform::fromTranslate(n[0], n[1]) * line;
            text = line;
        } else if (op == "Tf" && !n.empty()) {
            size = n.back();
        } else if (op == "Tj" || op == "TJ" || op == "'" || op == "\"") {
            const QTransform drawn = text * ctm;
            texts.push_back({page, drawn.map(QPointF(0, 0)), size * scaleOf(drawn), QString()});
        }
    }
    return texts;
}

}  // namespace

std::vector<DrawnText> pdfTextSizes(const QString &pdf) {
    const QString faults = qpdfFaults(pdf);
    if (!faults.isEmpty()) ADD_FAILURE() << "qpdf --check " << pdf.toStdString() << ":\n" << faults.toStdString();
    const QByteArray file = uncompressed(pdf);
    if (file.isEmpty()) {
        ADD_FAILURE() << "qpdf cannot write out " << pdf.toStdString();
        return {};
    }
    std::vector<DrawnText> all;
#ifdef ZORVEK_HAVE_POPPLER
    const auto doc = Poppler::Document::load(pdf);
#endif
    for (const auto &[page, drawing] : pageDrawings(file)) {
        std::vector<DrawnText> texts = textsDrawn(page, drawing);
#ifdef ZORVEK_HAVE_POPPLER
        const auto p = doc ? doc->page(page - 1) : nullptr;
        const double height = p ? p->pageSizeF().height() : 0;
        const auto words = p ? p->textList() : std::vector<std::unique_ptr<Poppler::TextBox>>();
        for (DrawnText &t : texts) {
            t.at.setY(height - t.at.y());
            // The reader's word whose box holds the start of the text's line.
            const QPointF inside = t.at + QPointF(0.3, -0.3);
            for (const auto &w : words)
                if (w->boundingBox().contains(inside)) {
                    t.text = w->text();
                    break;
                }
        }
#endif
        for (DrawnText &t : texts) all.push_back(std::move(t));
    }
    return all;
}

}  // namespace zv::test
