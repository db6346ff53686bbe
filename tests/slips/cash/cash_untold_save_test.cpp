// F10 on the receipt and payment screens of a server year when the server
// stores the slip but the workstation cannot learn so: the screen says the
// outcome cannot be told and keeps the slip, and what the operator
// changes on it afterwards is stored by the next F10, as the correction
// of the slip stored, never dropped and never stored twice.

#include "CashScreenFixture.h"
#include "support/ThroughCommitCutter.h"
#include "support/UntoldCommit.h"

#include <memory>

using namespace zv;
using namespace zv::cash;

namespace zv::test {
namespace {

class CashSaveAfterAnUntoldSave : public ThroughCommitCutter<CashScreenFixture> {
protected:
    void SetUp() override {
        ThroughCommitCutter::SetUp();
        if (ready()) session.db().setStatementTimeout(1500);
    }
    void TearDown() override {
        form.reset();
        ThroughCommitCutter::TearDown();
    }
};

TEST_F(CashSaveAfterAnUntoldSave, TheTextChangedAfterAnUntoldSaveIsStoredByTheNextSave) {
    for (const char *kind : {"Dny", "Dsh"}) {
        SCOPED_TRACE(kind);
        const CashKind &k = *CashKind::of(QString::fromLatin1(kind));
        open(kind);
        enter();
        enter(), enter(), enter();
        choose(k.receipts ? 1 : 3);
        choose(k.receipts ? 100 : 300);
        while (focus() != dKubun(0)) enter();
        typeLine(1, QStringLiteral("集金"), QStringLiteral("2400"));
        {
            UntoldCommit untold(*cutter, session.db());
            key(Qt::Key_F10);
            ASSERT_TRUE(untold.stopped());
        }
        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_TRUE(dialogs.alerts[0].startsWith(CannotTellWhetherStored))
            << qPrintable(dialogs.alerts[0]);
        EXPECT_EQ(dNaiyou(0)->text(), QStringLiteral("集金")) << "the slip stays on the screen";

        dialogs.alerts.clear();
        QApplication::setActiveWindow(form.get());
        clickInto(dNaiyou(0));
        selectText();
        type(QStringLiteral("集金分"));
        key(Qt::Key_F10);
        EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("この伝票は、さきほどの登録で No.1 として登録されていました。\n"
                                                             "その後に画面で変えた内容は、No.1 の修正として保存しました。")});
        dialogs.alerts.clear();
        EXPECT_EQ(count(k.slipTable), 1);
        EXPECT_EQ(count(k.slipTable, QStringLiteral("Dno=1 AND %1='集金分' AND %2=2400").arg(k.textField, k.amountField)), 1);
        EXPECT_EQ(text(ebox(0)), "2") << "cleared, the next number proposed";
    }
}

}  // namespace
}  // namespace zv::test
