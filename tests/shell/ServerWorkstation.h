#pragma once
// A workstation of a shop working on the test server: its folder holds
// only "NENDO", its settings database row 384 with the server's
// connection string, and the year is opened by the program's own opening
// procedure. The year (and the next, when a test makes it) is a pair of
// schemas named as the program names a year, among the years the year
// switch offers, its company period April to March; a process holds the server's lock of its year while it
// uses it, so two test programs never share one. Both go at the end. A
// worker started by a test (support/Workers.h, with the year in
// ZORVEK_WORKSTATION_YEAR) joins that test's year instead. The menu is the program's, every dialog
// answered by FakeDialogs; the end of the program is counted.

#include "foundation/Session.h"
#include "foundation/dbAccess.h"
#include "platform/db/Recordset.h"
#include "platform/db/ServerYear.h"
#include "shell/Dispatcher.h"
#include "shell/ExitActions.h"
#include "shell/MenuSession.h"
#include "shell/MenuWorkForms.h"
#include "shell/main_menu.h"
#include "support/CurrentFolder.h"
#include "support/EngineYear.h"
#include "support/FakeDialogs.h"
#include "support/KeyTyping.h"
#include "support/TestData.h"
#include "support/TestServices.h"
#include "support/Workers.h"

#include <QApplication>
#include <QComboBox>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace zv::test {

// The year of this process and the one after it, from 1995 to 2028.
inline long workstationYear() { return 1995 + 2 * long(QCoreApplication::applicationPid() % 17); }

// Makes (anew) or drops the year's pair of schemas on the test server.
inline void dropServerYear(long year) {
    const db::ServerSchemas s = db::serverSchemas(year);
    db::Database::connect(testServer())
        ->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1, %2 CASCADE").arg(db::quoteIdent(s.master), db::quoteIdent(s.slip)));
}
inline void makeServerYear(long year) {
    dropServerYear(year);
    auto server = db::Database::connect(testServer());
    db::createServerYear(*server, db::serverSchemas(year), schemaDir());
}
// A connection of its own to the year, as another workstation has it.
inline db::DatabasePtr openServerYear(long year) {
    auto db = db::Database::connect(testServer());
    db::useServerYear(*db, db::serverSchemas(year));
    return db;
}

class ServerWorkstation : public ::testing::Test, protected KeyTyping {
protected:
    void SetUp() override {
        ZV_REQUIRE_SERVER();
        year = joined() ? qEnvironmentVariable("ZORVEK_WORKSTATION_YEAR").toLong() : workstationYear();
        if (!joined()) {
            yearLock = db::Database::connect(testServer());
            yearLock->scalar(QStringLiteral("SELECT pg_advisory_lock(?)"), {qlonglong(year)});
            makeServerYear(year);
        }
        data.makeDatabase(QStringLiteral("config/MOKREL.MDB"), db::DbKind::Settings);
        db::Database::open(data.file(QStringLiteral("config/MOKREL.MDB")))
            ->execute(QStringLiteral("INSERT INTO zSysFunc (Code, Contents) VALUES (384, ?)"), {testServer()});
        settingsFolder.emplace(Services{.settingsFolder = data.file(QStringLiteral("config"))});
        data.writeFile(QStringLiteral("NENDO"), QByteArray::number(qlonglong(year)) + "\r\n");
        Session opened;
        // What start-up reads from row 384 of this workstation.
        opened.gSqlServerMode = -1;
        dbAccess::OpenMasterDB(opened);
        opened.gLatestNendo = opened.gNendo;
        opened.gCounterNendo = 0;
        opened.gEigCode = 1;
        opened.gFiscalStartMonth = 4;
        opened.gFiscalEndMonth = 3;
        opened.gFiscalStartDate = QStringLiteral("%1/04/01").arg(year);
        opened.gFiscalEndDate = QStringLiteral("%1/03/31").arg(year + 1);
        opened.gCalendarMode = 2;
        menu = std::make_unique<main_menu>(program);
        session().session() = opened;
        if (!joined()) {
            exec("INSERT INTO Eig (Code, Namae, DurNo, DnyNo, SeikyuNo) VALUES (1, '本店', 1, 1, 100)");
            exec("UPDATE Com SET SKai = ?, EKai = ?", {QString::number(year) + "0401", QString::number(year + 1) + "0331"});
        }
    }
    void TearDown() override {
        if (menu) {
            for (QWidget *w : session().workForms().openForms()) delete w;
            running() = Session{};
        }
        menu.reset();
        settingsFolder.reset();
        if (yearLock) {
            dropServerYear(year);
            dropServerYear(year + 1);
        }
        yearLock.reset();
    }

    MenuSession &session() const { return menu->Session(); }
    // The menu's session: the year and office the screens open with.
    Session &running() const { return session().session(); }
    // Opens a title as the operator does; the screen it opened, if of that class.
    template <typename Form>
    Form *open(const QString &title) {
        session().dispatcher().DispatchMenu(title);
        for (QWidget *w : session().workForms().openForms())
            if (auto *f = dynamic_cast<Form *>(w)) return f;
        return nullptr;
    }
    void exec(const QString &sql, const QVariantList &params = {}) { running().db().execute(sql, params); }
    // Read on a connection of its own: what another workstation sees.
    QVariant seen(const QString &sql, const QVariantList &params = {}) {
        return openServerYear(year)->scalar(sql, params);
    }

    // Two more workstations on this year at once, each running `worker`
    // (support/Workers.h); both end well.
    void runTwoWorkstations(const QString &worker) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZORVEK_WORKSTATION_YEAR"), QString::number(year));
        workers::runTwo(worker, env, 120000);
    }
    // The rest of a receipt on the receipt screen, after Enter on its
    // number: on the proposed date, class 1, customer 100 on its own
    // account, invoice 7, 集金 in cash of `amount` yen, up to F10, which stores it.
    void typeCashReceipt(qint64 amount) {
        enter(), enter(), enter();  // the proposed date
        choose(1);                  // class
        choose(100);                // customer
        enter();                    // the customer's own account
        enter();                    // staff
        enter(QStringLiteral("7"));  // invoice number
        if (auto *kind = qobject_cast<QComboBox *>(focus())) kind->setCurrentIndex(0);  // 現金
        enter();
        enter(QStringLiteral("集金"));
        enter(QString::number(amount));
    }

    // A worker's: the year is that of the test that started it.
    static bool joined() { return qEnvironmentVariableIsSet("ZORVEK_WORKSTATION_YEAR"); }

    TestData data;
    CurrentFolder here{data.root()};
    FakeDialogs dialogs;
    long year = 0;
    db::DatabasePtr yearLock;  // holds the server's lock of the year
    Session program;  // the session the menu works on, as start-up makes it
    std::unique_ptr<main_menu> menu;
    std::optional<TestServices> settingsFolder;  // the workstation's
    int ended = 0;
    const TestServices ending{{.programEnd = [this] { ++ended; }}};
};

}  // namespace zv::test
