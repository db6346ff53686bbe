#pragma once
// A set product's sales amount spread over its components in proportion
// to their weights (first list price times quantity per set). Every
// share is a whole yen amount of the same sign as the amount; what the
// whole yen shares leave over goes to the component of the largest
// weight (the first of them in the list), so the shares always add up to
// the amount and a negated line takes back exactly what it gave. When
// no component has a weight, all count alike.

#include "platform/Currency.h"

#include <QVector>

namespace zv::ledgers {

QVector<Currency> SpreadSetAmount(const Currency &amount, const QVector<Currency> &weights);

}  // namespace zv::ledgers
