/*
 * Works out how large each piece of text in a PDF is really drawn, where it starts and what it
 * reads. qpdf turns the file into JSON; PdfObjects follows the references in it to a page's fonts
 * and drawing. Operators cuts the drawing into operators with their operands, and textsDrawn
 * replays those that move, scale or show text. ToUnicode turns the bytes shown back into
 * characters. Last, the positions are turned over to count down from the top of the page.
 */
#include "support/PdfTextSizes.h"

#include "support/PdfReading.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QRegularExpression>
#include <QTransform>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <cmath>
#include <map>

namespace zv::test {

namespace {

constexpr int QpdfTimeMs = 60000;

// The file's pages and objects as qpdf describes them in JSON, every
// stream decoded and inline.
QJsonObject describedByQpdf(const QString &pdf) {
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=pages"),
                                        QStringLiteral("--json-key=qpdf"), QStringLiteral("--json-stream-data=inline"),
                                        QStringLiteral("--decode-level=generalized"), pdf});
    // Any exit status but 0 gives an empty object, and that includes qpdf's 3 for a file with
    // warnings. The caller then finds no pages and fails the test.
    if (!qpdf.waitForFinished(QpdfTimeMs) || qpdf.exitCode() != 0) return {};
    // Messages go to standard error and stay out of the JSON parsed here.
    return QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object();
}

// The objects of the file, by reference ("9 0 R").
class PdfObjects {
public:
    explicit PdfObjects(const QJsonObject &described) {
        const QJsonArray qpdf = described.value(QStringLiteral("qpdf")).toArray();
        // In version 2 of qpdf's JSON this array holds a header first and the objects second.
        if (qpdf.size() > 1) objects_ = qpdf.at(1).toObject();
    }
    // The value a reference points to (a stream's dictionary for a
    // stream); any other value as it is.
    QJsonValue resolve(const QJsonValue &v) const {
        static const QRegularExpression reference(QStringLiteral("^\\d+ \\d+ R$"));
        // Names and numbers pass through untouched; only a string shaped like "9 0 R" is looked
        // up, under the key "obj:9 0 R".
        if (!v.isString() || !reference.match(v.toString()).hasMatch()) return v;
        const QJsonObject object = objects_.value(QStringLiteral("obj:") + v.toString()).toObject();
        if (object.contains(QStringLiteral("stream")))
            return object.value(QStringLiteral("stream")).toObject().value(QStringLiteral("dict"));
        return object.value(QStringLiteral("value"));
    }
    // Whatever is not a dictionary becomes an empty one, so callers can chain lookups through
    // missing entries without testing each.
    QJsonObject dictionary(const QJsonValue &v) const { return resolve(v).toObject(); }
    // The decoded data of the stream a reference points to.
    QByteArray data(const QJsonValue &v) const {
        // A reference to nothing, or to an object without a stream, gives empty data.
        const QJsonObject object = objects_.value(QStringLiteral("obj:") + v.toString()).toObject();
        return QByteArray::fromBase64(
            object.value(QStringLiteral("stream")).toObject().value(QStringLiteral("data")).toString().toLatin1());
    }
    // A page's entry, from the page or the page tree above it.
    QJsonValue inherited(const QJsonObject &page, const QString &key) const {
        QJsonObject node = page;
        // The limit ends the climb even where /Parent entries form a circle.
        for (int depth = 0; depth < 32 && !node.isEmpty(); ++depth) {
            if (node.contains(key)) return resolve(node.value(key));
            node = dictionary(node.value(QStringLiteral("/Parent")));
        }
        return {};
    }

private:
    QJsonObject objects_;
};

QByteArray hexBytes(QByteArray hex) {
    hex = hex.simplified().replace(' ', "");
    // PDF reads a missing last digit as 0: ABC stands for the bytes AB C0.
    if (hex.size() % 2) hex += '0';
    return QByteArray::fromHex(hex);
}

// A font's map from the codes it draws to Unicode (its ToUnicode CMap):
// the single codes and the ranges, every code as long as the code space
// says.
class ToUnicode {
public:
    ToUnicode() = default;
    explicit ToUnicode(const QByteArray &cmap) {
        static const QRegularExpression hexes(QStringLiteral("<([0-9A-Fa-f\\s]*)>|\\[|\\]"));
        // Hands every block between the two words to `each` as a list of tokens: hex digits
        // without their angle brackets, and the square brackets as they are. A block without its
        // end word stops the search.
        const auto section = [&](const char *begin, const char *end, const std::function<void(const QStringList &)> &each) {
            for (qsizetype from = cmap.indexOf(begin); from >= 0; from = cmap.indexOf(begin, from + 1)) {
                const qsizetype to = cmap.indexOf(end, from);
                if (to < 0) return;
                QStringList tokens;
                auto it = hexes.globalMatch(QString::fromLatin1(cmap.mid(from, to - from)));
                while (it.hasNext()) {
                    const auto m = it.next();
                    tokens << (m.captured(1).isNull() ? m.captured(0) : m.captured(1));
                }
                each(tokens);
            }
        };
        section("begincodespacerange", "endcodespacerange", [this](const QStringList &t) {
            // The length of the first bound gives the bytes per code: 0000 means two. Only read()
            // uses it, so its place among the sections does not matter.
            if (!t.isEmpty()) bytes_ = int(hexBytes(t.front().toLatin1()).size());
        });
        section("beginbfchar", "endbfchar", [this](const QStringList &t) {
            for (qsizetype i = 0; i + 1 < t.size(); i += 2) map_[code(t[i])] = unicode(t[i + 1]);
        });
        section("beginbfrange", "endbfrange", [this](const QStringList &t) {
            // An entry has two bounds and then either one start text or a bracketed list with a
            // text for each code. 0003 0005 0041 maps 3, 4 and 5 to A, B and C; 0003 0004 [0041
            // 0061] maps 3 to A and 4 to a.
            for (qsizetype i = 0; i + 2 < t.size();) {
                const uint first = code(t[i]), last = code(t[i + 1]);
                if (t[i + 2] == u'[') {
                    qsizetype k = i + 3;
                    for (uint c = first; c <= last && k < t.size() && t[k] != u']'; ++c, ++k) map_[c] = unicode(t[k]);
                    while (k < t.size() && t[k] != u']') ++k;
                    // Goes on behind the closing bracket, also when the list held more texts than
                    // the range has codes.
                    i = k + 1;
                } else {
                    const QString start = unicode(t[i + 2]);
                    for (uint c = first; c <= last && !start.isEmpty(); ++c) {
                        QString mapped = start;
                        // Only the last UTF-16 unit counts upwards; units before it, such as the
                        // first half of a surrogate pair, stay as they are. An empty start text
                        // has no last unit, which is why the loop condition rules it out.
                        mapped.back() = QChar(mapped.back().unicode() + (c - first));
                        map_[c] = mapped;
                    }
                    i += 3;
                }
            }
        });
    }
    bool empty() const { return map_.isEmpty(); }
    // The text the bytes draw; false where a code has no mapping.
    bool read(const QByteArray &bytes, QString &text) const {
        // A font without mappings reads nothing, not even an empty string, as whole.
        bool whole = !map_.isEmpty();
        for (qsizetype i = 0; i + bytes_ <= bytes.size(); i += bytes_) {
            uint c = 0;
            // Codes are big-endian: with two bytes, 01 02 is 258. The cast keeps bytes of 0x80 and
            // up from turning negative.
            for (int k = 0; k < bytes_; ++k) c = c << 8 | uchar(bytes[i + k]);
            const auto found = map_.constFind(c);
            if (found == map_.constEnd())
                whole = false;
            else
                text += *found;
        }
        // Bytes left over after the last full code also make the reading incomplete. The text
        // found up to then has still been added.
        return whole && bytes.size() % bytes_ == 0;
    }

private:
    static uint code(const QString &hex) {
        uint c = 0;
        for (const char b : hexBytes(hex.toLatin1())) c = c << 8 | uchar(b);
        return c;
    }
    static QString unicode(const QString &hex) {
        const QByteArray utf16 = hexBytes(hex.toLatin1());
        QString s;
        // The map gives UTF-16 with the high byte first; a character beyond 16 bits arrives as two
        // units and is kept as two.
        for (qsizetype i = 0; i + 1 < utf16.size(); i += 2) s += QChar(ushort(uchar(utf16[i]) << 8 | uchar(utf16[i + 1])));
        return s;
    }

    // One byte per code unless the map's code space says otherwise.
    int bytes_ = 1;
    QHash<uint, QString> map_;
};

// The drawing's operators with their operands, one at a time: numbers,
// the last name, and the strings (those of an array too, in order) as the
// bytes they hold.
class Operators {
public:
    explicit Operators(const QByteArray &drawing) : d_(drawing) {}
    struct Operands {
        std::vector<double> numbers;
        QByteArray name;
        std::vector<QByteArray> strings;
    };
    // The next operator ("Tf") with its operands; false at the end.
    bool next(QByteArray &op, Operands &operands) {
        // Operands stand before their operator, so each call starts with none and gathers until
        // the operator comes. "/F1 12 Tf" gives the name F1, the number 12 and then Tf.
        operands = {};
        while (pos_ < d_.size()) {
            const char c = d_[pos_];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '(') {
                operands.strings.push_back(literal());
            } else if (c == '<' && pos_ + 1 < d_.size() && d_[pos_ + 1] == '<') {
                // A dictionary's opening is skipped as a pair, or its second bracket would start a
                // hex string.
                pos_ += 2;
            } else if (c == '<') {
                // A hex string that is never closed runs to the end of the drawing.
                const qsizetype end = d_.indexOf('>', pos_);
                operands.strings.push_back(hexBytes(d_.mid(pos_ + 1, (end < 0 ? d_.size() : end) - pos_ - 1)));
                pos_ = end < 0 ? d_.size() : end + 1;
            } else if (c == '%') {
                // Stops at the line break, which the next round skips as a space.
                pos_ = d_.indexOf('\n', pos_) < 0 ? d_.size() : d_.indexOf('\n', pos_);
            } else if (c == '[' || c == ']' || c == '>' || c == '{' || c == '}') {
                // Array brackets carry no meaning here: the strings inside go to the same list,
                // and the spacing numbers between them to the numbers.
                ++pos_;
            } else {
                const QByteArray token = word();
                if (token.startsWith('/')) {
                    operands.name = token.mid(1);
                    continue;
                }
                bool number = false;
                const double value = token.toDouble(&number);
                if (number) {
                    operands.numbers.push_back(value);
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
        // The first character is taken whatever it is. That lets the slash of a name in, and makes
        // sure each call moves forward even on a stray delimiter.
        ++pos_;
        while (pos_ < d_.size() && !std::isspace(static_cast<unsigned char>(d_[pos_])) &&
               !QByteArray("()<>[]{}/%").contains(d_[pos_]))
            ++pos_;
        return d_.mid(start, pos_ - start);
    }
    // A literal string from its opening bracket, its escapes undone.
    QByteArray literal() {
        QByteArray bytes;
        // Counts open brackets. The outermost pair is left out and balanced inner ones are kept:
        // (a(b)c) gives a(b)c. An escaped bracket does not count.
        int depth = 0;
        for (; pos_ < d_.size(); ++pos_) {
            const char c = d_[pos_];
            if (c == '\\' && pos_ + 1 < d_.size()) {
                const char e = d_[++pos_];
                // The two lists run in step: the character at a place in the first stands for the
                // byte at the same place in the second.
                static const QByteArray from("nrtbf()\\"), to("\n\r\t\b\f()\\");
                if (from.contains(e)) {
                    bytes += to[from.indexOf(e)];
                } else if (e >= '0' && e <= '7') {
                    int value = 0, digits = 0;
                    // Up to three octal digits make one byte: \101 is 65, the letter A.
                    for (; digits < 3 && pos_ < d_.size() && d_[pos_] >= '0' && d_[pos_] <= '7'; ++digits, ++pos_)
                        value = value * 8 + (d_[pos_] - '0');
                    // The digits loop stops one character past the number, and the outer loop
                    // steps on by itself; without this step back the character after the digits
                    // would be lost.
                    --pos_;
                    bytes += char(value);
                } else if (e == '\r' && pos_ + 1 < d_.size() && d_[pos_ + 1] == '\n') {
                    ++pos_;  // a line continued
                } else if (e != '\n' && e != '\r') {
                    // A backslash before any other character is dropped and the character kept.
                    bytes += e;
                }
            } else if (c == '(') {
                if (depth++ > 0) bytes += c;
            } else if (c == ')') {
                if (--depth == 0) {
                    ++pos_;
                    return bytes;
                }
                bytes += c;
            } else {
                bytes += c;
            }
        }
        return bytes;
    }

    // A reference, so the drawing must outlive this object.
    const QByteArray &d_;
    qsizetype pos_ = 0;
};

// The square root of the change in area: a scale of 2 both ways has determinant 4 and gives 2, and
// a rotation gives 1. The absolute value keeps mirrored text from giving the root of a negative
// number.
double scaleOf(const QTransform &t) { return std::sqrt(std::abs(t.determinant())); }

// The texts one page draws, with their sizes, starts (the PDF's own space,
// y upwards) and what they read.
std::vector<DrawnText> textsDrawn(int page, const QByteArray &drawing, const std::map<QByteArray, ToUnicode> &fonts) {
    std::vector<DrawnText> texts;
    std::vector<QTransform> saved;
    QTransform ctm, line, text;
    double size = 0;
    const ToUnicode *font = nullptr;
    Operators ops(drawing);
    QByteArray op;
    Operators::Operands o;
    // Reads six numbers without testing, so each caller checks the count first. PDF and QTransform
    // give them in the same order.
    const auto matrix = [&o] {
        const std::vector<double> &n = o.numbers;
        return QTransform(n[0], n[1], n[2], n[3], n[4], n[5]);
    };
    while (ops.next(op, o)) {
        if (op == "q") {
            saved.push_back(ctm);
        } else if (op == "Q" && !saved.empty()) {
            ctm = saved.back();
            saved.pop_back();
        } else if (op == "cm" && o.numbers.size() >= 6) {
            // QTransform applies the left factor first, so the new matrix acts inside the one
            // already set: a shift of 10 under a scale of 2 moves the text by 20.
            ctm = matrix() * ctm;
        } else if (op == "BT") {
            line = text = QTransform();
        } else if (op == "Tm" && o.numbers.size() >= 6) {
            // Tm replaces the position, where Td below adds to it.
            line = text = matrix();
        } else if ((op == "Td" || op == "TD") && o.numbers.size() >= 2) {
            // Moves from the start of the line, not from where the last text ended: after a Tm at
            // (100, 700), "0 -12 Td" gives (100, 688).
            line = QTransform::fromTranslate(o.numbers[0], o.numbers[1]) * line;
            text = line;
        } else if (op == "Tf" && !o.numbers.empty()) {
            size = o.numbers.back();
            const auto found = fonts.find(o.name);
            // The pointer goes into the caller's map, which does not change while the page is
            // read. An unknown font leaves the text marked as unread.
            font = found == fonts.end() ? nullptr : &found->second;
        } else if (op == "Tj" || op == "TJ" || op == "'" || op == "\"") {
            const QTransform drawn = text * ctm;
            // A font size of 10 under a text scale of 1.2 and a page scale of 0.5 is drawn at 6.
            DrawnText t{page, drawn.map(QPointF(0, 0)), size * scaleOf(drawn), QString(), font != nullptr};
            for (const QByteArray &bytes : o.strings)
                if (!font || !font->read(bytes, t.text)) t.read = false;
            t.text = t.text.trimmed();
            texts.push_back(std::move(t));
        }
    }
    return texts;
}

}  // namespace

std::vector<DrawnText> pdfTextSizes(const QString &pdf) {
    const QString faults = qpdfFaults(pdf);
    // Faults fail the test but the reading goes on.
    if (!faults.isEmpty()) ADD_FAILURE() << "qpdf --check " << pdf.toStdString() << ":\n" << faults.toStdString();
    const QJsonObject described = describedByQpdf(pdf);
    const QJsonArray pages = described.value(QStringLiteral("pages")).toArray();
    if (pages.isEmpty()) {
        ADD_FAILURE() << "qpdf cannot describe " << pdf.toStdString();
        return {};
    }
    const PdfObjects objects(described);
    std::vector<DrawnText> all;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QJsonObject entry = pages.at(p).toObject();
        const QJsonObject page = objects.dictionary(entry.value(QStringLiteral("object")));
        // Built anew for each page, since a font name such as F1 has its meaning from the page's
        // own resources.
        std::map<QByteArray, ToUnicode> fonts;
        const QJsonObject resources = objects.inherited(page, QStringLiteral("/Resources")).toObject();
        const QJsonObject fontNames = objects.dictionary(resources.value(QStringLiteral("/Font")));
        for (auto it = fontNames.begin(); it != fontNames.end(); ++it) {
            const QJsonValue map = objects.dictionary(it.value()).value(QStringLiteral("/ToUnicode"));
            // The key's slash is cut off because Operators gives names without it. A font without
            // a map gets an empty ToUnicode, so its texts still appear with their sizes but marked
            // as unread.
            fonts[it.key().mid(1).toLatin1()] = map.isUndefined() ? ToUnicode() : ToUnicode(objects.data(map));
        }
        QByteArray drawing;
        // A page's drawing may be split over several streams; the line break keeps the last word
        // of one from running into the first of the next.
        for (const QJsonValue contents : entry.value(QStringLiteral("contents")).toArray())
            drawing += objects.data(contents) + '\n';
        const QJsonArray box = objects.inherited(page, QStringLiteral("/MediaBox")).toArray();
        // The box is left, bottom, right, top. With a top of 842, a text at 700 ends up at 142
        // from the top.
        const double top = box.size() == 4 ? box.at(3).toDouble() : 0;
        // Pages count from 1.
        for (DrawnText &t : textsDrawn(int(p + 1), drawing, fonts)) {
            t.at.setY(top - t.at.y());
            all.push_back(std::move(t));
        }
    }
    return all;
}

}  // namespace zv::test
