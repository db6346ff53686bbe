// Which lines carry tax: the rule's SQL forms take, on every notice unit,
// tax kind and settlement a stored line can bring (Null and values no
// screen writes among them), the lines the rule itself takes, and the
// sums they make are those of the rule.

#include "ledgers/engine/InvoiceTax.h"

#include "foundation/YearFixture.h"
#include "platform/db/Recordset.h"

#include <optional>

using namespace zv;
using namespace zv::ledgers;

namespace {

using TaxShareTest = test::YearFixture;

const std::optional<int> Notices[] = {std::nullopt, 0, 1, 2, 3, 4, 5};
const std::optional<int> Kinds[] = {std::nullopt, 0, 1, 2, 3, 4, 5};
const std::optional<int> Settlements[] = {std::nullopt, 0, 1, 2};
const InvoiceTaxColumns Columns{QStringLiteral("K"), QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("T")};

QVariant sqlValue(const std::optional<int> &v) { return v ? QVariant(*v) : QVariant(); }

QString key(const std::optional<int> &n, const std::optional<int> &k, const std::optional<int> &s) {
    const auto text = [](const std::optional<int> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    return text(n) + u'/' + text(k) + u'/' + text(s);
}

// The rule on a stored line: an empty value counts as 0.
TaxShare ruleOn(const std::optional<int> &n, const std::optional<int> &k, const std::optional<int> &s) {
    return TaxShareOf(TaxNoticeOf(n.value_or(0)), k.value_or(0), s.value_or(0));
}

}  // namespace

// Each line of 1,000 with a stored tax of 100 under every notice unit:
// the SQL forms give its share's sums and nothing else.
TEST_F(TaxShareTest, TheSqlFormsTakeTheLinesTheRuleTakes) {
    exec("CREATE TEMP TABLE Lines (N INTEGER, K INTEGER, S INTEGER, A NUMERIC, T NUMERIC)");
    for (const auto &n : Notices)
        for (const auto &k : Kinds)
            for (const auto &s : Settlements)
                exec("INSERT INTO Lines VALUES (?, ?, ?, 1000, 100)", {sqlValue(n), sqlValue(k), sqlValue(s)});
    // The forms for a notice unit the caller knows, for each unit and share.
    const TaxShare shares[] = {TaxShare::None, TaxShare::InvoiceRate, TaxShare::Stored};
    QStringList known;
    for (int notice = 0; notice < TaxNoticeCount; ++notice)
        for (int share = 0; share < 3; ++share)
            known << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS Known%2%3")
                         .arg(TaxShareSql(TaxNotice(notice), shares[share], Columns))
                         .arg(notice)
                         .arg(share);
    const QString sql =
        QStringLiteral("SELECT N, K, S, %1 AS Taxed, %2 AS Stored, %3 AS Untaxed, %4 AS Cash, %5 FROM Lines")
            .arg(InvoiceTaxedAmount(QStringLiteral("N"), Columns), StoredTaxOwed(QStringLiteral("N"), Columns),
                 UntaxedAmount(QStringLiteral("N"), Columns), CashSettledAmount(Columns), known.join(QStringLiteral(", ")));
    int lines = 0;
    yearSession().db().forEachRow(sql, {}, [&](const db::Recordset &r) {
        const auto read = [&r](const char *field) {
            const QVariant v = r.value(QString::fromLatin1(field));
            return v.isNull() ? std::optional<int>() : std::optional<int>(v.toInt());
        };
        const auto n = read("N"), k = read("K"), s = read("S");
        SCOPED_TRACE(key(n, k, s).toStdString());
        const TaxShare share = ruleOn(n, k, s);
        EXPECT_EQ(r.currency(QStringLiteral("Taxed")), Currency(share == TaxShare::InvoiceRate ? 1000 : 0));
        EXPECT_EQ(r.currency(QStringLiteral("Stored")), Currency(share == TaxShare::Stored ? 100 : 0));
        EXPECT_EQ(r.currency(QStringLiteral("Untaxed")), Currency(share == TaxShare::None ? 1000 : 0));
        EXPECT_EQ(r.currency(QStringLiteral("Cash")), Currency(s == 1 ? 1100 : 0));
        const int notice = int(TaxNoticeOf(n.value_or(0)));
        for (int each = 0; each < 3; ++each)
            EXPECT_EQ(r.integer(QStringLiteral("Known%1%2").arg(notice).arg(each)), shares[each] == share ? 1 : 0) << each;
        ++lines;
    });
    EXPECT_EQ(lines, int(std::size(Notices) * std::size(Kinds) * std::size(Settlements)));
}

// The rule as the slip screen leaves a line's tax, and as a cash slip is
// received at once with it (notice: 1 per invoice, 2 per delivery note,
// 3 per line, 4 exempt; kind: 1 added, 2 included, 3 non-taxable, 4 by
// hand; settlement: 0 on account, 1 cash).
TEST(TaxShare, EachNoticeUnitOwesTheTaxOfTheLinesItKeepsTaxOn) {
    const struct {
        int notice, kind, settle;
        TaxShare share;
    } cases[] = {
        {1, 1, 0, TaxShare::InvoiceRate}, {1, 1, 1, TaxShare::Stored}, {1, 2, 0, TaxShare::Stored},
        {1, 3, 0, TaxShare::None},        {1, 4, 0, TaxShare::None},   {1, 4, 1, TaxShare::Stored},
        {2, 1, 0, TaxShare::Stored},      {2, 3, 1, TaxShare::None},   {2, 4, 0, TaxShare::Stored},
        {3, 2, 1, TaxShare::Stored},      {3, 0, 0, TaxShare::None},   {4, 1, 0, TaxShare::None},
        {4, 2, 0, TaxShare::Stored},      {4, 4, 0, TaxShare::None},   {4, 1, 1, TaxShare::Stored},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.notice).arg(c.kind).arg(c.settle).toStdString());
        EXPECT_EQ(TaxShareOf(TaxNoticeOf(c.notice), c.kind, c.settle), c.share);
    }
}
