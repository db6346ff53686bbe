// The casing of the ledger engine's functions (docs/architecture.md, "The
// casing of code"): a function other files call at namespace scope is one
// of the engine's procedures, PascalCase as the system's ledger procedures
// it carries on (RunLedger, ThiZero, PartnerBalance, sql::SizeKeyJoin); a
// member of one of its classes or values, and a file's own helper,
// camelCase as all new code (LedgerSide::keyJoin, KeySet::posted). The
// functions are read from the engine's archive as the linker sees them
// (support/ArchiveSymbols.h), whatever their file.
#include "support/ArchiveSymbols.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// A qualified name's scope and last name, template arguments aside:
// "zv::a::Move<zv::Currency>" is Move of zv::a.
struct Scoped {
    QString scope;
    QString name;
};
Scoped scoped(const QString &qualified) {
    int depth = 0;
    qsizetype end = qualified.size();
    for (qsizetype i = qualified.size() - 1; i > 0; --i) {
        if (qualified[i] == u'>' || qualified[i] == u')') ++depth;
        else if (qualified[i] == u'<' || qualified[i] == u'(') {
            if (--depth == 0 && qualified[i] == u'<' && end == qualified.size()) end = i;
        } else if (depth == 0 && qualified[i] == u':' && qualified[i - 1] == u':')
            return {qualified.left(i - 1), qualified.mid(i + 1, end - i - 1)};
    }
    return {{}, qualified.left(end)};
}

// The scopes among the symbols that are classes: those with a constructor,
// a destructor, a virtual table or type information, or a const member.
QSet<QString> classScopes(const QList<test::ArchiveSymbol> &symbols) {
    QSet<QString> classes;
    for (const test::ArchiveSymbol &s : symbols) {
        for (const char *about : {"vtable for ", "typeinfo for ", "typeinfo name for "})
            if (s.name.startsWith(QLatin1String(about))) classes.insert(s.name.mid(int(strlen(about))));
        const std::optional<test::FunctionName> f = test::functionNameOf(s.name);
        if (!f) continue;
        const Scoped n = scoped(f->name);
        if (n.name.startsWith(u'~') || n.name == scoped(n.scope).name || s.name.endsWith(QStringLiteral(" const")))
            classes.insert(n.scope);
    }
    return classes;
}

// Each function named against the rule, with the casing it should have.
QStringList miscased(const QList<test::ArchiveSymbol> &symbols) {
    const QSet<QString> classes = classScopes(symbols);
    static const QRegularExpression generated(QStringLiteral("\\{lambda|\\[clone|\\boperator\\b|_GLOBAL_"));
    QStringList faults;
    for (const test::ArchiveSymbol &s : symbols) {
        if (!QStringLiteral("TtWw").contains(s.type) || !s.name.startsWith(QStringLiteral("zv::")) || s.name.contains(generated))
            continue;
        const std::optional<test::FunctionName> f = test::functionNameOf(s.name);
        if (!f) continue;
        const auto [scope, name] = scoped(f->name);
        if (name.isEmpty() || name.startsWith(u'~') || name == scoped(scope).name) continue;
        const bool member = classes.contains(scope);
        const bool filesOwn = s.type.isLower() || scope.contains(QStringLiteral("(anonymous namespace)"));
        const bool procedure = !member && !filesOwn;
        if (name[0].isUpper() != procedure)
            faults << QStringLiteral("%1: %2").arg(f->name, procedure ? QStringLiteral("a procedure, PascalCase")
                                                                      : member ? QStringLiteral("a member, camelCase")
                                                                               : QStringLiteral("a file's own, camelCase"));
    }
    faults.removeDuplicates();
    return faults;
}

TEST(EngineNames, ProceduresPascalCaseMembersAndAFilesOwnCamelCase) {
    const QString engine = test::libraryArchive(QStringLiteral("ledgerengine"));
    ASSERT_FALSE(engine.isEmpty()) << "the build names no archive of the engine";
    QString error;
    const QList<test::ArchiveSymbol> symbols = test::definedSymbols(engine, false, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(symbols.size(), 100) << "the engine's functions were not found";
    const QStringList faults = miscased(symbols);
    EXPECT_TRUE(faults.isEmpty()) << "engine functions named against the rule:\n" << faults.join(u'\n').toStdString();
}

// The check's reading of what a function is: a class known by its
// constructor, destructor or a const member; a file's own by its linkage
// or its anonymous namespace.
TEST(EngineNames, TheCheckTellsProceduresMembersAndAFilesOwn) {
    const QList<test::ArchiveSymbol> known{
        {{}, u'T', QStringLiteral("zv::ledgers::Side::Side(bool)")},
        {{}, u'T', QStringLiteral("zv::ledgers::Values::total() const")},
    };
    const struct {
        QChar type;
        const char *name;
        bool fault;
    } cases[] = {
        {u'T', "zv::ledgers::RunLedger(int)", false},
        {u'T', "zv::ledgers::sql::sizeKeyJoin(QString const&)", true},
        {u'T', "zv::ledgers::Side::keyJoin(QString const&) const", false},
        {u'T', "zv::ledgers::Side::Sales()", true},
        {u'T', "zv::ledgers::Values::add(int)", false},
        {u't', "zv::ledgers::(anonymous namespace)::rollRows(int)", false},
        {u't', "zv::ledgers::(anonymous namespace)::RollRows(int)", true},
        {u't', "zv::ledgers::stepOf(int)", false},
        {u'W', "zv::ledgers::StockRoll::Move<zv::Currency>(zv::Currency const&)", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!miscased(known + QList<test::ArchiveSymbol>{{{}, c.type, QString::fromLatin1(c.name)}}).isEmpty(), c.fault);
    }
}

}  // namespace
