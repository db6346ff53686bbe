#pragma once
// The names the printer choice shows for the Windows paper numbers.

#include <QString>

namespace zv::print {

// The name of paper number 1 to 118 ("A4、210 x 297 mm" for 9); "" for 0
// and for 119 to 255; "ユーザ定義" for 256 and above (sizes of the user's own).
QString paperName(int paper);

}  // namespace zv::print
