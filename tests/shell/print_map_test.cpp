// The map of every print in docs/architecture.md: every print the program
// lists in its catalogue (print/PrintCatalogue.h) and every print the code
// lists otherwise (the invoice forms, the delivery notes, the ledgers and
// balance lists of the menu) has its row, every row is of listed prints,
// each name it gives is declared in the file after it, and each template
// is one the generator makes. Every printer choice the code opens (the
// place where each print starts) is for a print of the catalogue, so a
// print added without listing itself fails here too.
#include "billing/invoices/InvoiceForms.h"
#include "foundation/Session.h"
#include "ledgers/lists/BalanceOutputs.h"
#include "ledgers/lists/LedgerPrint.h"
#include "print/PrintCatalogue.h"
#include "shell/DispatchTable.h"
#include "slips/print/Slip_prn.h"
#include "support/BuildPaths.h"
#include "support/MapDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace zv;

namespace {

QList<QStringList> printRows() {
    return test::tableRows(test::mapTable(test::architectureDocument(), QStringLiteral("prints")));
}

// The prints a row's first cell names, ", " apart.
QStringList titlesOf(const QStringList &row) { return row.value(0).split(QStringLiteral(", ")); }

// Every title the map gives.
QStringList documentedTitles() {
    QStringList titles;
    for (const QStringList &row : printRows()) titles << titlesOf(row);
    return titles;
}

// The templates of a row's last cell, without the files that make them.
QStringList templatesOf(const QStringList &row) {
    QStringList names = test::quotedWords(row.value(2));
    for (const QString &file : test::quotedFiles(row.value(2))) names.removeAll(file);
    return names;
}

// The templates the generator writes, by name.
QStringList madeTemplates() {
    QTemporaryDir folder;
    QProcess generator;
    generator.start(test::templatesPath(), {folder.path()});
    if (!generator.waitForFinished(60000) || generator.exitCode() != 0) return {};
    QStringList names;
    for (const QFileInfo &book : QDir(folder.path()).entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files))
        names << book.completeBaseName();
    return names;
}

// The prints the code lists besides the catalogue, by their names: the
// invoice forms, the delivery notes of the layouts and the ledgers and
// balance lists of every menu title.
QStringList codeListedPrints() {
    QStringList titles;
    for (int form = int(invoices::InvoiceForm::Layout0); form <= int(invoices::InvoiceForm::VariantDetail); ++form)
        if (invoices::InvoiceForms::Installed(invoices::InvoiceForm(form)))
            titles << invoices::InvoiceForms::Name(invoices::InvoiceForm(form));
    for (int layout : Slip_prn::Layouts()) titles << QStringLiteral("納品書 %1").arg(layout);
    for (const QString &title : dispatchTitles()) {
        const std::optional<MenuRoute> route = routeForTitle(title, Settings{});
        if (route->form == QLatin1String("Daichou_frm")) titles << lists::LedgerPrint::Title(route->kind);
        if (route->form == QLatin1String("Zandaka_frm")) titles << lists::BalanceOutputs::Title(route->kind);
    }
    titles.removeDuplicates();
    return titles;
}

// Where a printer choice is opened: the file, and the expression that
// gives the print's name, as the code writes it.
struct ChoiceSite {
    QString file;
    QString name;
};

// The end of the text or character literal whose quote stands at `i`.
qsizetype literalEnd(const QString &code, qsizetype i) {
    const QChar quote = code[i];
    for (++i; i < code.size() && code[i] != quote; ++i)
        if (code[i] == u'\\') ++i;
    return i + 1;
}

// Where the expression that starts at `i` ends: at the first ',', ')' or
// `stop` outside brackets and literals.
qsizetype expressionEnd(const QString &code, qsizetype i, QChar stop = u',') {
    int depth = 0;
    for (; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"' || (c == u'\'' && !(i > 0 && code[i - 1].isDigit()))) {
            i = literalEnd(code, i) - 1;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (depth == 0) return i;
            --depth;
        } else if (depth == 0 && (c == u',' || c == stop)) {
            return i;
        }
    }
    return i;
}

// The arguments of the call whose "(" stands at `open`, each trimmed.
QStringList argumentsAt(const QString &code, qsizetype open) {
    QStringList arguments;
    for (qsizetype i = open + 1; i < code.size();) {
        const qsizetype end = expressionEnd(code, i);
        arguments << code.mid(i, end - i).trimmed();
        if (end >= code.size() || code[end] == u')') break;
        i = end + 1;
    }
    return arguments;
}

// The function whose definition encloses `at` (a definition starts its
// line): its qualifier ("TotalsWindow::", "" for a free function), name
// and parameters.
struct Enclosing {
    QString qualifier;
    QString name;
    QStringList parameters;
};

std::optional<Enclosing> enclosingFunction(const QString &code, qsizetype at) {
    static const QRegularExpression definition(
        QStringLiteral("^(?=\\S)[\\w:<>&*, ]*?\\b((?:\\w+::)*)(\\w+)\\s*\\(([^()]*)\\)\\s*(?:const\\s*)?\\{"),
        QRegularExpression::MultilineOption);
    std::optional<Enclosing> last;
    for (const QRegularExpressionMatch &m : definition.globalMatch(code.left(at))) {
        QStringList parameters;
        for (const QString &p : m.captured(3).split(u',', Qt::SkipEmptyParts)) parameters << p.trimmed();
        last = Enclosing{m.captured(1), m.captured(2), parameters};
    }
    return last;
}

// The namespace the code opens last before `at` ("ListPrinting").
QString namespaceAt(const QString &code, qsizetype at) {
    static const QRegularExpression opened(QStringLiteral("\\bnamespace\\s+([\\w:]+)\\s*\\{"));
    QString last;
    for (const QRegularExpressionMatch &m : opened.globalMatch(code.left(at))) last = m.captured(1).split(QStringLiteral("::")).last();
    return last;
}

// Every printer choice the program opens for a print it names. A function
// that opens it for the name its caller gives (a parameter) hands the
// choice to its callers: their arguments are the sites.
QList<ChoiceSite> choiceSites() {
    static const QRegularExpression choice(QStringLiteral("\\bPrt_frm\\s+\\w+\\s*\\("));
    QList<ChoiceSite> sites;
    for (const QString &file : test::programFiles()) {
        if (!file.endsWith(QStringLiteral(".cpp"))) continue;
        const QString code = test::codeOf(file, true);
        for (const QRegularExpressionMatch &m : choice.globalMatch(code)) {
            const QString name = argumentsAt(code, m.capturedEnd() - 1).value(1);
            const std::optional<Enclosing> function = enclosingFunction(code, m.capturedStart());
            const qsizetype parameter = function ? function->parameters.indexOf(
                                                       QRegularExpression(QStringLiteral(".*\\bQString\\s*&\\s*%1").arg(QRegularExpression::escape(name))))
                                                 : -1;
            if (parameter < 0) {
                sites << ChoiceSite{file, name};
                continue;
            }
            const QString qualifier = function->qualifier.isEmpty() ? namespaceAt(code, m.capturedStart()) + QStringLiteral("::")
                                                                    : function->qualifier;
            const QRegularExpression call(QStringLiteral("\\b%1%2\\s*\\(").arg(QRegularExpression::escape(qualifier), function->name));
            for (const QString &caller : test::programFiles()) {
                if (!caller.endsWith(QStringLiteral(".cpp"))) continue;
                const QString callerCode = test::codeOf(caller, true);
                for (const QRegularExpressionMatch &c : call.globalMatch(callerCode))
                    sites << ChoiceSite{caller, argumentsAt(callerCode, c.capturedEnd() - 1).value(parameter)};
            }
        }
    }
    return sites;
}

// The texts a name's expression spells out, as a pattern of the names it
// can give (QStringLiteral("納品書 %1").arg(layout): "納品書 .+"); empty
// when it spells out none.
QString textPattern(const QString &expression) {
    static const QRegularExpression text(
        QStringLiteral("(?:(?:QStringLiteral|QLatin1String|QLatin1Char|QChar|QString::fromUtf8)\\s*\\(\\s*)?u?([\"'])((?:\\\\.|(?!\\1).)*)\\1\\s*\\)?"));
    static const QRegularExpression argument(QStringLiteral("%\\d"));
    QString pattern;
    bool spelt = false;
    for (qsizetype i = 0; i < expression.size();) {
        if (expression[i].isSpace() || expression[i] == u'+') {
            ++i;
            continue;
        }
        const QRegularExpressionMatch m = text.match(expression, i, QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (m.hasMatch()) {
            QStringList pieces = m.captured(2).split(argument);
            for (QString &piece : pieces) piece = QRegularExpression::escape(piece);
            pattern += pieces.join(QStringLiteral(".+"));
            spelt = true;
            i = m.capturedEnd();
            continue;
        }
        if (!pattern.endsWith(QStringLiteral(".*"))) pattern += QStringLiteral(".*");
        i = qMax(expressionEnd(expression, i, u'+'), i + 1);
    }
    return spelt ? pattern : QString();
}

bool listsPrints(const QString &file) { return test::codeOf(file).contains(QStringLiteral("PrintCatalogue::list")); }

// Whether a function the expression calls to make the name is one whose
// names are listed: listed by its own file (LedgerPrint::Title in
// LedgerPrint.cpp), or called where prints are listed.
bool madeByListingFunction(const ChoiceSite &site) {
    static const QRegularExpression called(QStringLiteral("((?:\\w+::)*)(\\w+)\\s*\\("));
    const QString code = test::codeOf(site.file, true);
    const std::optional<Enclosing> function = enclosingFunction(code, code.indexOf(site.name));
    for (const QRegularExpressionMatch &m : called.globalMatch(site.name)) {
        const QString qualifier = m.captured(1).isEmpty() && function ? function->qualifier : m.captured(1);
        if (qualifier.isEmpty()) continue;
        const QString owner = qualifier.chopped(2).split(QStringLiteral("::")).last();
        const QRegularExpression call(QStringLiteral("\\b%1::%2\\s*\\(").arg(owner, m.captured(2)));
        for (const QString &file : test::programFiles()) {
            if (!listsPrints(file)) continue;
            if (QFileInfo(file).fileName() == owner + QStringLiteral(".cpp") || test::codeOf(file).contains(call)) return true;
        }
    }
    return false;
}

// ---- where each print starts ----------------------------------------------------

// A name of the map as the code writes it: its last word, and its owner
// when that is a class ("LedgerPrint::Build": Build, LedgerPrint).
struct CodeName {
    QString word;
    QString owner;
};

CodeName codeName(const QString &name) {
    const QStringList parts = name.split(QStringLiteral("::"));
    const QString owner = parts.size() > 1 ? parts[parts.size() - 2] : QString();
    return {parts.last(), !owner.isEmpty() && owner.front().isUpper() ? owner : QString()};
}

bool namesWord(const QString &code, const QString &word) {
    return !word.isEmpty() && code.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word))));
}

// Whether the code names the function: its last word, or the class it belongs to.
bool namesFunction(const QString &code, const CodeName &name) { return namesWord(code, name.word) || namesWord(code, name.owner); }

// The file of a listing, as a path of the checkout; empty when it is none of the program's.
QString listingFile(const print::PrintCatalogue::Listing &listing) {
    const qsizetype at = listing.file.lastIndexOf(QStringLiteral("src/"));
    return at < 0 ? QString() : test::checkoutFile(listing.file.mid(at + 4));
}

qsizetype lineStart(const QString &code, int line) {
    qsizetype at = 0;
    for (int l = 1; l < line && at >= 0; ++l) at = code.indexOf(u'\n', at) + 1;
    return qMax<qsizetype>(at, 0);
}

// The end of the bracket that opens at `open`.
qsizetype closingBracket(const QString &code, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == u'"') i = literalEnd(code, i) - 1;
        else if (code[i] == u'(' || code[i] == u'{') ++depth;
        else if ((code[i] == u')' || code[i] == u'}') && --depth == 0) return i + 1;
    }
    return code.size();
}

// The listing's own text: its line up to the end of the first call that
// opens on it ("const QString QuotationName = ...listed(...)",
// "InvoiceForms::Install(InvoiceForm::Layout1, routineOf(layout1()))").
QString listingText(const QString &code, int line) {
    const qsizetype start = lineStart(code, line);
    const qsizetype open = code.indexOf(u'(', start);
    return open < 0 ? QString() : code.mid(start, closingBracket(code, open) - start);
}

// The bodies of the functions of the code that use the word.
QStringList bodiesUsing(const QString &code, const QString &word) {
    static const QRegularExpression definition(
        QStringLiteral("^(?=\\S)[\\w:<>&*, ]*?\\b(?:\\w+::)*\\w+\\s*\\([^()]*\\)\\s*(?:const\\s*)?\\{"),
        QRegularExpression::MultilineOption);
    QStringList bodies;
    for (const QRegularExpressionMatch &m : definition.globalMatch(code)) {
        const QString body = code.mid(m.capturedStart(), closingBracket(code, m.capturedEnd() - 1) - m.capturedStart());
        if (namesWord(body, word)) bodies << body;
    }
    return bodies;
}

// Whether the print the listing lists starts with the function: the
// listing names it; or, naming no function of the map itself, the listing
// makes a constant that a function of its file uses and that function
// names it; or, neither, its file names it.
bool startsWith(const print::PrintCatalogue::Listing &listing, const CodeName &name, const QList<CodeName> &mapNames) {
    const QString file = listingFile(listing);
    if (file.isEmpty()) return false;
    const QString code = test::codeOf(file);
    const QString text = listingText(code, listing.line);
    if (namesFunction(text, name)) return true;
    if (std::any_of(mapNames.begin(), mapNames.end(), [&](const CodeName &n) { return namesFunction(text, n); })) return false;
    static const QRegularExpression constant(QStringLiteral("^\\s*(?:static\\s+)?const\\s+QString\\s+(\\w+)\\s*="));
    const QRegularExpressionMatch made = constant.match(text);
    if (made.hasMatch()) {
        const QStringList users = bodiesUsing(code, made.captured(1));
        return std::any_of(users.begin(), users.end(), [&](const QString &body) { return namesFunction(body, name); });
    }
    return namesFunction(code, name);
}

// The functions every row names, as the code writes them.
QList<CodeName> mapFunctionNames(const QList<QStringList> &rows) {
    QList<CodeName> names;
    for (const QStringList &row : rows)
        for (const test::NamedInFile &named : test::namesWithFiles(row.value(1))) names << codeName(named.name);
    return names;
}

TEST(PrintMap, EveryNameStandsInTheFileAfterItAndIsUsed) {
    const QList<QStringList> rows = printRows();
    ASSERT_FALSE(rows.isEmpty()) << "docs/architecture.md has no table between <!-- prints:begin --> and its end";
    for (const QStringList &row : rows) {
        SCOPED_TRACE(row.value(0).toStdString());
        ASSERT_EQ(row.size(), 3);
        EXPECT_FALSE(test::quotedFiles(row[1]).isEmpty()) << "no file draws it";
        const QStringList faults = test::unfoundNames(row[1]);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        // A print's routine is often installed by its own file (an invoice
        // form, a spreadsheet note): used, if not called from elsewhere.
        for (const test::NamedInFile &named : test::namesWithFiles(row[1]))
            EXPECT_TRUE(test::isUsed(named.name)) << named.name.toStdString() << " is used nowhere";
        for (const QString &file : test::quotedFiles(row[2]))
            EXPECT_FALSE(test::checkoutFile(file).isEmpty()) << "no file " << file.toStdString();
    }
}

TEST(PrintMap, EveryTemplateIsOneTheGeneratorMakesAndHasItsRow) {
    const QStringList made = madeTemplates();
    ASSERT_FALSE(made.isEmpty()) << "the generator made no template";
    QStringList documented;
    for (const QStringList &row : printRows()) documented << templatesOf(row);
    for (const QString &name : std::as_const(documented))
        EXPECT_TRUE(made.contains(name)) << "the generator makes no template " << name.toStdString();
    for (const QString &name : made)
        EXPECT_TRUE(documented.contains(name)) << "the template " << name.toStdString() << " has no row";
}

TEST(PrintMap, EveryPrintTheCodeListsHasItsRow) {
    const QStringList documented = documentedTitles();
    QStringList listed = print::PrintCatalogue::Listed.names;
    ASSERT_GT(listed.size(), 40) << "the catalogue lacks the prints of whole libraries";
    listed << codeListedPrints();
    listed.removeDuplicates();
    QStringList missing;
    for (const QString &title : std::as_const(listed))
        if (!documented.contains(title)) missing << title;
    EXPECT_TRUE(missing.isEmpty()) << "prints without a row: " << missing.join(QStringLiteral(", ")).toStdString();
}

TEST(PrintMap, EveryRowIsOfPrintsTheCatalogueLists) {
    const QStringList listed = print::PrintCatalogue::Listed.names;
    for (const QStringList &row : printRows())
        for (const QString &title : titlesOf(row))
            EXPECT_TRUE(listed.contains(title)) << "a row of a print the catalogue does not list: " << title.toStdString();
}

TEST(PrintMap, EveryPrinterChoiceIsForAListedPrint) {
    const QList<ChoiceSite> sites = choiceSites();
    ASSERT_GT(sites.size(), 20) << "the printer choices of the program were not found";
    const QStringList listed = print::PrintCatalogue::Listed.names;
    for (const ChoiceSite &site : sites) {
        SCOPED_TRACE(QStringLiteral("%1: %2").arg(site.file, site.name).toStdString());
        ASSERT_FALSE(site.name.isEmpty()) << "a printer choice without a name";
        const QString pattern = textPattern(site.name);
        if (!pattern.isEmpty()) {
            const QRegularExpression names(QRegularExpression::anchoredPattern(pattern));
            EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const QString &n) { return names.match(n).hasMatch(); }))
                << "the catalogue lists no print of that name";
        } else {
            EXPECT_TRUE(listsPrints(site.file) || madeByListingFunction(site))
                << "neither the file nor a function that makes the name lists prints in the catalogue";
        }
    }
}

}  // namespace

namespace {

// The function a row names is the one the print starts with: for each
// print of the row, some place that lists it in the catalogue names one
// of the row's functions (see startsWith); two rows' functions swapped
// fail here.
TEST(PrintMap, EachPrintStartsWithAFunctionItsRowNames) {
    const QList<QStringList> rows = printRows();
    const QList<CodeName> mapNames = mapFunctionNames(rows);
    for (const QStringList &row : rows) {
        QList<CodeName> names;
        for (const test::NamedInFile &named : test::namesWithFiles(row.value(1))) names << codeName(named.name);
        for (const QString &title : titlesOf(row)) {
            SCOPED_TRACE(title.toStdString());
            const QList<print::PrintCatalogue::Listing> listings = print::PrintCatalogue::Listed.places.value(title);
            ASSERT_FALSE(listings.isEmpty()) << "listed nowhere";
            QStringList places;
            bool starts = false;
            for (const print::PrintCatalogue::Listing &listing : listings) {
                places << QStringLiteral("%1:%2").arg(listing.file).arg(listing.line);
                for (const CodeName &name : names) starts = starts || startsWith(listing, name, mapNames);
            }
            EXPECT_TRUE(starts) << "no place that lists it (" << places.join(QStringLiteral(", ")).toStdString()
                                << ") starts it with a function its row names: " << row.value(1).toStdString();
        }
    }
}

}  // namespace
