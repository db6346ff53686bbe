// Two workstations on one year (two connections, on a year of files and
// on the server), the slip screen of each kind driven from the keyboard:
// a number the screen proposed and another workstation took meanwhile is
// never opened as if asked for, and a correction of a slip the other
// workstation changed since the screen read it is refused, naming it.
#include "SlipKeyboardFixture.h"
#include "slips/entry/SlipLoader.h"
#include "slips/entry/SlipNumberBox.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/WorkOnADeletedSlip.h"
#include "slips/entry/SlipStamp.h"
#include "support/ScreenControls.h"

using namespace zv;

namespace zv::test {
namespace {

const char *const SlipKindCodes[] = {"Dur", "Dsr", "Mit", "Dcr", "Dhr"};

class SlipTwoWorkstations : public OnBothEngines<SlipKeyboardFixture> {
protected:
    void SetUp() override {
        OnBothEngines<SlipKeyboardFixture>::SetUp();
        if (!ready()) return;
        // The rate the lines' stored taxes were worked out at.
        session.gTaxRateBefore = session.gTaxRateAfter = Currency(10);
        other = session;
        other.MasterDB = connectAgain();
    }
    // A slip of the kind with two lines, for customer 10 at its place 1
    // or for supplier 20.
    slips::SlipDraft slipOf(const char *kind, long number) {
        slips::SlipDraft d = draft(QString::fromLatin1(kind), number, {"1", "2"});
        if (d.kind->customerSide()) d.nouCode = 1;
        return d;
    }
    // The other workstation corrects stored slip `number`: it reads it
    // and stores its first line with quantity 7.
    void otherCorrects(const char *kind, long number) {
        slips::SlipLines lines(15);
        slips::SlipDraft d;
        const slips::LoadResult loaded = slips::LoadSlip(other.db(), *slips::SlipKind::of(QString::fromLatin1(kind)), number,
                                                         1, d, lines, {});
        ASSERT_EQ(loaded.outcome, slips::LoadResult::Loaded);
        lines[0].Suu = Currency(7);
        lines[0].Gaku = lines[0].UGaku = Currency(700);
        lines[0].ZeiGaku = Currency(70);
        d.getudo = QStringLiteral("6");
        const slips::RegisterResult r = slips::RegisterSlip(other, d);
        ASSERT_TRUE(r.saved) << r.message.toStdString();
    }
    // Slip No.1 stored and called up on its screen; none when the screen
    // did not show it.
    slips::Slip_frm *calledUp(const char *kind) {
        if (!store(slipOf(kind, 1)).saved) return nullptr;
        slips::Slip_frm &screen = open(kind);
        selectText();
        enter(QStringLiteral("1"));
        return screen.slip().mode == slips::SlipMode::Edit ? &screen : nullptr;
    }
    // The slip called up, then corrected by the other workstation.
    slips::Slip_frm *shownThenChangedElsewhere(const char *kind) {
        slips::Slip_frm *screen = calledUp(kind);
        if (screen) otherCorrects(kind, 1);
        return screen;
    }
    // The slip called up, then deleted by the other workstation (F2 on its
    // screen); none when it was not deleted.
    slips::Slip_frm *shownThenDeletedElsewhere(const char *kind) {
        slips::Slip_frm *screen = calledUp(kind);
        if (!screen) return nullptr;
        const slips::SlipKind &k = *slips::SlipKind::of(QString::fromLatin1(kind));
        return slips::DeleteStoredSlip(other, k, 1, 1, slips::StoredSlipStamp(other.db(), k.tables(), 1, 1)).committed
                   ? screen
                   : nullptr;
    }
    // Every row of the kind's tables, to see that nothing was written.
    QStringList rowsOf(const char *kind) {
        QStringList all;
        for (const QString &table : slips::SlipKind::of(QString::fromLatin1(kind))->tables())
            session.db().forEachRow(QStringLiteral("SELECT * FROM %1 ORDER BY Dno, EigCode").arg(table), {},
                                    [&](const db::Recordset &r) {
                                        QStringList values{table};
                                        for (int i = 0; i < r.fieldNames().size(); ++i) values << r.valueAt(i).toString();
                                        all << values.join('|');
                                    });
        all.sort();
        return all;
    }
    Currency firstLineQuantity(const char *kind, long number) {
        const QString lines = slips::SlipKind::of(QString::fromLatin1(kind))->lineTable;
        return Currency::fromVariant(scalar(QStringLiteral("SELECT Suu FROM %1 WHERE Dno=? AND EigCode=1 AND Eda=1").arg(lines),
                                            {qlonglong(number)}));
    }

    Session other;  // the other workstation's session, on a connection of its own
};
ZV_ON_BOTH_ENGINES(SlipTwoWorkstations);

TEST_P(SlipTwoWorkstations, EnterOnAProposedNumberTakenMeanwhileStartsTheNextFreeOneAndSaysSo) {
    for (const char *kind : SlipKindCodes) {
        SCOPED_TRACE(kind);
        slips::Slip_frm &screen = open(kind);
        ASSERT_EQ(focus(), zv::test::control<TextBox>(screen, QStringLiteral("ebox0")));
        ASSERT_EQ(zv::test::control<TextBox>(screen, QStringLiteral("ebox0"))->text().trimmed(), "1");
        ASSERT_TRUE(slips::RegisterSlip(other, slipOf(kind, 1)).saved);

        enter();  // the proposed number, not typed
        EXPECT_EQ(dialogs.alerts, QStringList{slips::ProposalTakenMessage(1, 2)});
        dialogs.alerts.clear();
        EXPECT_EQ(screen.slip().mode, slips::SlipMode::New);
        EXPECT_EQ(zv::test::control<TextBox>(screen, QStringLiteral("ebox0"))->text().trimmed(), "2");
        EXPECT_EQ(zv::test::control<QLabel>(screen, QStringLiteral("mode"))->text(), "新規");
        EXPECT_FALSE(screen.lines().firstSlotHasLine()) << "the other workstation's slip is not shown";
        EXPECT_NE(focus(), zv::test::control<TextBox>(screen, QStringLiteral("ebox0")));
    }
}

// What the operator types after Enter on the taken proposal is a new slip:
// the other workstation's slip stays as it stored it.
TEST_P(SlipTwoWorkstations, ASalesSlipTypedAfterATakenProposalIsStoredUnderTheNextNumber) {
    slips::Slip_frm &screen = open("Dur");
    ASSERT_TRUE(slips::RegisterSlip(other, slipOf("Dur", 1)).saved);
    headerToFirstLine(screen);
    dialogs.alerts.clear();
    penUpToQuantity();
    enter(QStringLiteral("3"));
    key(Qt::Key_F10);
    EXPECT_EQ(dialogs.alerts, QStringList{});
    EXPECT_EQ(count("Dud", "Dno=1"), 2);
    EXPECT_EQ(firstLineQuantity("Dur", 1), Currency(1));
    EXPECT_EQ(count("Dud", "Dno=2"), 1);
    EXPECT_EQ(firstLineQuantity("Dur", 2), Currency(3));
}

TEST_P(SlipTwoWorkstations, ATypedNumberOpensTheStoredSlip) {
    for (const char *kind : SlipKindCodes) {
        SCOPED_TRACE(kind);
        slips::Slip_frm &screen = open(kind);
        ASSERT_TRUE(slips::RegisterSlip(other, slipOf(kind, 1)).saved);
        selectText();
        enter(QStringLiteral("1"));
        EXPECT_EQ(dialogs.alerts, QStringList{});
        EXPECT_EQ(screen.slip().mode, slips::SlipMode::Edit);
        EXPECT_EQ(zv::test::control<QLabel>(screen, QStringLiteral("mode"))->text(), "参照");
        EXPECT_TRUE(screen.lines()[1].hasLine());
        dialogs.alerts.clear();
    }
}

TEST_P(SlipTwoWorkstations, ACorrectionOfASlipChangedElsewhereSinceItWasReadIsRefusedNamingIt) {
    for (const char *kind : SlipKindCodes) {
        SCOPED_TRACE(kind);
        slips::Slip_frm *shown = shownThenChangedElsewhere(kind);
        ASSERT_NE(shown, nullptr);
        slips::Slip_frm &screen = *shown;

        key(Qt::Key_F10);
        const QString name = slips::SlipNameOf(slips::SlipKind::of(QString::fromLatin1(kind))->title);
        EXPECT_EQ(dialogs.alerts, QStringList{slips::ChangedElsewhereMessage(name, 1)});
        EXPECT_TRUE(dialogs.alerts.value(0).startsWith(name + " No.1 ")) << dialogs.alerts.value(0).toStdString();
        dialogs.alerts.clear();
        EXPECT_EQ(firstLineQuantity(kind, 1), Currency(7)) << "the other workstation's correction stands";
        EXPECT_EQ(screen.slip().mode, slips::SlipMode::Edit) << "the slip stays on screen";
        EXPECT_EQ(screen.slip().shownDno, 1);

        // Read again, the slip is corrected over the other's version.
        zv::test::clickInto(zv::test::control<TextBox>(screen, QStringLiteral("ebox0")));
        selectText();
        enter(QStringLiteral("1"));
        key(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{});
        EXPECT_EQ(firstLineQuantity(kind, 1), Currency(7));
        exec(QStringLiteral("DELETE FROM %1").arg(slips::SlipKind::of(QString::fromLatin1(kind))->lineTable));
        exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(kind)));
    }
}

// F2 on a slip the other workstation changed since the screen read it:
// the deletion is refused naming the slip, and the other's version stands.
TEST_P(SlipTwoWorkstations, ADeletionOfASlipChangedElsewhereSinceItWasReadIsRefusedNamingIt) {
    for (const char *kind : SlipKindCodes) {
        SCOPED_TRACE(kind);
        slips::Slip_frm *shown = shownThenChangedElsewhere(kind);
        ASSERT_NE(shown, nullptr);
        slips::Slip_frm &screen = *shown;

        dialogs.choices = {true};  // この伝票を削除してもよろしいですか？
        key(Qt::Key_F2);
        const QString name = slips::SlipNameOf(slips::SlipKind::of(QString::fromLatin1(kind))->title);
        EXPECT_EQ(dialogs.alerts, QStringList{slips::ChangedElsewhereMessage(name, 1, slips::SlipWork::Deletion)});
        dialogs.alerts.clear();
        EXPECT_EQ(firstLineQuantity(kind, 1), Currency(7)) << "the other workstation's correction stands";
        EXPECT_EQ(screen.slip().mode, slips::SlipMode::Edit) << "the slip stays on screen";

        // Read again, the slip is deleted.
        zv::test::clickInto(zv::test::control<TextBox>(screen, QStringLiteral("ebox0")));
        selectText();
        enter(QStringLiteral("1"));
        dialogs.choices = {true};
        key(Qt::Key_F2);
        EXPECT_EQ(dialogs.alerts, QStringList{});
        const QString header = QString::fromLatin1(kind);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Dno = 1").arg(header)).toInt(), 0);
        exec(QStringLiteral("DELETE FROM %1").arg(slips::SlipKind::of(header)->lineTable));
        exec(QStringLiteral("DELETE FROM %1").arg(header));
    }
}


// F10 and F2 on a slip the other workstation deleted since the screen
// read it: each is refused naming the slip and saying that another
// workstation deleted it; nothing is written and the slip stays on screen.
TEST_P(SlipTwoWorkstations, ACorrectionOrDeletionOfASlipDeletedElsewhereIsRefusedSayingSo) {
    for (const WorkOnADeletedSlip &w : WorksOnADeletedSlip) {
        for (const char *kind : SlipKindCodes) {
            SCOPED_TRACE(testing::Message() << w.what << ' ' << kind);
            slips::Slip_frm *shown = shownThenDeletedElsewhere(kind);
            ASSERT_NE(shown, nullptr);
            slips::Slip_frm &screen = *shown;
            const QStringList before = rowsOf(kind);

            dialogs.choices = {true};  // この伝票を削除してもよろしいですか？
            key(w.key);
            const QString name = slips::SlipNameOf(slips::SlipKind::of(QString::fromLatin1(kind))->title);
            ASSERT_EQ(dialogs.alerts.size(), 1);
            expectToldDeletedElsewhere(dialogs.alerts[0], name, w);
            dialogs.alerts.clear();
            EXPECT_EQ(rowsOf(kind), before) << "nothing written";
            EXPECT_EQ(screen.slip().mode, slips::SlipMode::Edit) << "the slip stays on screen";
            EXPECT_EQ(screen.slip().shownDno, 1);
            EXPECT_TRUE(screen.lines()[1].hasLine());
            for (const QString &table : slips::SlipKind::of(QString::fromLatin1(kind))->tables())
                exec(QStringLiteral("DELETE FROM %1").arg(table));
        }
    }
}

}  // namespace
}  // namespace zv::test
