#pragma once
// A month code as the month boxes name it: "6月度". The code 13 holds
// what is dated after the fiscal year's last closing day (the carry-over
// rows), and says so: "13月度（期末締日後）".

#include <QString>

namespace zv::lists {

QString MonthCodeText(int month);
// What the code holds beyond its number: "（期末締日後）" for 13, else empty.
QString MonthCodeNote(int month);

}  // namespace zv::lists
