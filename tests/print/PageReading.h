#pragma once
// What a reader finds on the pages of a print, from their texts and the
// boxes they stand in: the figures it must show whole, and how it
// addresses a partner.
//
// A figure is found whole where a text shows it with no digit before or
// after it, blanks, commas and yen signs aside.
//
// The addressee is read as the addressee reads it: its postal code
// whole, the partner's name (cut, if at all, at a whole character and
// never run into what follows it), then the shop name whole where the
// print shows it, then the honorific whole ("様" or "御中") where the print
// writes one, on the name's line to its right or on a line below it (the
// shop name's, the contact person's). The texts are the page's as the
// reader sees them, with their boxes; the words of each are its parts
// between blanks.
//
//   EXPECT_EQ(test::missingFigures(pages, {"12345678"}), QStringList());
//   EXPECT_EQ(test::addresseeFaults(pages, {LongPartner, LongShop, LongContact, {"5300001"}}, {}), QStringList());

#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zv::test {

struct PlacedText {
    QString text;
    QRectF box;  // any unit, y downwards
};
using PageTexts = std::vector<std::vector<PlacedText>>;  // by page

// The partner a print is addressed to.
struct Partner {
    QString name, shop;
    QString contact;  // the contact person, where the partner has one
    QStringList postalCodes;  // its own and its delivery places', seven digits each
};

// What a print addressed to a partner prints after the name.
struct Addressing {
    bool shop = true;       // the shop name
    bool honorific = true;  // "様" or "御中" (on the contact line where there is a contact person)
    bool contactHonorific = true;  // the contact line ends with one too
    bool wholeName = false;  // the name is never cut (it shrinks as far as it must)
    bool postalCode = true;  // the postal code, whole ("530-0001", "〒530-0001", "5300001")
};

// The figures that no text of the pages shows whole.
inline QStringList missingFigures(const PageTexts &pages, const QStringList &figures) {
    static const QRegularExpression marks(QStringLiteral("[ ,¥￥]"));
    QStringList texts;
    for (const auto &page : pages)
        for (const PlacedText &t : page) texts << QString(t.text).remove(marks);
    QStringList missing;
    for (const QString &figure : figures) {
        const QRegularExpression whole(QStringLiteral("(?<![0-9])%1(?![0-9])").arg(QRegularExpression::escape(figure)));
        if (texts.filter(whole).isEmpty()) missing << figure;
    }
    return missing;
}

// The names that a text of the pages begins but none shows whole: a name
// as long as its master holds it is never cut (its first three
// characters, blanks aside, tell that a text is the name's). A name read
// on in the line right under its start, from the same place, is whole.
inline QStringList cutNames(const PageTexts &pages, const QStringList &names) {
    static const QRegularExpression blanks(QStringLiteral("[ \u3000]"));
    QStringList texts;
    for (const auto &page : pages)
        for (const PlacedText &t : page) {
            texts << QString(t.text).remove(blanks);
            for (const PlacedText &next : page)
                if (std::abs(next.box.left() - t.box.left()) < 1 && next.box.top() > t.box.top() &&
                    next.box.top() - t.box.bottom() < t.box.height() / 2)
                    texts << QString(t.text + next.text).remove(blanks);
        }
    QStringList cut;
    for (const QString &name : names) {
        const QString whole = QString(name).remove(blanks);
        const QString head = whole.left(3);
        const auto shows = [&texts](const QString &part) {
            return std::any_of(texts.begin(), texts.end(), [&part](const QString &t) { return t.contains(part); });
        };
        if (shows(head) && !shows(whole)) cut << name;
    }
    return cut;
}

// The texts that run on after a half-width colon with no blank between
// (「現 金:六月分」): a label and its value read as one word.
inline QStringList colonsRunOn(const PageTexts &pages) {
    static const QRegularExpression runOn(QStringLiteral("[^0-9]:[^ \u30000-9]"));
    QStringList found;
    for (const auto &page : pages)
        for (const PlacedText &t : page)
            if (runOn.match(t.text).hasMatch()) found << t.text;
    return found;
}

namespace addressee {

// The honorifics a print writes after a partner's name.
inline const QStringList &honorifics() {
    static const QStringList words{QStringLiteral("様"), QStringLiteral("御中")};
    return words;
}

inline bool blank(QChar c) { return c == u' ' || c == u'\u3000'; }

inline QStringList wordsOf(const QString &text) {
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (!blank(c)) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty()) words << word;
    return words;
}

// The length of the longest beginning the two share, in UTF-16 units.
inline qsizetype sharedStart(const QString &a, const QString &b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    return n;
}

// b stands on a's line: their boxes share more than half the lower one's
// height.
inline bool sameLine(const QRectF &a, const QRectF &b) {
    const double shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    return 2 * shared > std::min(a.height(), b.height());
}

// b begins a line below a, one of the next five (of the taller of the
// two), within a's run across (or a line's height before it).
inline bool below(const QRectF &a, const QRectF &b) {
    const double line = std::max(a.height(), b.height());
    return !sameLine(a, b) && b.top() > a.top() && b.top() - a.bottom() < 5 * line && b.left() > a.left() - 2 * line &&
           b.left() < a.right();
}

// The texts of the page on the line of `from`, from it on to the right.
inline std::vector<const PlacedText *> lineFrom(const std::vector<PlacedText> &texts, const PlacedText &from) {
    std::vector<const PlacedText *> line;
    for (const PlacedText &t : texts)
        if (&t == &from || (sameLine(from.box, t.box) && t.box.left() >= from.box.right() - 1)) line.push_back(&t);
    std::sort(line.begin(), line.end(), [](auto *a, auto *b) { return a->box.left() < b->box.left(); });
    return line;
}

// The words a reader takes as following the name's text: the rest of it,
// the texts to its right on its line, then the lines below it that begin
// under it, each to its end.
inline QStringList wordsAfter(const std::vector<PlacedText> &texts, size_t at, const QString &rest) {
    QStringList words = wordsOf(rest);
    std::vector<const PlacedText *> after = lineFrom(texts, texts[at]), under;
    after.erase(after.begin());  // the name's own text
    for (const PlacedText &t : texts)
        if (below(texts[at].box, t.box)) under.push_back(&t);
    std::sort(under.begin(), under.end(), [](auto *a, auto *b) {
        return a->box.top() != b->box.top() ? a->box.top() < b->box.top() : a->box.left() < b->box.left();
    });
    for (const PlacedText *start : under)
        for (const PlacedText *t : lineFrom(texts, *start))
            if (std::find(after.begin(), after.end(), t) == after.end()) after.push_back(t);
    for (const PlacedText *t : after) words << wordsOf(t->text);
    return words;
}

// What is wrong with the addressee that begins at `name` characters of
// the partner's name in texts[at]: nothing when it reads whole.
inline QStringList faultsOf(const std::vector<PlacedText> &texts, size_t at, qsizetype start, qsizetype name,
                            const Partner &partner, const Addressing &a) {
    const QString &text = texts[at].text;
    const QString shown = text.mid(start, name);
    const QString where = QStringLiteral("「%1」").arg(text.trimmed());
    QStringList faults;
    if (shown.back().isHighSurrogate()) faults << where + QStringLiteral(" cuts a character of the name in half");
    if (a.wholeName && name < partner.name.size()) faults << where + QStringLiteral(" cuts the name");
    const qsizetype end = start + name;
    QString rest = text.mid(end);
    if (!rest.isEmpty() && !blank(rest[0]) && !honorifics().contains(wordsOf(rest).value(0)))
        faults << where + QStringLiteral(" runs the name into what follows it");
    const QStringList after = wordsAfter(texts, at, rest);
    qsizetype from = 0;
    if (a.shop) {
        from = after.indexOf(partner.shop);
        if (from < 0)
            faults << where + QStringLiteral(" is not followed by the shop name 「%1」 whole (%2)").arg(partner.shop, after.join(u'|'));
    }
    const bool byContact = !partner.contact.isEmpty() && after.contains(partner.contact);
    bool honoured = !a.honorific || (byContact && !a.contactHonorific);
    for (qsizetype i = std::max<qsizetype>(from, 0); i < after.size() && !honoured; ++i) honoured = honorifics().contains(after[i]);
    if (!honoured) faults << where + QStringLiteral(" is not followed by its honorific whole (%1)").arg(after.join(u'|'));
    return faults;
}

// The faults of a page that addresses the partner: none when some text
// of it shows the beginning of the partner's name (a whole character of
// it at least; after a code, "100:", too) that reads whole as an
// addressee; otherwise those of the text that shows the most of the name.
// Nothing to say (nullopt) of a page that shows none of the name.
inline std::optional<QStringList> pageAddresseeFaults(const std::vector<PlacedText> &texts, const Partner &partner,
                                                      const Addressing &a) {
    std::optional<QStringList> best;
    qsizetype bestShown = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const QString &text = texts[i].text;
        for (qsizetype start = 0; start < text.size(); ++start) {
            const qsizetype shown = addressee::sharedStart(text.mid(start), partner.name);
            if (shown == 0) continue;
            const QStringList faults = addressee::faultsOf(texts, i, start, shown, partner, a);
            if (faults.isEmpty()) return QStringList();
            if (!best || shown > bestShown) {
                bestShown = shown;
                best = faults;
            }
        }
    }
    return best;
}

}  // namespace addressee

// What is wrong with the addressee on the pages of a print addressed to
// the partner ("p.2 …"): its name must stand on the first page, and every
// page that shows it must address it whole.
inline QStringList addresseeFaults(const PageTexts &pages, const Partner &partner, const Addressing &a) {
    QStringList faults;
    for (size_t page = 0; page < pages.size(); ++page) {
        const std::optional<QStringList> found = addressee::pageAddresseeFaults(pages[page], partner, a);
        if (!found && page == 0) faults << QStringLiteral("p.1 shows none of the partner's name");
        for (const QString &fault : found.value_or(QStringList())) faults << QStringLiteral("p.%1 ").arg(page + 1) + fault;
    }
    if (pages.empty()) faults << QStringLiteral("no page");
    if (a.postalCode) {
        QStringList codes;
        for (const QString &code : partner.postalCodes) codes << code.left(3) + QStringLiteral("-?") + code.mid(3);
        const QRegularExpression whole(QStringLiteral("(?<![0-9])(%1)(?![0-9])").arg(codes.join(u'|')));
        bool shown = false;
        for (const auto &page : pages)
            for (const PlacedText &t : page) shown = shown || whole.match(t.text).hasMatch();
        if (!shown) faults << QStringLiteral("no postal code of the partner whole (%1)").arg(partner.postalCodes.join(u' '));
    }
    return faults;
}

}  // namespace zv::test
