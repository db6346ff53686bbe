/*
 * Gives a test a fiscal year of its own, as two files in a folder or two schemas on a server, and
 * opens connections that reach both halves. The constructor creates the year, open() goes by its
 * textual address, the way another process takes too, and the destructor drops the schemas.
 */
#include "support/EngineYear.h"

#include <QCoreApplication>
#include <atomic>

namespace zv::test {

QString testServer() { return qEnvironmentVariable("ZORVEK_TEST_SERVER"); }

QString serverMissing() {
    const QString server = testServer();
    if (server.isEmpty()) return QStringLiteral("no test server: ZORVEK_TEST_SERVER is not set");
    // Tried once per process, on the first call that finds a server named; later calls repeat that
    // answer without connecting again.
    static const QString answer = [&] {
        try {
            db::Database::connect(server);
            return QString();
        } catch (const db::DbError &e) {
            return QStringLiteral("test server does not answer: ") + e.description();
        }
    }();
    return answer;
}

namespace {
db::ServerSchemas uniqueSchemas(int year) {
    static std::atomic<int> counter{0};
    // The process number separates test programs running side by side, the counter the years
    // within one: process 4711's first, for 2026, gets t4711_1_2026_master and t4711_1_2026_slip.
    const QString tag = QStringLiteral("t%1_%2_%3").arg(QCoreApplication::applicationPid()).arg(++counter).arg(year);
    return {tag + QStringLiteral("_master"), tag + QStringLiteral("_slip")};
}
}  // namespace

EngineYear::EngineYear(TestEngine engine, const TestData &data, int year) : engine_(engine), data_(data), year_(year) {
    if (engine_ == TestEngine::File) {
        data_.makeYear(year);
        return;
    }
    schemas_ = uniqueSchemas(year);
    auto server = db::Database::connect(testServer());
    db::createServerYear(*server, schemas_, schemaDir());
}

EngineYear::~EngineYear() {
    if (engine_ != TestEngine::Server || schemas_.master.isEmpty()) return;
    try {
        auto server = db::Database::connect(testServer());
        server->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE")
                            .arg(db::quoteIdent(schemas_.master.toLower()), db::quoteIdent(schemas_.slip.toLower())));
    } catch (const db::DbError &e) {
        // Reported as a test failure, because an exception leaving a destructor would end the
        // program.
        ADD_FAILURE() << e.description().toStdString();
    }
}

db::DatabasePtr EngineYear::open() const { return openYearAt(address()); }

db::DatabasePtr EngineYear::openVia(const QString &connection) const {
    auto db = db::Database::connect(connection);
    db::useServerYear(*db, schemas_);
    return db;
}

QString EngineYear::address() const {
    if (engine_ == TestEngine::File) return QStringLiteral("file:") + data_.file(QString::number(year_));
    return QStringLiteral("server:") + schemas_.master + ',' + schemas_.slip;
}

db::DatabasePtr openYearAt(const QString &address) {
    // Takes all that follows the first colon, so a folder whose path has colons stays whole.
    const QString where = address.section(':', 1);
    if (address.startsWith(QLatin1String("file:"))) {
        auto db = db::Database::open(where + QStringLiteral("/MASTER.MDB"));
        db->attach(where + QStringLiteral("/SLIP.MDB"), QStringLiteral("slip"));
        return db;
    }
    auto db = db::Database::connect(testServer());
    db::useServerYear(*db, {where.section(',', 0, 0), where.section(',', 1, 1)});
    return db;
}

std::string engineName(const testing::TestParamInfo<TestEngine> &info) {
    return info.param == TestEngine::File ? "File" : "Server";
}

void EngineTest::SetUp() {
    // On a skip or failure the macro returns from SetUp, leaving year_ null; googletest then does
    // not run the test body.
    if (GetParam() == TestEngine::Server) ZV_REQUIRE_SERVER();
    year_ = std::make_unique<EngineYear>(GetParam(), data);
}

}  // namespace zv::test
