// What a caller hands the ledger engine: values, never SQL text. Every
// function of the engine's library that others can link to and that is
// given a connection (a database, a session or a posting context among its
// parameters, or a member of a class made with one) takes no text, no
// QVariant and no list of them: a table, a column, a condition or a
// statement cannot reach it, so nothing a caller writes can run as the
// engine's own write, where the ledger guard would pass it. Text the
// engine hands out (a caption to a progress callback) is no text handed
// in. The SQL pieces the engine shares between its files and offers to
// the lists (ClosingBalanceSql, TaxShareSql) are given no connection: they
// return text, and whoever runs it is judged by the guard.
//
// The functions are read from the engine's archive as the linker sees
// them (support/ArchiveSymbols.h), so a function added, an overload or a
// header's inline function counts whatever its name or file. And the
// engine's values that carry SQL of its own are made by the engine alone.
#include "ledgers/engine/InvoiceTax.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/PartnerKeys.h"
#include "ledgers/engine/PostingLines.h"
#include "support/ArchiveSymbols.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <type_traits>

using namespace zv;

namespace {

// The engine's values whose SQL is its own: no caller can make one, nor
// change one it was given.
static_assert(!std::is_constructible_v<ledgers::LedgerSide, bool> && !std::is_copy_assignable_v<ledgers::LedgerSide>);
static_assert(!std::is_constructible_v<ledgers::LineStates, QString, QString> &&
              !std::is_copy_assignable_v<ledgers::LineStates>);
static_assert(!std::is_constructible_v<ledgers::KeySet, QString>);
static_assert(!std::is_constructible_v<ledgers::LineSelection, QString, QVariantList, QString>);

const QRegularExpression &connection() {
    static const QRegularExpression c(QStringLiteral("^(zv::db::Database|zv::Session|zv::ledgers::PostingContext)\\b"));
    return c;
}

// What a parameter hands the function: a callback's own parameters are
// what the function hands out, so only what it returns counts.
QString handedIn(QString parameter) {
    static const QRegularExpression callback(QStringLiteral("std::function<([^()]*) \\(.*\\)>"));
    return parameter.replace(callback, QStringLiteral("std::function<\\1>"));
}

bool carriesText(const QString &parameter) {
    static const QRegularExpression text(QStringLiteral(
        "\\b(QString|QStringView|QLatin1String|QLatin1StringView|QAnyStringView|QByteArray|QVariant)\\b|"
        "\\bchar( const)?\\*|basic_string"));
    return text.match(handedIn(parameter)).hasMatch();
}

// The functions among `demangled` given a connection with the parameters
// that carry text, each as "function: parameter".
QStringList textGivenWithAConnection(const QStringList &demangled) {
    QList<test::FunctionName> functions;
    QSet<QString> madeWithOne;  // the classes a constructor of which is given a connection
    for (const QString &symbol : demangled) {
        const std::optional<test::FunctionName> f = test::functionNameOf(symbol);
        if (!f) continue;
        functions << *f;
        const QStringList scope = f->name.split(QStringLiteral("::"));
        const bool constructor = scope.size() >= 2 && scope.last() == scope[scope.size() - 2];
        if (constructor && std::any_of(f->parameters.cbegin(), f->parameters.cend(),
                                       [](const QString &p) { return connection().match(p).hasMatch(); }))
            madeWithOne.insert(f->name.section(QStringLiteral("::"), 0, -2));
    }
    QStringList faults;
    for (const test::FunctionName &f : std::as_const(functions)) {
        const bool given = madeWithOne.contains(f.name.section(QStringLiteral("::"), 0, -2)) ||
                           std::any_of(f.parameters.cbegin(), f.parameters.cend(),
                                       [](const QString &p) { return connection().match(p).hasMatch(); });
        if (!given) continue;
        for (const QString &parameter : f.parameters)
            if (carriesText(parameter)) faults << f.name + QStringLiteral(": ") + parameter;
    }
    faults.removeDuplicates();
    return faults;
}

TEST(EngineInterface, NoFunctionGivenAConnectionTakesText) {
    const QString engine = test::libraryArchive(QStringLiteral("ledgerengine"));
    ASSERT_FALSE(engine.isEmpty()) << "the build names no archive of the engine";
    QString error;
    QStringList functions;
    for (const test::ArchiveSymbol &s : test::definedSymbols(engine, true, &error))
        if ((s.type == u'T' || s.type == u'W') && s.name.startsWith(QStringLiteral("zv::"))) functions << s.name;
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(functions.size(), 50) << "the engine's functions were not found";
    const QStringList faults = textGivenWithAConnection(functions);
    EXPECT_TRUE(faults.isEmpty()) << "engine functions given a connection and text:\n"
                                  << faults.join(u'\n').toStdString();
}

// The check's own readings: a connection in any of its forms or through
// the object, text in any of its forms, inside a list or returned by a
// callback; text a callback is handed, and text given with no connection,
// pass.
TEST(EngineInterface, TheCheckTellsTextHandedInWithAConnection) {
    const struct {
        QStringList symbols;
        bool fault;
    } cases[] = {
        {{"zv::ledgers::sql::insertMissingMonths(zv::db::Database&, QString const&, QString const&, QList<QVariant> const&)"},
         true},
        {{"zv::ledgers::HeadStock(zv::ledgers::PostingContext const&, QString const&, QList<QVariant> const&)"}, true},
        {{"zv::Daichou::PartnerBalance(zv::Session const&, QString const&, long, long, zv::PartnerTotals const&, int, int)"},
         true},
        {{"zv::ledgers::X::X(zv::ledgers::PostingContext const&, int)", "zv::ledgers::X::of(QList<QString> const&) const"},
         true},
        {{"zv::ledgers::Y(zv::db::Database&, std::function<QString (int)> const&)"}, true},
        {{"zv::ledgers::Y(zv::db::Database&, char const*)"}, true},
        {{"zv::ledgers::PostingContext::of(zv::Session const&, std::function<void (QString const&)>)"}, false},
        {{"zv::ledgers::ClosingBalanceSql(QString const&)"}, false},
        {{"zv::ledgers::RollBalances(zv::ledgers::PostingContext const&, zv::ledgers::LedgerSide const&, "
          "zv::ledgers::KeySet const&, int)"},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.symbols.join(u' ').toStdString());
        EXPECT_EQ(!textGivenWithAConnection(c.symbols).isEmpty(), c.fault);
    }
}

}  // namespace
