#pragma once
// "The reading begins with the typed text" as SQL an index on the reading
// serves: prefix <= column < the first text after every text beginning
// with the prefix (its last character one higher). Readings compare as
// stored (binary order), so the range holds exactly the readings that
// begin with the prefix, whatever characters it holds.

#include <QString>
#include <QVariantList>

namespace zv {

// The condition on `column` (SQL text of a column name, never typed text)
// for a non-empty `prefix`; its values are appended to `params`.
QString readingPrefixCondition(const QString &column, const QString &prefix, QVariantList &params);

}  // namespace zv
