/*
 * Gathers one partner's slip lines over several fiscal years in two steps. findHistoryYears
 * settles which earlier years there are and where their files lie, and historyAcrossYears takes
 * that result, queries the working year first and then goes through the earlier ones. Years that
 * fail are collected as text, which unreadableYearsMessage joins into one message.
 */
#include "analysis/YearHistory.h"

#include "foundation/PathFiles.h"
#include "platform/db/Database.h"
#include "platform/db/OtherYearSlips.h"
#include "shell/Nendo_frm.h"

#include <algorithm>

namespace zv::analysis {

HistoryYears findHistoryYears(db::Database &working, const QString &programFolder, long workingYear) {
    HistoryYears found;
    found.workingYear = workingYear;
    const QList<long> years = db::yearsWithSlips(working, [&]() -> QList<long> {
        for (const QString &name : {QStringLiteral("NENDO"), QStringLiteral("PATHSLIP")})
            if (PathFiles::findNoCase(programFolder, name).isEmpty()) {
                found.missing = QStringLiteral("年度フォルダの設定ファイル %1 がありません。").arg(name);
                return {};
            }
        found.slipBase = PathFiles::readBaseFolder(programFolder, QStringLiteral("PATHSLIP"));
        return NendoSwitch::yearsWithSlipDatabase(found.slipBase, int(workingYear));
    });
    // With a working year of 2024, the years 1994, 2022, 2023 and 2024 leave 2022 and 2023, and
    // the reversal makes that 2023, 2022. The reversal gives newest first only for years that
    // arrive in ascending order.
    for (long year : years)
        if (year >= FirstHistoryYear && year < workingYear) found.earlier << year;
    std::reverse(found.earlier.begin(), found.earlier.end());
    return found;
}

YearsHistory historyAcrossYears(db::Database &working, const HistoryYears &years, const PartnerQuery &query) {
    YearsHistory result;
    result.lines = partnerHistory(working, query, PartnerOrder::ByDate);
    for (long year : years.earlier) {
        const auto slipFile = [&] {
            return PathFiles::resolveNoCase(years.slipBase, QString::number(year) + QStringLiteral("/SLIP.MDB"));
        };
        // The try stands inside the loop so that a DbError costs one year and the loop goes on.
        // The working year is queried outside it, so its error reaches the caller.
        try {
            db::readYearSlips(working, year, slipFile, [&](db::Database &slips, const QString &tables) {
                result.lines += partnerHistory(slips, query, PartnerOrder::ByDate, tables);
            });
        } catch (const db::DbError &e) {
            result.unreadable << QStringLiteral("%1年度（%2）").arg(year).arg(e.description());
        }
    }
    return result;
}

QString unreadableYearsMessage(const QStringList &unreadable) {
    if (unreadable.isEmpty()) return QString();
    return QStringLiteral("次の年度は読めなかったため、一覧にありません。\n") + unreadable.join(QLatin1Char('\n'));
}

}  // namespace zv::analysis
