#pragma once
// A fixture that starts the real program on a desktop of its own (a
// notebook's screen with a window manager) over a year of today's fiscal
// year, logs in and walks it by keys.

#include "display/ObservedProgram.h"
#include "display/OperatorWalk.h"
#include "display/RealDisplay.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "slips/SlipTestSession.h"
#include "slips/entry/ProductRowsFixture.h"
#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipRegister.h"
#include "support/TestData.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

namespace zv::test {

class ProgramOnTheDesktop : public ::testing::Test {
protected:
    // The year's files, its accounting period set to this fiscal year; the
    // fixture's own rows go in through the connection returned.
    db::DatabasePtr makeYearOfToday() {
        data.makeYear(year);
        db::DatabasePtr db = data.openYear(year);
        db->execute(QStringLiteral("UPDATE Com SET SKai = ?, EKai = ?"),
                    {QString::number(year) + QStringLiteral("0401"), QString::number(year + 1) + QStringLiteral("0331")});
        return db;
    }
    // makeYearOfToday with the shop every slip needs: the company 山田酒店
    // of the office 本店 (1) and the customers' class 小売 (1).
    db::DatabasePtr makeShopOfToday() {
        db::DatabasePtr db = makeYearOfToday();
        db->execute(QStringLiteral("UPDATE Com SET Kaisya='山田酒店', Tenmei='本店'"));
        db->execute(QStringLiteral("INSERT INTO Eig (Code, Namae) VALUES (1, '本店')"));
        db->execute(QStringLiteral("INSERT INTO Tbn (Code, Kana, Namae, Ryaku) VALUES (1, 'ｺｳﾘ', '小売', '小売')"));
        return db;
    }
    // The year's session for `office`, for the rows a test stores through
    // the program's own code before the program starts.
    Session sessionOf(const db::DatabasePtr &db, int office) const {
        Session s = slipTestSession(db);
        s.gNendo = s.gLatestNendo = year;
        s.gFiscalStartDate = QStringLiteral("%1/04/01").arg(year);
        s.gFiscalEndDate = QStringLiteral("%1/03/31").arg(year + 1);
        s.gEigCode = office;
        return s;
    }
    // Sales slip `number` of `office`, dated today: one pen of ProductRows
    // to customer 10 at 1,500.
    void sellAPenToday(const db::DatabasePtr &db, int office, long number) {
        Session s = sessionOf(db, office);
        slips::SlipLines lines(15);
        lines[0].HinCode = ProductRows::Pen;
        lines[0].SizCode = ProductRows::Size1;
        lines[0].HinNamae = QStringLiteral("ボールペン");
        lines[0].Suu = Currency(1);
        lines[0].UTanka = Currency(1500);
        lines[0].Gaku = Currency(1500);
        slips::SlipDraft draft;
        draft.kind = slips::SlipKind::of(QStringLiteral("Dur"));
        draft.number = number;
        draft.date = QDate::currentDate();
        draft.getudo = QString::number(QDate::currentDate().month());
        draft.classCode = 1;
        draft.partnerCode = 10;
        draft.lines = &lines;
        ASSERT_TRUE(slips::RegisterSlip(s, draft).saved);
    }
    void startProgram() {
        program = std::make_unique<ObservedProgram>(display, data.file(QStringLiteral("home")), data.root());
        ASSERT_EQ(program->start(), QString());
        walker.menu.started();
        ASSERT_NO_FATAL_FAILURE(walk(login));
    }
    void walk(const Walk &steps) { walker.walk(*program, steps); }
    void endProgram() {
        ASSERT_NO_FATAL_FAILURE(walk(programEnded));
        EXPECT_TRUE(program->endedWell()) << program->diagnostics().toStdString();
    }

    const int year = fiscalYearOfToday();
    TestData data;
    RealDisplay display{data.file(QStringLiteral("home"))};
    std::unique_ptr<ObservedProgram> program;
    Walker walker{display};
};

}  // namespace zv::test
