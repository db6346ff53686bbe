// The map of every print in docs/architecture.md: each name it gives is
// declared in the file after it, each template is one the generator makes,
// and every print the code lists itself (the templates, the invoice forms,
// the markup delivery notes, the ledgers and balance lists of the menu)
// has its row.
#include "billing/invoices/InvoiceForms.h"
#include "foundation/Session.h"
#include "ledgers/lists/BalanceOutputs.h"
#include "ledgers/lists/LedgerPrint.h"
#include "shell/DispatchTable.h"
#include "slips/print/Slip_prn.h"
#include "support/BuildPaths.h"
#include "support/MapDocument.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

namespace {

QList<QStringList> printRows() {
    return test::tableRows(test::mapTable(test::architectureDocument(), QStringLiteral("prints")));
}

// Every title the map gives: a row's first cell may give several, ", " apart.
QStringList documentedTitles() {
    QStringList titles;
    for (const QStringList &row : printRows()) titles << row.value(0).split(QStringLiteral(", "));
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

// The prints the code lists itself, by the titles the printer choice shows.
QStringList listedPrints() {
    QStringList titles;
    for (int form = int(invoices::InvoiceForm::Layout0); form <= int(invoices::InvoiceForm::VariantDetail); ++form)
        titles << invoices::InvoiceForms::Name(invoices::InvoiceForm(form));
    for (int layout = 0; layout <= 16; ++layout)
        if (Slip_prn::PaperOf(layout)) titles << QStringLiteral("納品書 %1").arg(layout);
    for (const QString &title : dispatchTitles()) {
        const std::optional<MenuRoute> route = routeForTitle(title, Settings{});
        if (route->form == QLatin1String("Daichou_frm")) titles << lists::LedgerPrint::Title(route->kind);
        if (route->form == QLatin1String("Zandaka_frm")) titles << lists::BalanceOutputs::Title(route->kind);
    }
    titles.removeDuplicates();
    return titles;
}

TEST(PrintMap, EveryNameStandsInTheFileAfterIt) {
    const QList<QStringList> rows = printRows();
    ASSERT_FALSE(rows.isEmpty()) << "docs/architecture.md has no table between <!-- prints:begin --> and its end";
    for (const QStringList &row : rows) {
        SCOPED_TRACE(row.value(0).toStdString());
        ASSERT_EQ(row.size(), 3);
        EXPECT_FALSE(test::quotedFiles(row[1]).isEmpty()) << "no file draws it";
        const QStringList faults = test::unfoundNames(row[1]);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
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
    const QStringList listed = listedPrints();
    ASSERT_GT(listed.size(), 20);
    QStringList missing;
    for (const QString &title : listed)
        if (!documented.contains(title)) missing << title;
    EXPECT_TRUE(missing.isEmpty()) << "prints without a row: " << missing.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
