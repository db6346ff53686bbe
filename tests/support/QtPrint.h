#pragma once
// Readable test failure output for Qt values and the system's amounts.
#include "platform/Currency.h"

#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant &v, std::ostream *os) { *os << "QVariant(" << v.toString().toStdString() << ')'; }

namespace zv {
inline void PrintTo(const Currency &c, std::ostream *os) { *os << c.toString().toStdString(); }
}  // namespace zv
