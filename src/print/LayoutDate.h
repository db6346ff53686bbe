#pragma once
// The date a layout prints with its DATE tag. In era mode the year is
// the era year of the date: 平成 up to 30 April 2019, 令和 from 1 May 2019.

#include <QDate>
#include <QString>

namespace zv::print {

// style 1: "令和7年3月5日 水曜" (era mode) or "2025年3月5日 水曜";
// style 2: "7.3.5" or "2025.3.5"; style 3: "3.5"; any other style "".
// calendarMode 1 is era years, anything else Western years.
QString layoutDate(int style, const QDate &date, int calendarMode);

}  // namespace zv::print
