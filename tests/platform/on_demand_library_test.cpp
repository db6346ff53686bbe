/*
 * Checks run-time loading of a shared library from a list of candidate names, using the C math
 * library's cos as the known function. A lookup yields either an address that can be called or
 * null, with the reason then read from error().
 */
#include "platform/OnDemandLibrary.h"

#include <gtest/gtest.h>

using zv::OnDemandLibrary;

namespace {
using Cosine = double (*)(double);
}  // namespace

TEST(OnDemandLibrary, LoadsTheFirstCandidateThatLoadsAndHandsOutItsFunctions) {
    const struct {
        const char *what;
        QStringList candidates;
    } cases[] = {
        {"a file name the loader looks up", {QStringLiteral("libm.so.6")}},
        {"a missing library before it", {QStringLiteral("/nonexistent/libnothing.so"), QStringLiteral("libm.so.6")}},
    };
    for (const auto &c : cases) {
        OnDemandLibrary library(c.candidates);
        // The address carries no type, so the cast must match the C signature of cos; the call
        // below shows that the right function was found.
        const auto cosine = reinterpret_cast<Cosine>(library.function("cos"));
        ASSERT_NE(cosine, nullptr) << c.what << ": " << library.error().toStdString();
        EXPECT_DOUBLE_EQ(cosine(0.0), 1.0) << c.what;
        EXPECT_EQ(reinterpret_cast<Cosine>(library.function("cos")), cosine) << c.what;
    }
}

TEST(OnDemandLibrary, AMissingLibraryOrFunctionIsNoAddressButAReason) {
    OnDemandLibrary missing({QStringLiteral("/nonexistent/libnothing.so"), QStringLiteral("libnothing-either.so.9")});
    EXPECT_EQ(missing.function("cos"), nullptr);
    // This text does not occur in the second candidate's name, so the two checks together require
    // the reason to mention both files.
    EXPECT_TRUE(missing.error().contains(QStringLiteral("libnothing.so"))) << missing.error().toStdString();
    EXPECT_TRUE(missing.error().contains(QStringLiteral("libnothing-either.so.9"))) << missing.error().toStdString();

    OnDemandLibrary math({QStringLiteral("libm.so.6")});
    EXPECT_EQ(math.function("no_such_function_here"), nullptr);
    // The reason is read before the next lookup, so the check does not depend on what a success
    // does to it.
    EXPECT_TRUE(math.error().contains(QStringLiteral("no_such_function_here"))) << math.error().toStdString();
    EXPECT_NE(math.function("cos"), nullptr) << "a missing function leaves the library usable";
}
