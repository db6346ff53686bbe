#pragma once
// The engine error number a call ends with (0 when it succeeds), so tests
// read like the code they check: EXPECT_EQ(errorNumberOf(...), err::Locked).

#include "platform/db/DbError.h"

#include <functional>

namespace zv::test {

inline int errorNumberOf(const std::function<void()> &fn, QString *description = nullptr) {
    try {
        fn();
    } catch (const db::DbError &e) {
        if (description) *description = e.description();
        return e.number();
    }
    return 0;
}

}  // namespace zv::test
