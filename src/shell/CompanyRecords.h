#pragma once
// The company row of the year's master (Com) as the company screen reads
// and writes it, with the tax-rate change saved beside it (the UserOP
// rows 725, the day the rate changes, and 726, the rate after it).

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv::CompanyRecords {

struct Company {
    QString Kaisya, Tenmei, Ryaku, Tel, Fax, Yubin, Addr1, Addr2;  // names, telephone, fax, address
    QString SKai, EKai;  // the first and last day of the fiscal period, "yyyymmdd"
    long sTuki = 0;      // the first accounting month
    long Ki = 0;         // the term
    long Sime = 0;       // the closing day, 99 the month's end
    long sDate = 0;      // the payment day
    long Zeituuchi = 0, HsuType = 0, Hsu = 0;  // tax notice, rounding unit and mode
    long Hiz = 0;                              // 1 era years, 2 Western years
    std::array<Currency, 5> Kake{};  // the rates of ranks A to E, in percent
    Currency Zeiritu;                // the tax rate up to the change
    // The four bank accounts: bank, branch, account kind and number.
    std::array<QString, 4> Bank, Mise, koza;
    std::array<long, 4> shurui{};
};

// The company row; none when the master has none.
std::optional<Company> Read(db::Database &db);
// Rewrites the company row (adds it when there is none) and stores the
// day the tax rate changes and the rate after it, in one transaction. An
// empty text is kept as one blank.
void Write(db::Database &db, const Company &company, const QDate &taxChange, const Currency &rateAfter);

}  // namespace zv::CompanyRecords
