#pragma once
// The product and size code the save, delete and code tests store.

#include <QString>

inline const QString P = QStringLiteral("0000000000123");
inline const QString S = QStringLiteral("0000000000001");
