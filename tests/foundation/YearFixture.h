#pragma once
// A fiscal year's databases opened for the program, with the company values
// of a year from April 2024 to March 2025, and as a session value for the
// code under test (yearSession()): files in a temporary folder, or,
// for a fixture run on both engines (OnBothEngines), the year's schemas
// on the test server.

#include "foundation/Session.h"
#include "platform/db/Recordset.h"
#include "support/EngineYear.h"
#include "support/TestData.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace zv::test {

// The product and size the item tests store their rows under, and the
// fiscal year's months in order.
inline const QString Hin = QStringLiteral("0000000001234");
inline const QString Siz = QStringLiteral("0000000000001");
inline constexpr int FiscalMonths[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};

class YearFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (engine() == TestEngine::Server) ZV_REQUIRE_SERVER();
        year_ = Session{};
        if (!joined()) made_ = std::make_unique<EngineYear>(engine(), data, 2024);
        year_.MasterDB = joined() ? openYearAt(qEnvironmentVariable("ZORVEK_JOIN_YEAR")) : made_->open();
        year_.gNendo = 2024;
        year_.gFiscalStartMonth = 4;
        year_.gFiscalEndMonth = 3;
        year_.gFiscalStartDate = QStringLiteral("2024/04/01");
        year_.gFiscalEndDate = QStringLiteral("2025/03/31");
        year_.gCompanySime = 31;
        year_.gCalendarMode = 2;
        year_.gEigCode = 1;
    }
    void TearDown() override { closeYear(); }

    // Closes the year's connection.
    void closeYear() { year_.MasterDB.reset(); }
    // Works on `db` as the year from now on.
    void useYear(const db::DatabasePtr &db) { year_.MasterDB = db; }

    // The session of the year for the code under test: the year as open
    // now (useYear), its company values and office 1, settings at their
    // defaults. A test changes what it needs in it before passing it.
    Session &yearSession() { return year_; }

    // The engine the year is on.
    virtual TestEngine engine() const { return TestEngine::File; }
    // False when SetUp stopped short (no server to run on).
    bool ready() const { return year_.MasterDB != nullptr; }
    // Another connection to the year, as another workstation has.
    db::DatabasePtr connectAgain() const { return made_->open(); }
    // Another connection to the year on the server, through `connection`.
    db::DatabasePtr connectVia(const QString &connection) const { return made_->openVia(connection); }
    // Where the year is, for a test program started as another workstation:
    // with this in ZORVEK_JOIN_YEAR its fixtures work in this year instead
    // of making one.
    QString yearAddress() const { return made_->address(); }
    static bool joined() { return qEnvironmentVariableIsSet("ZORVEK_JOIN_YEAR"); }

    // Runs trusted SQL of the test's own rows.
    void exec(const QString &sql, const QVariantList &params = {}) { year_.db().execute(sql, params); }
    QVariant scalar(const QString &sql, const QVariantList &params = {}) { return year_.db().scalar(sql, params); }
    // The rows `sql` returns as one text: a row's values joined by "/",
    // the rows by blanks.
    QString column(const QString &sql) {
        QStringList out;
        year_.db().forEachRow(sql, {}, [&out](const db::Recordset &r) {
            QStringList cells;
            for (int i = 0; i < int(r.fieldNames().size()); ++i) cells << r.valueAt(i).toString();
            out << cells.join(u'/');
        });
        return out.join(u' ');
    }

    TestData data;

private:
    std::unique_ptr<EngineYear> made_;
    Session year_;
};

// A year fixture whose TEST_P tests run once on each engine.
template <class Fixture>
class OnBothEngines : public Fixture, public testing::WithParamInterface<TestEngine> {
protected:
    TestEngine engine() const override { return this->GetParam(); }
};

}  // namespace zv::test
