// The map of docs/architecture.md from the menu's titles to their screens
// is the one the dispatch table makes: a title added to the menu without
// its row in the document fails here. Run with ZORVEK_UPDATE_SCREEN_MAP=1
// to write the table into the document. Every screen the dispatcher can
// open (the registry, menu or not) has its row with the file that
// declares the class the registry makes for it, and where it opens from
// other than the menu, a file or screen that opens it.
#include "shell/DispatchRegistry.h"
#include "shell/DispatchTable.h"
#include "support/MapDocument.h"
#include "support/RegisteredScreens.h"
#include "support/ScreenMap.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zv;

namespace {

TEST(ScreenMap, TheArchitectureDocumentShowsTheDispatchTable) {
    const QString path = test::architectureDocumentPath();
    const QString document = test::architectureDocument();
    ASSERT_FALSE(document.isEmpty()) << path.toStdString();
    const QString table = test::screenMapTable();
    if (qEnvironmentVariableIsSet("ZORVEK_UPDATE_SCREEN_MAP")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(test::withMapTable(document, test::ScreenMapName, table).toUtf8());
        return;
    }
    const QStringList documented = test::mapTable(document, test::ScreenMapName).split(u'\n');
    const QStringList made = table.split(u'\n');
    QStringList missing, extra;
    for (const QString &row : made)
        if (!documented.contains(row)) missing << row;
    for (const QString &row : documented)
        if (!made.contains(row)) extra << row;
    EXPECT_EQ(documented, made) << "rows the document lacks:\n"
                                << missing.join(u'\n').toStdString() << "\nrows the menu does not have:\n"
                                << extra.join(u'\n').toStdString()
                                << "\nrun this test with ZORVEK_UPDATE_SCREEN_MAP=1 to write the table";
}

TEST(ScreenMap, EveryTitleHasOneRow) {
    const QStringList rows = test::screenMapTable().split(u'\n', Qt::SkipEmptyParts).mid(2);
    const QStringList titles = dispatchTitles();
    ASSERT_EQ(rows.size(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_TRUE(rows[i].startsWith(QStringLiteral("| %1 |").arg(titles[i]))) << rows[i].toStdString();
}

// The form named in the row's first cell, "`Slip_frm`".
QString formOf(const QStringList &row) {
    const QStringList words = test::quotedWords(row.value(0));
    return words.size() == 1 ? words.front() : QString();
}

// The class a registered form's factory makes, without its namespace.
QString classOf(const QString &form) { return test::registeredClass(form); }

// Whether a file's code (its texts included) names the form as a word.
bool namesForm(const QString &file, const QString &form) {
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(form)));
    return test::codeOf(file, true).contains(word);
}

// The sources a row's last cell says open its form: the files it names,
// and the source beside the header of each screen it names.
QStringList openingFiles(const QStringList &row, const QHash<QString, QString> &headerOfForm) {
    QStringList files;
    for (const QString &named : test::quotedFiles(row.value(2))) files << test::checkoutFile(named);
    for (const QString &word : test::quotedWords(row.value(2)))
        if (headerOfForm.contains(word)) files << test::checkoutFile(headerOfForm.value(word)).chopped(2) + QStringLiteral(".cpp");
    return files;
}

TEST(ScreenMap, EveryRegisteredScreenHasItsRow) {
    const QList<QStringList> rows = test::tableRows(test::mapTable(test::architectureDocument(), QStringLiteral("screens")));
    ASSERT_FALSE(rows.isEmpty()) << "docs/architecture.md has no table between <!-- screens:begin --> and its end";
    QHash<QString, QString> headerOfForm;
    for (const QStringList &row : rows) headerOfForm.insert(formOf(row), test::quotedFiles(row.value(1)).value(0));
    QStringList documented;
    const QStringList fromMenu = test::menuForms();
    for (const QStringList &row : rows) {
        SCOPED_TRACE(row.join(QStringLiteral(" | ")).toStdString());
        ASSERT_EQ(row.size(), 3);
        const QString form = formOf(row);
        ASSERT_FALSE(form.isEmpty());
        documented << form;
        const QStringList files = test::quotedFiles(row[1]);
        ASSERT_EQ(files.size(), 1);
        const QString header = test::checkoutFile(files.front());
        EXPECT_FALSE(header.isEmpty()) << "no file " << files.front().toStdString();
        const QString made = classOf(form);
        EXPECT_FALSE(made.isEmpty()) << "no registration makes a class for " << form.toStdString();
        if (!header.isEmpty() && !made.isEmpty()) {
            EXPECT_TRUE(test::fileDeclares(header, made))
                << files.front().toStdString() << " does not declare " << made.toStdString() << ", the class the registry makes";
        }
        for (const QString &file : test::quotedFiles(row[2]))
            EXPECT_FALSE(test::checkoutFile(file).isEmpty()) << "no file " << file.toStdString();
        const QStringList opening = openingFiles(row, headerOfForm);
        if (!opening.isEmpty()) {
            EXPECT_TRUE(std::any_of(opening.begin(), opening.end(), [&](const QString &f) { return namesForm(f, form); }))
                << "none of the files or screens it is said to be opened from opens it: " << opening.join(u' ').toStdString();
        }
        EXPECT_EQ(row[2].startsWith(QStringLiteral("menu")), fromMenu.contains(form))
            << "a form a menu title opens says \"menu\" first, and only such a form";
    }
    const QStringList registered = test::registeredForms();
    QStringList missing, extra;
    for (const QString &form : registered)
        if (!documented.contains(form)) missing << form;
    for (const QString &form : documented)
        if (!registered.contains(form)) extra << form;
    EXPECT_TRUE(missing.isEmpty()) << "registered without a row: " << missing.join(u' ').toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "a row of a form not registered: " << extra.join(u' ').toStdString();
    QStringList ordered = documented;
    ordered.sort();
    EXPECT_EQ(documented, ordered) << "the rows stand in the order of the names";
}

}  // namespace
