#include "platform/print/PdfTextMaps.h"

#include "platform/SafeFiles.h"
#include "platform/print/Qpdf.h"

#include <QGlyphRun>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTextLayout>
#include <QtEndian>

#include <map>
#include <optional>
#include <set>

namespace zv::print {

namespace {

constexpr char32_t FirstBeyondBasicPlane = 0x10000;
// A map's sections hold at most 100 entries each.
constexpr int EntriesPerSection = 100;

const QString Refused = QStringLiteral("PDFファイルの文字の対応表を作れませんでした。\n");

// Text in UTF-16, the high byte first.
QString utf16Of(const QByteArray &bytes) {
    QString text;
    for (qsizetype k = 0; k + 1 < bytes.size(); k += 2) text += QChar(char16_t(uchar(bytes[k]) << 8 | uchar(bytes[k + 1])));
    return text;
}

// The name Qt's writer gives a face in the file: its PostScript name
// (name 6 of the face's 'name' table).
QByteArray postScriptName(const QRawFont &font) {
    const QByteArray table = font.fontTable("name");
    const auto u16 = [&](qsizetype at) -> int {
        return at >= 0 && at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
    };
    const int count = u16(2), strings = u16(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        const int platform = u16(record), nameId = u16(record + 6);
        if (nameId != 6) continue;
        const QByteArray bytes = table.mid(strings + u16(record + 10), u16(record + 8));
        // Macintosh names are one byte a character, Unicode and Windows ones UTF-16.
        return platform == 1 ? bytes : utf16Of(bytes).toLatin1();
    }
    return {};
}

// A face as the writer embeds it: its glyphs numbered in the order they
// were first drawn, and the characters beyond U+FFFF drawn with them.
struct Face {
    QRawFont font;
    QList<quint32> glyphs{0};  // by number; 0 the missing glyph
    QHash<quint32, int> numbers{{0, 0}};
    std::map<int, char32_t> beyond;  // by number

    int numberOf(quint32 glyph) {
        const auto it = numbers.constFind(glyph);
        if (it != numbers.constEnd()) return *it;
        glyphs.append(glyph);
        return numbers[glyph] = int(glyphs.size() - 1);
    }
};

using Faces = std::map<QByteArray, Face>;  // by name in the file

// The faces the texts were drawn in, as the writer numbers their glyphs.
Faces facesOf(const std::vector<std::pair<QFont, QString>> &texts) {
    Faces faces;
    QHash<QString, QByteArray> names;  // by family and style: a face's table is read once
    const auto faceOf = [&](const QRawFont &font) -> Face & {
        const QString key = font.familyName() + u'\n' + font.styleName();
        auto name = names.constFind(key);
        if (name == names.constEnd()) name = names.insert(key, postScriptName(font));
        Face &face = faces[*name];
        if (!face.font.isValid()) face.font = font;
        return face;
    };
    for (const auto &[font, text] : texts) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        for (const QGlyphRun &run : runs) {
            Face &face = faceOf(run.rawFont());
            for (const quint32 glyph : run.glyphIndexes()) face.numberOf(glyph);
        }
        for (const char32_t character : text.toUcs4()) {
            if (character < FirstBeyondBasicPlane) continue;
            // Drawn in the first face of the text that has it.
            for (const QGlyphRun &run : runs) {
                const QList<quint32> glyph = run.rawFont().glyphIndexesForString(QString::fromUcs4(&character, 1));
                if (glyph.size() != 1 || glyph[0] == 0 || !run.glyphIndexes().contains(glyph[0])) continue;
                Face &face = faceOf(run.rawFont());
                face.beyond[face.numberOf(glyph[0])] = character;
                break;
            }
        }
    }
    return faces;
}

// A face's map in the file: the characters of its glyphs by number.
using CharacterMap = std::map<int, QString>;

int numberOf(const QByteArray &bytes) {
    int n = 0;
    for (const char b : bytes) n = n << 8 | uchar(b);
    return n;
}

// The entries of the map's text (a CMap): its single entries and ranges,
// a range to one text counting up its last unit, or to a list of texts.
std::optional<CharacterMap> readMap(const QByteArray &cmap) {
    // The map's words, its hexadecimal strings (as bytes, marked by a
    // leading '<') and its brackets, in order.
    QList<QByteArray> tokens;
    for (qsizetype i = 0; i < cmap.size();) {
        const QByteArray two = cmap.mid(i, 2);
        const char c = cmap[i];
        if (two == "<<" || two == ">>") {
            tokens << two;
            i += 2;
        } else if (c == '<') {
            const qsizetype close = cmap.indexOf('>', i);
            if (close < 0) return std::nullopt;
            tokens << '<' + QByteArray::fromHex(cmap.mid(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '[' || c == ']') {
            tokens << QByteArray(1, c);
            ++i;
        } else if (QChar::isSpace(uchar(c))) {
            ++i;
        } else {
            qsizetype end = i + 1;
            while (end < cmap.size() && !QChar::isSpace(uchar(cmap[end])) && !QByteArray("<>[]").contains(cmap[end])) ++end;
            tokens << cmap.mid(i, end - i);
            i = end;
        }
    }
    const auto hex = [&](qsizetype at) { return at < tokens.size() && tokens[at].startsWith('<'); };
    CharacterMap map;
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        if (tokens[t] == "beginbfchar") {
            for (++t; hex(t) && hex(t + 1); t += 2) map[numberOf(tokens[t].mid(1))] = utf16Of(tokens[t + 1].mid(1));
            if (t >= tokens.size() || tokens[t] != "endbfchar") return std::nullopt;
        } else if (tokens[t] == "beginbfrange") {
            for (++t; hex(t) && hex(t + 1); ++t) {
                const int low = numberOf(tokens[t].mid(1)), high = numberOf(tokens[t + 1].mid(1));
                t += 2;
                if (hex(t)) {
                    const QString first = utf16Of(tokens[t].mid(1));
                    if (first.isEmpty()) return std::nullopt;
                    for (int n = low; n <= high; ++n) {
                        QString text = first;
                        text.back() = QChar(char16_t(first.back().unicode() + (n - low)));
                        map[n] = text;
                    }
                } else if (t < tokens.size() && tokens[t] == "[") {
                    for (int n = low; hex(t + 1) && n <= high; ++n) map[n] = utf16Of(tokens[++t].mid(1));
                    if (++t >= tokens.size() || tokens[t] != "]") return std::nullopt;
                } else {
                    return std::nullopt;
                }
            }
            if (t >= tokens.size() || tokens[t] != "endbfrange") return std::nullopt;
        }
    }
    return map;
}

// Whether the writer numbered the face's glyphs as `face` does: every
// number it gave a character is the face's glyph of that character.
bool numberedAlike(const Face &face, const CharacterMap &map) {
    for (const auto &[number, text] : map) {
        if (number == 0) continue;  // the missing glyph
        const QList<quint32> glyph = face.font.glyphIndexesForString(text);
        if (number >= face.glyphs.size() || glyph.size() != 1 || glyph[0] != face.glyphs[number]) return false;
    }
    return true;
}

QByteArray hex16(int unit) { return QByteArray::number(unit, 16).rightJustified(4, '0').toUpper(); }

// The map with single entries added, before its end.
std::optional<QByteArray> withEntries(QByteArray cmap, const std::vector<std::pair<int, char32_t>> &entries) {
    const qsizetype end = cmap.lastIndexOf("endcmap");
    if (end < 0) return std::nullopt;
    QByteArray sections;
    for (size_t i = 0; i < entries.size(); i += EntriesPerSection) {
        const size_t n = qMin(entries.size() - i, size_t(EntriesPerSection));
        sections += QByteArray::number(qulonglong(n)) + " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k) {
            sections += '<' + hex16(entries[k].first) + "> <";
            for (const QChar unit : QString::fromUcs4(&entries[k].second, 1)) sections += hex16(unit.unicode());
            sections += ">\n";
        }
        sections += "endbfchar\n";
    }
    return cmap.insert(end, sections);
}

// The file's objects as qpdf gives them: every object without its
// stream's data, or only the objects named ("12 0 R") with it.
std::optional<QJsonObject> objectsOf(const QString &pdf, const QStringList &named, QString *error) {
    QStringList arguments{QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf")};
    if (!named.isEmpty()) arguments << QStringLiteral("--json-stream-data=inline");
    for (const QString &reference : named)
        arguments << QStringLiteral("--json-object=") + reference.section(u' ', 0, 1).replace(u' ', u',');
    arguments << pdf;
    const std::optional<QByteArray> out = qpdf::run(arguments, error);
    if (!out) return std::nullopt;
    const QJsonValue objects = QJsonDocument::fromJson(*out).object().value(QStringLiteral("qpdf")).toArray().at(1);
    if (!objects.isObject()) {
        *error = QStringLiteral("qpdf の出力を読めません。");
        return std::nullopt;
    }
    return objects.toObject();
}

QString objectKey(const QString &reference) { return QStringLiteral("obj:") + reference; }

// The face's name in a font's /BaseFont ("/IPAmjMincho"), without the tag
// that may mark a subset ("/ABCDEF+IPAmjMincho").
QByteArray faceName(const QString &baseFont) {
    static const QRegularExpression subsetTag(QStringLiteral("^[A-Z]{6}\\+"));
    return baseFont.mid(1).remove(subsetTag).toLatin1();
}

}  // namespace

void PdfTextMaps::note(const QFont &font, const QString &text) { texts_.emplace_back(font, text); }

bool PdfTextMaps::beyondBasicPlane() const {
    for (const auto &[font, text] : texts_)
        for (const QChar unit : text)
            if (unit.isSurrogate()) return true;
    return false;
}

bool PdfTextMaps::complete(const QString &pdfFile, QString *error) const {
    if (!beyondBasicPlane()) return true;
    const auto refuse = [&](const QString &why) {
        *error = Refused + why;
        return false;
    };
    const Faces faces = facesOf(texts_);
    QString why;
    const std::optional<QJsonObject> objects = objectsOf(pdfFile, {}, &why);
    if (!objects) return refuse(why);
    // The maps of the fonts whose faces drew a character beyond U+FFFF, by
    // the map's object; every such face is in the file.
    std::map<QString, const Face *> maps;
    std::set<QByteArray> found;
    for (const QJsonValue object : *objects) {
        const QJsonObject font = object.toObject().value(QStringLiteral("value")).toObject();
        if (font.value(QStringLiteral("/Subtype")).toString() != QStringLiteral("/Type0")) continue;
        const QByteArray name = faceName(font.value(QStringLiteral("/BaseFont")).toString());
        const auto face = faces.find(name);
        const QString map = font.value(QStringLiteral("/ToUnicode")).toString();
        if (face == faces.end() || face->second.beyond.empty() || map.isEmpty()) continue;
        maps[map] = &face->second;
        found.insert(name);
    }
    for (const auto &[name, face] : faces)
        if (!face.beyond.empty() && !found.count(name))
            return refuse(QStringLiteral("書体 %1 の対応表がありません。").arg(QString::fromLatin1(name)));
    if (maps.empty()) return true;
    QStringList named;
    for (const auto &[map, face] : maps) named << map;
    const std::optional<QJsonObject> streams = objectsOf(pdfFile, named, &why);
    if (!streams) return refuse(why);

    QJsonObject updates;
    for (const auto &[reference, face] : maps) {
        const QByteArray cmap = QByteArray::fromBase64(streams->value(objectKey(reference))
                                                           .toObject()
                                                           .value(QStringLiteral("stream"))
                                                           .toObject()
                                                           .value(QStringLiteral("data"))
                                                           .toString()
                                                           .toLatin1());
        const std::optional<CharacterMap> map = readMap(cmap);
        if (!map) return refuse(QStringLiteral("対応表 %1 を読めません。").arg(reference));
        if (!numberedAlike(*face, *map))
            return refuse(QStringLiteral("対応表 %1 の字形の番号が描いた文字と合いません。").arg(reference));
        std::vector<std::pair<int, char32_t>> added;
        for (const auto &[number, character] : face->beyond)
            if (!map->count(number)) added.emplace_back(number, character);
        if (added.empty()) continue;
        const std::optional<QByteArray> completed = withEntries(cmap, added);
        if (!completed) return refuse(QStringLiteral("対応表 %1 に終わりがありません。").arg(reference));
        updates.insert(objectKey(reference),
                       QJsonObject{{QStringLiteral("stream"),
                                    QJsonObject{{QStringLiteral("dict"), QJsonObject()},
                                                {QStringLiteral("data"), QString::fromLatin1(completed->toBase64())}}}});
    }
    if (updates.isEmpty()) return true;

    QTemporaryFile update;
    const QByteArray json =
        QJsonDocument(QJsonObject{{QStringLiteral("qpdf"),
                                   QJsonArray{QJsonObject{{QStringLiteral("jsonversion"), 2}}, updates}}})
            .toJson(QJsonDocument::Compact);
    if (!update.open() || update.write(json) != json.size() || !update.flush()) return refuse(update.errorString());
    const bool replaced = SafeFiles::replace(
        pdfFile,
        [&](const QString &temporary, QString *reason) {
            return qpdf::run({pdfFile, QStringLiteral("--update-from-json=") + update.fileName(), temporary}, reason)
                .has_value();
        },
        &why);
    return replaced || refuse(why);
}

}  // namespace zv::print
