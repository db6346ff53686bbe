#pragma once
// An amount as a test writes it ("1234.5"); a text that is no amount
// fails the test.

#include "platform/Currency.h"

#include <QString>
#include <gtest/gtest.h>

namespace zv {

inline Currency C(const char *text) {
    Currency c;
    EXPECT_TRUE(Currency::parse(QString::fromUtf8(text), &c)) << text;
    return c;
}

}  // namespace zv
