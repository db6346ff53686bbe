// What stays program-wide (docs/architecture.md): every object of the
// program's libraries that lives as long as the program and can change
// has its row in the map, and every row names one. The objects are read
// from the libraries as the linker sees them (objdump, every object in
// writable memory: zero-filled, initialised or thread-local data, a
// function's own statics included), whatever their name or file; which of
// them can change is read from their declaration, found in the sources
// the object was compiled from: a constant made at start-up (a QString
// of a literal) lies in writable memory too, and only its declaration
// says it is constant.
#include "support/ArchiveSymbols.h"
#include "support/BuildPaths.h"
#include "support/MapDocument.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

using namespace zv;

namespace {

// Memory the program writes after loading: what is read-only once
// relocated (.data.rel.ro) or from the start (.rodata) holds constants.
bool writable(const QString &section) {
    for (const char *kind : {".bss", ".tbss", ".tdata", "*COM*"})
        if (section.startsWith(QLatin1String(kind))) return true;
    return section.startsWith(QStringLiteral(".data")) && !section.startsWith(QStringLiteral(".data.rel.ro"));
}

QString readSource(const QString &path) {
    static QHash<QString, QString> read;
    auto known = read.constFind(path);
    if (known != read.constEnd()) return *known;
    QFile file(path);
    QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    text.remove(comment);
    return *read.insert(path, text);
}

// The sources each member of a library was compiled from: those a unity
// batch includes, or the one file compiled alone; found beside the
// archive in the build's folder of the library's objects, read once.
QHash<QString, QStringList> memberSources(const QString &archive) {
    const QFileInfo info(archive);
    const QString objects = info.absolutePath() + QStringLiteral("/CMakeFiles/") + info.completeBaseName().mid(3) +
                            QStringLiteral(".dir/");
    static const QRegularExpression included(QStringLiteral("#include \"([^\"]+)\""));
    QHash<QString, QStringList> sources;
    for (QDirIterator it(objects, {QStringLiteral("*.o")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString compiled = it.next().chopped(2).mid(objects.size());
        QStringList &of = sources[it.fileName()];
        if (compiled.startsWith(QStringLiteral("Unity/"))) {
            QFile unity(objects + compiled);
            if (!unity.open(QIODevice::ReadOnly)) continue;
            for (const QRegularExpressionMatch &m : included.globalMatch(QString::fromUtf8(unity.readAll())))
                of << m.captured(1);
        } else if (QFile::exists(test::sourceFolder() + u'/' + compiled)) {
            of << test::sourceFolder() + u'/' + compiled;
        }
    }
    return sources;
}

// Whether an object is the program's own: not one the standard library,
// Qt or the test and benchmark frameworks make for themselves (their
// caches, a type's registered number) and not one the compiler adds (a
// guard of a static's start, a section's or unwinder's reference).
bool programsOwn(const QString &name) {
    static const QRegularExpression library(
        QStringLiteral("^(?:std|__gnu_cxx|__cxxabiv1|Qt\\w*|QMetaTypeId\\w*|testing|benchmark)(?:<|::)"));
    static const QRegularExpression made(QStringLiteral("^(?:\\.|_|DW\\.ref|guard variable for )"));
    return !name.isEmpty() && !library.match(name).hasMatch() && !made.match(name).hasMatch();
}

QStringList allSources() {
    static QStringList all;
    if (all.isEmpty())
        for (QDirIterator it(test::sourceFolder() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                             QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();)
            all << it.next();
    return all;
}

// A static object of the program: its name as the linker gives it, the
// libraries holding it and the sources it came from.
struct StaticObject {
    QStringList libraries;
    QStringList sources;
};

std::map<QString, StaticObject> writableObjects(QString *error) {
    std::map<QString, StaticObject> objects;
    QHash<QString, QHash<QString, QStringList>> sourcesOf;
    for (const test::ArchiveObject &o : test::definedObjects(test::libraryArchives(), error)) {
        if (!writable(o.section) || !programsOwn(o.name)) continue;
        const QString library = QFileInfo(o.archive).completeBaseName().mid(3);
        StaticObject &s = objects[o.name];
        if (!s.libraries.contains(library)) s.libraries << library;
        if (!sourcesOf.contains(o.archive)) sourcesOf.insert(o.archive, memberSources(o.archive));
        for (const QString &source : sourcesOf[o.archive].value(o.object))
            if (!s.sources.contains(source)) s.sources << source;
    }
    return objects;
}

// How an object is named in its declaration: its own name, and for a
// function's static the function's.
struct DeclaredName {
    QString name;
    QString function;  // empty at namespace or class scope
};

QString withoutTemplateArguments(QString text) {
    static const QRegularExpression innermost(QStringLiteral("<[^<>]*>"));
    for (qsizetype before = -1; before != text.size();) {
        before = text.size();
        text.remove(innermost);
    }
    return text;
}

DeclaredName declaredName(QString linked) {
    linked.remove(QStringLiteral("(anonymous namespace)::"));
    static const QRegularExpression tag(QStringLiteral("\\[abi:\\w+\\]"));
    linked.remove(tag);
    static const QRegularExpression local(QStringLiteral("\\)(?: const)?(?: &&?)?::(\\w+)$"));
    const QRegularExpressionMatch m = local.match(linked);
    if (!m.hasMatch()) return {linked.section(QStringLiteral("::"), -1), {}};
    // The function's parameters end where its static's name begins.
    int depth = 0;
    qsizetype open = m.capturedStart();
    for (; open >= 0; --open) {
        if (linked[open] == u')') ++depth;
        else if (linked[open] == u'(' && --depth == 0) break;
    }
    return {m.captured(1), withoutTemplateArguments(linked.left(std::max<qsizetype>(open, 0))).section(QStringLiteral("::"), -1)};
}

// The declaration's words before the name: storage, type and declarator.
const QString Specifiers = QStringLiteral(
    "((?:\\[\\[[^\\]]*\\]\\]\\s*)?(?:(?:static|inline|extern|thread_local|const|constexpr|constinit|volatile)\\s+)*"
    "[A-Za-z_][\\w:<>,\\s*&]*?[\\s*&])");

// The specifiers of every declaration of `name` in `text`.
QStringList declarationsIn(const QString &text, const DeclaredName &name) {
    if (!text.contains(name.name) || (!name.function.isEmpty() && !text.contains(name.function))) return {};
    const QString after = QStringLiteral("\\s*(?:=|\\{|;|\\[|\\()");
    const QString n = QRegularExpression::escape(name.name);
    QStringList found;
    const auto collect = [&](const QString &pattern, const QString &in, bool staticOnly) {
        const QRegularExpression re(pattern, QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch &m : re.globalMatch(in))
            if (!staticOnly || m.captured(1).contains(QRegularExpression(QStringLiteral("\\b(static|thread_local)\\b"))))
                found << m.captured(1);
    };
    if (name.function.isEmpty()) {
        // At namespace scope, from the line's start (namespaces are not
        // indented), alone or after others of one declaration; in a class,
        // a static member.
        collect(QStringLiteral("^") + Specifiers + QStringLiteral("(?:[\\w:]+::)?") + n + after, text, false);
        if (text.contains(QRegularExpression(QStringLiteral(",\\s*") + n + QStringLiteral("\\s*(?:=|\\{)"))))
            collect(QStringLiteral("^") + Specifiers + QStringLiteral("[^;]*?,\\s*") + n + QStringLiteral("\\s*(?:=|\\{)"), text, false);
        if (found.isEmpty()) collect(QStringLiteral("^\\s+") + Specifiers + n + after, text, true);
        return found;
    }
    // A function's static, in the function's body: from its definition to
    // the next closing brace at a line's start.
    const QRegularExpression definition(QStringLiteral("^[^\\n;]*\\b") + QRegularExpression::escape(name.function) +
                                            QStringLiteral("\\s*(?:<[^\\n]*>)?\\s*\\([^;]*?\\)[^;{]*\\{"),
                                        QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &d : definition.globalMatch(text)) {
        const qsizetype end = text.indexOf(QStringLiteral("\n}"), d.capturedEnd());
        collect(QStringLiteral("(?:^|[;{}])\\s*") + Specifiers + n + after, text.mid(d.capturedEnd(), end - d.capturedEnd()), true);
    }
    return found;
}

// Whether a declaration's specifiers make a constant: constexpr, or const
// of the object itself (a pointer to constant data is no constant unless
// the pointer is one too).
bool declaredConstant(const QString &specifiers) {
    const QString s = withoutTemplateArguments(specifiers).trimmed();
    if (s.contains(QRegularExpression(QStringLiteral("\\bconstexpr\\b")))) return true;
    if (!s.contains(QRegularExpression(QStringLiteral("\\bconst\\b")))) return false;
    return !s.endsWith(u'*') || s.contains(QRegularExpression(QStringLiteral("\\*\\s*const[\\s*&]*$")));
}

// The objects that can change, each with its libraries; those whose
// declaration was not found or is read two ways, with why.
struct Judged {
    std::map<QString, QStringList> mutableObjects;
    QStringList undecided;
};

Judged judge(const std::map<QString, StaticObject> &objects) {
    Judged judged;
    for (const auto &[linked, object] : objects) {
        const DeclaredName name = declaredName(linked);
        QStringList declarations;
        for (const QString &source : object.sources) declarations << declarationsIn(readSource(source), name);
        if (declarations.isEmpty())
            for (const QString &source : allSources()) declarations << declarationsIn(readSource(source), name);
        std::set<bool> constant;
        for (const QString &d : std::as_const(declarations)) constant.insert(declaredConstant(d));
        if (constant.size() != 1)
            judged.undecided << QStringLiteral("%1: %2").arg(linked, constant.empty() ? QStringLiteral("no declaration found")
                                                                                      : QStringLiteral("declared both ways"));
        else if (!*constant.begin())
            judged.mutableObjects[linked] = object.libraries;
    }
    return judged;
}

TEST(ProgramWideMap, EveryObjectThatCanChangeHasItsRowAndEveryRowNamesOne) {
    QString error;
    const std::map<QString, StaticObject> objects = writableObjects(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(objects.size(), 100u) << "the libraries' objects were not found";
    const Judged judged = judge(objects);
    EXPECT_TRUE(judged.undecided.isEmpty()) << "objects whose declaration says nothing sure:\n"
                                            << judged.undecided.join(u'\n').toStdString();
    const QList<QStringList> rows =
        test::tableRows(test::mapTable(test::architectureDocument(), QStringLiteral("program-wide")));
    ASSERT_FALSE(rows.isEmpty()) << "docs/architecture.md has no table between <!-- program-wide:begin --> and its end";
    std::map<QString, QStringList> listed;
    QStringList faults;
    for (const QStringList &row : rows) {
        const QStringList names = test::quotedWords(row.value(0));
        if (names.size() != 1 || row.value(2).trimmed().isEmpty()) {
            faults << QStringLiteral("a row without one object or without why: ") + row.join(QStringLiteral(" | "));
            continue;
        }
        listed[names[0]] = test::quotedWords(row.value(1));
    }
    for (const auto &[name, libraries] : judged.mutableObjects) {
        const auto row = listed.find(name);
        if (row == listed.end()) faults << QStringLiteral("missing: `%1` (%2)").arg(name, libraries.join(QStringLiteral(", ")));
        else if (QSet<QString>(row->second.cbegin(), row->second.cend()) != QSet<QString>(libraries.cbegin(), libraries.cend()))
            faults << QStringLiteral("`%1` lies in %2, not %3").arg(name, libraries.join(u' '), row->second.join(u' '));
    }
    for (const auto &[name, libraries] : listed)
        if (!judged.mutableObjects.count(name)) faults << QStringLiteral("stale: `%1` is no object of the program that can change").arg(name);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The check's reading of declarations and of the names the linker gives,
// on the shapes the sources use.
TEST(ProgramWideMap, TheCheckReadsWhetherADeclarationCanChange) {
    const struct {
        const char *source;
        const char *linked;
        std::optional<bool> constant;  // none: no declaration found
    } cases[] = {
        {"namespace {\nconst QString Mask = QStringLiteral(\"#\");\n}", "zv::(anonymous namespace)::Mask", true},
        {"const QString S = QStringLiteral(\"S\"), N = QStringLiteral(\"N\");", "zv::a::N", true},
        {"QHash<QString, QString> unresolved;", "zv::slips::(anonymous namespace)::unresolved", false},
        {"thread_local Listener *innermost = nullptr;", "zv::db::(anonymous namespace)::innermost", false},
        {"const MenuTable *shownMenu = nullptr;", "zv::MenuDirections::(anonymous namespace)::shownMenu", false},
        {"class A {\n    static inline const QString MonthMessage = Other;\n};", "zv::A::MonthMessage", true},
        {"int f() {\n    static std::atomic<int> made{0};\n    return ++made;\n}", "zv::f()::made", false},
        {"QString T::g(int i) const {\n    static const QString names[] = {QString()};\n    return names[i];\n}",
         "zv::T::g(int) const::names", true},
        {"void h() {\n    static const char *kinds[] = {\"Mit\"};\n}", "zv::h()::kinds", false},
        {"void h() {\n    static const char *const kinds[] = {\"Mit\"};\n}", "zv::h()::kinds", true},
        {"template <typename W>\nvoid show(int) {\n    static QPointer<W> open;\n}", "zv::show<zv::X>(int)::open", false},
        {"void k() {\n    QString local;\n}", "zv::k()::local", std::nullopt},
        // A function's thread-local, counted or constant, and a constant
        // made at start-up in a function (zero-filled memory too).
        {"int n() {\n    thread_local int calls = 0;\n    return ++calls;\n}", "zv::n()::calls", false},
        {"int n() {\n    static thread_local const QString name = QStringLiteral(\"x\");\n}", "zv::n()::name", true},
        {"void m() {\n    static const QString mask = QStringLiteral(\"#\");\n}", "m()::mask", true},
        // Outside the program's namespace: in a file's own, or at a file's
        // top.
        {"namespace {\nint served = 0;\n}", "(anonymous namespace)::served", false},
        {"static QList<int> pending;", "pending", false},
        {"int p() {\n    static int made;\n    return ++made;\n}", "p()::made", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        const QStringList declarations = declarationsIn(QString::fromLatin1(c.source), declaredName(QString::fromLatin1(c.linked)));
        if (!c.constant) {
            EXPECT_TRUE(declarations.isEmpty());
            continue;
        }
        ASSERT_EQ(declarations.size(), 1);
        EXPECT_EQ(declaredConstant(declarations[0]), *c.constant);
    }
}

// Which objects are the program's: wherever its sources declare them, but
// not those the libraries and the compiler make.
TEST(ProgramWideMap, TheCheckTakesEveryObjectOfTheProgramsOwnSources) {
    const struct {
        const char *linked;
        bool own;
    } cases[] = {
        {"zv::db::(anonymous namespace)::innermost", true},
        {"(anonymous namespace)::served", true},
        {"pending", true},
        {"p()::made", true},
        {"guard variable for zv::f()::made", false},
        {"QMetaTypeId<zv::Currency>::qt_metatype_id()::metatype_id", false},
        {"QtPrivate::QMetaTypeInterfaceWrapper<zv::Currency>::metaType", false},
        {"std::__ioinit", false},
        {"testing::WithParamInterface<zv::test::TestEngine>::parameter_", false},
        {"benchmark::internal::stream_init_anchor", false},
        {".hidden DW.ref.__gxx_personality_v0", false},
    };
    for (const auto &c : cases) EXPECT_EQ(programsOwn(QString::fromLatin1(c.linked)), c.own) << c.linked;
}

}  // namespace
