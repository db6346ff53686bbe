#pragma once
// What every markup invoice prints around its detail lines, as layout
// lines of the print job: the addressee with its name and contact lines,
// the code line, the page number, the invoice number, the issue date, the
// closing caption, "[内  訳]" on a delivery place's sheet, the issuer
// block, the eight amounts and the remark. A layout gives the places;
// those of the standard invoice (layout 0) are the defaults.

#include "billing/invoices/InvoiceAmounts.h"

#include <QDate>
#include <QPoint>
#include <QString>
#include <array>
#include <optional>

namespace zv::invoices {

struct FramePlaces {
    QPoint zip{720, 720}, addr1{720, 960}, addr2{720, 1440}, name{720, 1920}, contact{720, 2160};
    QPoint code{1440, 2640}, remark{2160, 12000}, page{12960, 720}, number{13200, 240};
    int issueY = 480;
    std::array<int, 3> issueX{11640, 12420, 13020};
    int closingY = 2860, closingEraX = 5640, closingWesternX = 6000, closingMonthX = 7100, closingDayX = 7920;
    QPoint breakdown{6480, 1440};
    int amountsY = 4080;
    std::array<int, 8> amountsX{400, 2080, 3760, 5600, 7240, 9040, 10720, 12400};
};

struct FrameValues {
    long torCode = 0;
    long nouCode = 0;
    long number = 0;
    QDate issueDate;
    int month = 0;       // the invoice month, 1 to 12
    int closingDay = 0;
    std::optional<InvoiceAmounts> amounts;  // none: no amounts row
};

// The year of the invoice month in the working fiscal year (months before
// the fiscal year's first month belong to the next calendar year).
int ClosingYear(int month);
// "令和  7" / "平成 31" (era mode, by the era of the month's closing
// date) or "2025"; month as digits; "末" for day 31, else the day in two.
QString ClosingYearText(int month, int closingDay);
QString ClosingDayText(int closingDay);

void AddFrame(const FrameValues &values, const FramePlaces &places = {});

}  // namespace zv::invoices
