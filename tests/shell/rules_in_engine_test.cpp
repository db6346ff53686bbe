// The balance rule and the stock rule are written in the ledger engine
// (src/ledgers/engine: ClosingBalance.h, and StockRoll.h, whose rule the
// carry's SQL of StockCarry.h takes too) and taken from there: no other
// file of the program spells either out. The sources are read without comments, and two
// mechanical definitions decide:
//
// A figure is named by a word of its rule's vocabulary, case ignored: in
// SQL text the column's name, in code a variable's or member's name (the
// last name of a member access), whole or as one of its camel-case words:
//   the balance: brought forward (Zenkaigaku, zenkai, previous, prevBilled,
//     brought, carried), sales (KTotal, sales, purchases), tax (Zeigaku,
//     zei, tax), receipts (NTotal, nyukin, received, receipts);
//   the stock: stock (TSuu, ZSuu, opening, closing, before, stock),
//     purchases (SSuu, purchases, bought), sales (USuu, sales, sold),
//     count (KSuu, difference, shortage, counted).
// A rule is spelled where the figures joined by + or - (also += and -=)
// in one statement of code, or in one literal's text, hold three of the
// balance's four, or the stock's purchases and sales with its stock or
// count.
#include "support/SourceText.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace zv::test {
namespace {

struct Vocabulary {
    const char *rule;
    QVector<QStringList> figures;  // words by figure
};

const Vocabulary Balance{"the closing balance",
                         {{"zenkaigaku", "zenkai", "previous", "prevbilled", "brought", "carried"},
                          {"ktotal", "sales", "purchases"},
                          {"zeigaku", "zei", "tax"},
                          {"ntotal", "nyukin", "received", "receipts"}}};
const Vocabulary Stock{"a stock roll",
                       {{"tsuu", "zsuu", "opening", "closing", "before", "stock"},
                        {"ssuu", "purchases", "bought"},
                        {"usuu", "sales", "sold"},
                        {"ksuu", "difference", "shortage", "counted"}}};

// The words a name stands for: the whole name and its camel-case words.
QStringList wordsOf(const QString &name) {
    static const QRegularExpression camel(QStringLiteral("[A-Z]+(?![a-z])|[A-Z]?[a-z]+|\\d+"));
    QStringList words{name.toLower()};
    for (const QRegularExpressionMatch &m : camel.globalMatch(name)) words << m.captured(0).toLower();
    return words;
}

// The figures of a rule that the names joined by + or - in `text` name.
QSet<int> joinedFigures(const QString &text, const Vocabulary &v) {
    static const QRegularExpression before(QStringLiteral("(\\w+)\\s*[-+]=?(?![-+>=])"));
    static const QRegularExpression after(QStringLiteral("(?<![-+<>])[-+]=?\\s*\\(?\\s*(?:\\w+\\s*(?:\\.|->)\\s*)*(\\w+)\\b(?!\\s*\\()"));
    QSet<int> figures;
    for (const QRegularExpression *pattern : {&before, &after})
        for (const QRegularExpressionMatch &m : pattern->globalMatch(text))
            for (const QString &word : wordsOf(m.captured(1)))
                for (int f = 0; f < v.figures.size(); ++f)
                    if (v.figures[f].contains(word)) figures << f;
    return figures;
}

bool spells(const QSet<int> &figures, const Vocabulary &v) {
    if (&v == &Balance) return figures.size() >= 3;
    return figures.contains(1) && figures.contains(2) && (figures.contains(0) || figures.contains(3));
}

struct Finding {
    QString path;
    int line = 0;
    QString rule;
};

// Sources by path, read as code and literals.
using LexedSources = QMap<QString, Lexed>;

QVector<Finding> scan(const LexedSources &sources) {
    static const QRegularExpression statement(QStringLiteral("[^;{}]+"));
    QVector<Finding> found;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        const Lexed &lexed = it.value();
        for (const Vocabulary *v : {&Balance, &Stock}) {
            for (const QRegularExpressionMatch &m : statement.globalMatch(lexed.code)) {
                if (!spells(joinedFigures(m.captured(0), *v), *v)) continue;
                // The statement's line is that of its first character.
                qsizetype start = m.capturedStart();
                while (start < m.capturedEnd() && lexed.code[start].isSpace()) ++start;
                found.push_back({it.key(), lineAt(lexed.code, start), QString::fromLatin1(v->rule)});
            }
            for (const Literal &l : lexed.literals)
                if (spells(joinedFigures(l.text, *v), *v)) found.push_back({it.key(), l.line, QString::fromLatin1(v->rule)});
        }
    }
    return found;
}

// The sources of the program outside the engine, or those of the engine.
LexedSources lexed(const QMap<QString, QString> &sources, bool engine) {
    LexedSources out;
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        if (it.key().startsWith(QLatin1String("ledgers/engine/")) == engine) out.insert(it.key(), Lex(it.value()));
    return out;
}

std::string listed(const QVector<Finding> &findings) {
    QStringList lines;
    for (const Finding &f : findings) lines << QStringLiteral("%1:%2: spells %3").arg(f.path).arg(f.line).arg(f.rule);
    return lines.join(u'\n').toStdString();
}

TEST(RulesInEngine, NoFileOutsideTheEngineSpellsTheClosingBalanceOrAStockRoll) {
    const QMap<QString, QString> sources = programSources();
    ASSERT_GT(sources.size(), 500) << "the program's sources are read";
    const QVector<Finding> found = scan(lexed(sources, false));
    EXPECT_TRUE(found.isEmpty()) << listed(found);
    // The engine is where both are written, and the definitions see them there.
    const LexedSources engine = lexed(sources, true);
    for (const char *path : {"ledgers/engine/ClosingBalance.cpp", "ledgers/engine/StockRoll.h"}) {
        const QVector<Finding> rule = scan({{QString::fromLatin1(path), engine.value(QString::fromLatin1(path))}});
        EXPECT_FALSE(rule.isEmpty()) << path;
    }
}

// A rule spelled again in a file of the program is found, with its line,
// however it is written; other sums of the same figures are not.
TEST(RulesInEngine, ANewSpellingIsFoundWithItsLine) {
    const QString file = QStringLiteral("ledgers/lists/BalanceList.cpp");
    const struct {
        const char *line;
        const char *rule;  // nullptr: none
    } cases[] = {
        {"const Currency owed = row.zenkai + row.kTotal + row.zei - row.nyukin;", "the closing balance"},
        {"totals = {previous, received, carried, sales, returns, tax, carried + sales + returns + tax};", "the closing balance"},
        {"db.execute(QStringLiteral(\"UPDATE TtoD SET Zenkaigaku = D.Zenkaigaku + D.KTotal + D.Zeigaku - D.NTotal\"));",
         "the closing balance"},
        {"v.closing = v.opening + v.purchases - v.sales;", "a stock roll"},
        {"s.before += m.bought - m.sold;", "a stock roll"},
        {"const QString q = QStringLiteral(\"SELECT ZSuu + SSuu - USuu AS TSuu FROM ThiD\");", "a stock roll"},
        {"const Currency profit = sold - bought;", nullptr},
        {"a.PurchasesTotal = a.Purchases + a.ReturnsDiscounts + a.Tax;", nullptr},
        {"a.CarriedOver = a.PrevBilled - a.Received;", nullptr},
        {"// the balance: zenkai + kTotal + zei - nyukin", nullptr},
        {"const Values v{opening, purchases, sales, shortage, closing};", nullptr},
    };
    const QString original = programSources().value(file);
    ASSERT_FALSE(original.isEmpty());
    const int lines = int(original.count(u'\n'));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // The file alone: the others hold no spelling (the test above).
        const Lexed planted = Lex(original + QStringLiteral("void planted() {\n    %1\n}\n").arg(QString::fromUtf8(c.line)));
        QStringList found;
        for (const Finding &f : scan({{file, planted}})) found << QStringLiteral("%1:%2: %3").arg(f.path).arg(f.line).arg(f.rule);
        const QStringList expected =
            c.rule ? QStringList{QStringLiteral("%1:%2: %3").arg(file).arg(lines + 2).arg(QString::fromLatin1(c.rule))}
                   : QStringList{};
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
}  // namespace zv::test
