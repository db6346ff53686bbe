// A widget file holds no SQL: a screen's statements live in the records or
// queries file of its area, and its lists take their rows from query
// functions. The program's sources are read as a compiler's first pass
// would, and two mechanical definitions decide:
//
// A widget file is a source or header of src/ that
//   - includes a header of Qt's widget module (the module's own folder
//     names them), <QApplication> excepted: logic files take it for the
//     event loop and the wait cursor and draw nothing; or
//   - defines a widget class: a class derived from a class of that
//     module, or from such a class of the program, at any depth; or
//   - defines members of a widget class (a definition "Class::name(" at
//     the start of a line), as a screen split over several files does.
// SQL in it is
//   - a string literal, adjacent literals joined, that holds a statement
//     (SELECT ... FROM, INSERT INTO, UPDATE ... SET, DELETE FROM, in any
//     letter case), a clause keyword or a condition's connective in
//     capitals (FROM, WHERE, JOIN, ORDER BY, AND, OR, ...), or a condition
//     on a bound value ("BgrCode = ?", "Namae LIKE ?"), as a statement or
//     a WHERE clause built of pieces has; or
//   - a call of a database statement (execute, scalar, openRecordset,
//     forEachRow, ...) whose first argument is literal text; or
//   - a write through a record set: addNew, edit, setValue, update or
//     deleteCurrent called on a name the file, or a program header it
//     includes (at any depth), declares as a Recordset, or on the
//     binder's myrs().
// Comments are no code: a statement quoted in one is allowed. A table
// name given to openTable is no statement: a screen may read and walk a
// table's rows through a record set; its rows are written by the records
// of its area.
#include "support/SourceText.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace zv::test {
namespace {

// ---- what is SQL --------------------------------------------------------------

bool isSqlText(const QString &text) {
    static const QRegularExpression statement(
        QStringLiteral("\\bselect\\b[\\s\\S]*\\bfrom\\b|\\binsert\\s+into\\b|\\bupdate\\s+\\S+\\s+set\\b|\\bdelete\\s+from\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression clause(
        QStringLiteral("\\b(SELECT|INSERT INTO|DELETE FROM|FROM|WHERE|INNER JOIN|LEFT JOIN|JOIN|ORDER BY|GROUP BY|"
                       "HAVING|VALUES|UNION|AND|OR|NOT|IN|LIKE|BETWEEN|IS NULL)\\b"));
    static const QRegularExpression boundCondition(
        QStringLiteral("\\w\\s*(?:=|<>|!=|<=|>=|<|>|\\blike|\\bin\\s*\\()\\s*\\?"),
        QRegularExpression::CaseInsensitiveOption);
    return statement.match(text).hasMatch() || clause.match(text).hasMatch() || boundCondition.match(text).hasMatch();
}

// A statement call whose first argument is the literal marker.
const QRegularExpression &statementCall() {
    static const QRegularExpression call(
        QStringLiteral("(?:\\.|->)\\s*(execute|executeLater|executeScript|insertRowsLater|openRecordset|forEachRow|"
                       "scalar)\\s*\\(\\s*(?:(?:QStringLiteral|QLatin1String|QString|QString::fromUtf8|"
                       "QString::fromLatin1)\\s*\\(\\s*)?") +
        QString(LiteralMark));
    return call;
}

// ---- writes through a record set ----------------------------------------------

// The program headers a source includes by their quoted path under src/.
QStringList includedProgramHeaders(const Lexed &lexed) {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*") + QString(LiteralMark),
                                            QRegularExpression::MultilineOption);
    QStringList headers;
    int literal = 0;
    qsizetype from = 0;
    // The literals stand in order: the n-th marker of the code is the n-th literal.
    for (const QRegularExpressionMatch &m : include.globalMatch(lexed.code)) {
        literal += int(lexed.code.mid(from, m.capturedEnd() - from).count(LiteralMark));
        from = m.capturedEnd();
        headers << lexed.literals.value(literal - 1).text;
    }
    return headers;
}

// The names a source declares as record sets: variables, members,
// parameters and functions of the type Recordset, a variable that takes
// the record set openTable opens, and the parameters of a generic lambda
// (typed auto), which may be handed one.
QSet<QString> recordsetNamesDeclared(const Lexed &lexed) {
    static const QRegularExpression typed(QStringLiteral("\\bRecordset\\s*[&*]?\\s*(\\w+)\\s*[;=,(){]"));
    static const QRegularExpression opened(QStringLiteral("\\bauto\\s*&?\\s*(\\w+)\\s*=[^;]*\\bopenTable\\s*\\("));
    static const QRegularExpression lambdaParameters(QStringLiteral("\\]\\s*\\(([^()]*)\\)"));
    static const QRegularExpression autoParameter(QStringLiteral("\\bauto\\s*(?:&&|&|\\*)?\\s*(\\w+)"));
    QSet<QString> names{QStringLiteral("myrs")};
    for (const QRegularExpression *pattern : {&typed, &opened})
        for (const QRegularExpressionMatch &m : pattern->globalMatch(lexed.code)) names << m.captured(1);
    for (const QRegularExpressionMatch &lambda : lambdaParameters.globalMatch(lexed.code))
        for (const QRegularExpressionMatch &m : autoParameter.globalMatch(lambda.captured(1))) names << m.captured(1);
    return names;
}

using SourcesByPath = QHash<QString, const Lexed *>;

// The record set names a source sees: its own and those of the program
// headers it includes, at any depth.
QSet<QString> recordsetNamesSeen(const QString &path, const SourcesByPath &sources, QSet<QString> &visited) {
    QSet<QString> names;
    const Lexed *lexed = sources.value(path);
    if (!lexed || visited.contains(path)) return names;
    visited << path;
    names = recordsetNamesDeclared(*lexed);
    for (const QString &header : includedProgramHeaders(*lexed)) names += recordsetNamesSeen(header, sources, visited);
    return names;
}

// The writes through a record set of the names, each with where its call stands.
QVector<QRegularExpressionMatch> recordsetWrites(const QString &code, const QSet<QString> &names) {
    QStringList alternatives;
    for (const QString &name : names) alternatives << QRegularExpression::escape(name);
    const QRegularExpression write(QStringLiteral("\\b(%1)\\s*(?:\\(\\s*\\))?\\s*(?:\\.|->)\\s*"
                                                  "(addNew|edit|setValue|update|deleteCurrent)\\s*\\(")
                                       .arg(alternatives.join(u'|')));
    QVector<QRegularExpressionMatch> writes;
    for (const QRegularExpressionMatch &m : write.globalMatch(code)) writes << m;
    return writes;
}

// ---- what is a widget file ---------------------------------------------------

// The headers of Qt's widget module and the classes they name.
struct WidgetModule {
    QSet<QString> headers;
    QSet<QString> classes;
};

WidgetModule widgetModule() {
    WidgetModule module;
    const QDir folder(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets"));
    static const QRegularExpression className(QStringLiteral("^Q[A-Z]\\w*$"));
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (name == QLatin1String("QApplication") || name == QLatin1String("qapplication.h")) continue;
        module.headers << name;
        if (className.match(name).hasMatch()) module.classes << name;
    }
    return module;
}

struct Source {
    QString path;  // under src/
    Lexed lexed;
};

QStringList includedHeaders(const Source &source) {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*<([^>]+)>"),
                                            QRegularExpression::MultilineOption);
    QStringList headers;
    for (const QRegularExpressionMatch &m : include.globalMatch(source.lexed.code)) headers << m.captured(1);
    return headers;
}

// The classes a source defines, each with the names its base clause holds.
QHash<QString, QStringList> definedClasses(const Source &source) {
    static const QRegularExpression definition(
        QStringLiteral("\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:(?!:)\\s*([^{;]*)\\{"));
    static const QRegularExpression name(QStringLiteral("\\w+"));
    QHash<QString, QStringList> classes;
    for (const QRegularExpressionMatch &m : definition.globalMatch(source.lexed.code))
        for (const QRegularExpressionMatch &base : name.globalMatch(m.captured(2))) classes[m.captured(1)] << base.captured(0);
    return classes;
}

// The classes whose members a source defines at the start of a line.
QSet<QString> classesWithMembersDefined(const Source &source) {
    static const QRegularExpression member(QStringLiteral("^(?:[\\w<>:*&][\\w:<>,*& ]*[\\s*&])?(\\w+)::~?\\w+\\s*\\("),
                                           QRegularExpression::MultilineOption);
    QSet<QString> classes;
    for (const QRegularExpressionMatch &m : member.globalMatch(source.lexed.code)) classes << m.captured(1);
    return classes;
}

// Every class of the module and of the sources that is a widget class.
QSet<QString> widgetClasses(const WidgetModule &module, const QVector<Source> &sources) {
    QHash<QString, QStringList> bases;
    for (const Source &s : sources) {
        const QHash<QString, QStringList> defined = definedClasses(s);
        for (auto it = defined.cbegin(); it != defined.cend(); ++it) bases[it.key()] << it.value();
    }
    QSet<QString> widgets = module.classes;
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = bases.cbegin(); it != bases.cend(); ++it)
            if (!widgets.contains(it.key()) && std::any_of(it->cbegin(), it->cend(), [&](const QString &b) { return widgets.contains(b); })) {
                widgets << it.key();
                grew = true;
            }
    }
    return widgets;
}

// Why a source is a widget file; empty when it is none.
QString widgetReason(const Source &source, const WidgetModule &module, const QSet<QString> &widgets) {
    for (const QString &header : includedHeaders(source)) {
        const QString name = header.startsWith(QLatin1String("QtWidgets/")) ? header.mid(10) : header;
        if (module.headers.contains(name) || header == QLatin1String("QtWidgets")) return QStringLiteral("includes <%1>").arg(header);
    }
    for (const QString &c : definedClasses(source).keys())
        if (widgets.contains(c)) return QStringLiteral("defines the widget class %1").arg(c);
    for (const QString &c : classesWithMembersDefined(source))
        if (widgets.contains(c) && !module.classes.contains(c)) return QStringLiteral("defines members of %1").arg(c);
    return {};
}

// ---- the scan ----------------------------------------------------------------

struct Finding {
    QString path;
    int line = 0;
    QString what;
};

struct Scan {
    QMap<QString, QString> widgetFiles;  // path: why it is one
    QVector<Finding> findings;
};

Scan scan(const QMap<QString, QString> &texts, const WidgetModule &module) {
    QVector<Source> sources;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) sources.push_back({it.key(), Lex(it.value())});
    const QSet<QString> widgets = widgetClasses(module, sources);
    SourcesByPath byPath;
    for (const Source &s : sources) byPath.insert(s.path, &s.lexed);
    Scan result;
    for (const Source &s : sources) {
        const QString reason = widgetReason(s, module, widgets);
        if (reason.isEmpty()) continue;
        result.widgetFiles.insert(s.path, reason);
        for (const Literal &l : s.lexed.literals)
            if (isSqlText(l.text)) result.findings.push_back({s.path, l.line, QStringLiteral("\"%1\"").arg(l.text.simplified())});
        for (const QRegularExpressionMatch &m : statementCall().globalMatch(s.lexed.code))
            result.findings.push_back({s.path, lineAt(s.lexed.code, m.capturedStart()),
                                       QStringLiteral("%1 with literal text").arg(m.captured(1))});
        QSet<QString> visited;
        for (const QRegularExpressionMatch &m : recordsetWrites(s.lexed.code, recordsetNamesSeen(s.path, byPath, visited)))
            result.findings.push_back({s.path, lineAt(s.lexed.code, m.capturedStart()),
                                       QStringLiteral("%1 written through %2").arg(m.captured(2), m.captured(1))});
    }
    return result;
}

std::string listed(const QVector<Finding> &findings) {
    QStringList lines;
    for (const Finding &f : findings) lines << QStringLiteral("%1:%2: %3").arg(f.path).arg(f.line).arg(f.what);
    return lines.join(u'\n').toStdString();
}

const WidgetModule &module() {
    static const WidgetModule read = widgetModule();
    return read;
}

TEST(NoSqlInWidgets, NoWidgetFileOfTheProgramHoldsSql) {
    ASSERT_TRUE(module().headers.contains(QStringLiteral("QComboBox"))) << "the widget module's headers are found";
    const QMap<QString, QString> sources = programSources();
    ASSERT_GT(sources.size(), 500) << "the program's sources are read";
    const Scan found = scan(sources, module());
    EXPECT_TRUE(found.findings.isEmpty()) << listed(found.findings);

    // The definitions sort the program's files as a reader would: screens
    // and the helpers that fill their controls are widget files (a screen
    // split over several files in each of them), queries and runs are not.
    for (const char *widget : {"slips/entry/Slip_frm.cpp", "slips/entry/SlipCommands.cpp", "slips/entry/Slip_frm.h",
                               "foundation/Help_frm.cpp", "foundation/options.cpp", "foundation/comboSetting.cpp",
                               "masters/products/Hin_frm.cpp", "shell/Install_frm.cpp", "stock/MultiTana_frm.cpp",
                               "prices/Tanka_frm.h"})
        EXPECT_TRUE(found.widgetFiles.contains(QString::fromLatin1(widget))) << widget;
    for (const char *logic : {"foundation/LookupModel.cpp", "foundation/MasterChoices.cpp", "shell/InstallSetup.cpp",
                              "billing/invoices/InvoiceRun.cpp", "stock/StockQueries.cpp", "prices/PriceTables.cpp"})
        EXPECT_EQ(found.widgetFiles.value(QString::fromLatin1(logic)), QString()) << logic;
}

// A statement put back into a screen of the program is found, with its
// file and line, however it is written.
TEST(NoSqlInWidgets, AStatementPutBackIntoAScreenIsFound) {
    const QString screen = QStringLiteral("masters/products/Bum_frm.cpp");
    const QString anchor = QStringLiteral("QString Bum_frm::parentName(int) const {");
    const struct {
        const char *statement;  // the second line of a member of the screen
        QStringList found;
    } cases[] = {
        {"    session_.db().forEachRow(QStringLiteral(\"SELECT * FROM Tn1 ORDER BY Code\"), {}, [](const auto &) {});",
         {"\"SELECT * FROM Tn1 ORDER BY Code\"", "forEachRow with literal text"}},
        {"    session_.db().execute(QStringLiteral(\"DELETE FROM Bum \"\n                                         \"WHERE BgrCode = ?\"), {1});",
         {"\"DELETE FROM Bum WHERE BgrCode = ?\"", "execute with literal text"}},
        {"    const QString sql = QStringLiteral(\"update Bum set Namae = ?\");", {"\"update Bum set Namae = ?\""}},
        {"    const QString order = QStringLiteral(\" ORDER BY Code\");", {"\"ORDER BY Code\""}},
        {"    (void)session_.db().scalar(QStringLiteral(\"PRAGMA user_version\"));", {"scalar with literal text"}},
        {"    selection_.where = QStringLiteral(\"BgrCode = ?\") + QStringLiteral(\" AND \");", {"\"BgrCode = ?\"", "\"AND\""}},
        {"    myrs()->edit(); myrs()->setValue(QStringLiteral(\"Namae\"), name); myrs()->update();",
         {"edit written through myrs", "setValue written through myrs", "update written through myrs"}},
    };
    QMap<QString, QString> sources = programSources();
    const QString original = sources.value(screen);
    ASSERT_TRUE(original.contains(anchor));
    const int anchorLine = int(original.left(original.indexOf(anchor)).count(u'\n')) + 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statement);
        sources[screen] = QString(original).replace(
            anchor, QStringLiteral("void Bum_frm::readAgain() {\n%1\n}\n\n").arg(QString::fromUtf8(c.statement)) + anchor);
        const Scan found = scan(sources, module());
        QStringList what;
        for (const Finding &f : found.findings) {
            EXPECT_EQ(f.path, screen);
            EXPECT_EQ(f.line, anchorLine + 1);
            what << f.what;
        }
        EXPECT_EQ(what, c.found);
    }
}

// Small files show each rule on its own: which files count, which texts
// are SQL, and what is neither.
TEST(NoSqlInWidgets, TheDefinitionsDecideFileByFile) {
    const QString combo = QStringLiteral("#include <QComboBox>\n");
    const struct {
        const char *name;
        QMap<QString, QString> files;
        QStringList found;  // "path:line"
    } cases[] = {
        {"a statement in a file with a widget header",
         {{"a/A.cpp", combo + "void f(Db &db) {\n  db.openRecordset(QStringLiteral(\"SELECT Code FROM Tan\"));\n}\n"}},
         {"a/A.cpp:3", "a/A.cpp:3"}},
        {"the same in a logic file", {{"a/Queries.cpp", "void f(Db &db) { db.execute(\"DELETE FROM Tan\"); }\n"}}, {}},
        {"a logic file that only runs the event loop",
         {{"a/Run.cpp", "#include <QApplication>\nvoid f(Db &db) { db.execute(\"DELETE FROM Tan\"); }\n"}}, {}},
        {"the widget header named by its module",
         {{"a/B.cpp", "#include <QtWidgets/QLineEdit>\nconst char *q = \"INSERT INTO Tan (Code) VALUES (?)\";\n"}},
         {"a/B.cpp:2"}},
        {"a class derived from a widget class of the program, and its members in a file of their own",
         {{"a/Base.h", combo + "class Base : public QWidget {};\n"},
          {"a/Form.h", "#include \"a/Base.h\"\nclass Form final : public Base {\n  void load();\n};\n"},
          {"a/FormLoad.cpp", "#include \"a/Form.h\"\nvoid Form::load() {\n  q = \"SELECT Namae \"\n      \"FROM Tan\";\n}\n"}},
         {"a/FormLoad.cpp:3"}},
        {"a statement quoted in comments only",
         {{"a/C.cpp", combo + "// SELECT * FROM Tan\n/* DELETE FROM Tan\n   WHERE Code = 1 */\nint x = 0;\n"}}, {}},
        {"texts that hold no statement",
         {{"a/D.cpp", combo + "auto a = \"最新の情報に更新する。\";\nauto b = \"http://example.org/Update\";\n"
                              "auto c = \"Select the customer\";\nauto d = R\"(from the menu)\";\nchar e = '\"';\n"}},
         {}},
        {"a clause in capitals, a raw literal and a statement call with literal text",
         {{"a/E.cpp", combo + "auto w = QStringLiteral(\" WHERE Code = ?\");\nauto r = R\"x(SELECT 1\nFROM Tan)x\";\n"
                              "db->scalar(u\"PRAGMA foreign_keys\");\n"}},
         {"a/E.cpp:2", "a/E.cpp:3", "a/E.cpp:5"}},
        {"a table name for an updatable record set",
         {{"a/F.cpp", combo + "rs = db.openTable(QStringLiteral(\"Mak\"), {}, {}, QStringLiteral(\"Code\"));\n"}}, {}},
        {"a WHERE clause built of conditions on bound values",
         {{"a/G.cpp", combo + "const Step steps[] = {{\"Dai\", \"DaiCode = ?\"},\n  {\"Chu\", \"ChuCode=?\"}};\n"
                              "where += QStringLiteral(\" AND \");\nauto k = \"Kana LIKE ?\";\nauto n = \"コード = 1\";\n"}},
         {"a/G.cpp:2", "a/G.cpp:3", "a/G.cpp:4", "a/G.cpp:5"}},
        {"a record set of the screen's header written in its members, and one its source opens",
         {{"a/Form.h", combo + "class Form : public QWidget {\n  db::Recordset rs_;\n  void save();\n};\n"},
          {"a/Form.cpp", "#include \"a/Form.h\"\nvoid Form::save() {\n  rs_.addNew();\n  rs_.setValue(f, 1);\n"
                         "  rs_ . update();\n  auto other = db.openTable(t);\n  other->deleteCurrent();\n}\n"}},
         {"a/Form.cpp:3", "a/Form.cpp:4", "a/Form.cpp:5", "a/Form.cpp:7"}},
        {"a record set read and walked, and widgets updated, edited and set",
         {{"a/H.h", "class H : public QWidget {\n  db::Recordset rs_;\n};\n"},
          {"a/H.cpp", combo + "#include \"a/H.h\"\nvoid H::show() {\n  box->setText(rs_.text(f));\n  rs_.moveNext();\n"
                              "  update();\n  view->edit(index);\n  bar->setValue(3);\n  rs_.requery();\n}\n"}},
         {}},
        {"a record set written inside a generic lambda, and one a generic lambda reads",
         {{"a/I.cpp", combo + "void f(Db &db) {\n  const auto write = [&](auto &rs) {\n    rs.addNew();\n    rs->update();\n"
                              "  };\n  write(db.openTable(t));\n  db.forEachRow(q, {}, [&](const auto &r) { box->setText(r.text(f)); });\n}\n"}},
         {"a/I.cpp:4", "a/I.cpp:5"}},
        {"a record set written in a logic file",
         {{"a/Records.cpp", "void write(db::Recordset &rs) {\n  rs.addNew();\n  rs.update();\n}\n"}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList found;
        for (const Finding &f : scan(c.files, module()).findings) found << QStringLiteral("%1:%2").arg(f.path).arg(f.line);
        found.sort();
        EXPECT_EQ(found, c.found);
    }
}

}  // namespace
}  // namespace zv::test
