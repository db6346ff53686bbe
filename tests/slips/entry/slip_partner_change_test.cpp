// Another partner for a stored slip, on every kind the slip screen
// serves: typed into the partner box or chosen in its lookup, it is taken
// as on a new slip (its tax terms, its delivery places, its class), and
// the slip is saved again as the new partner's. A partner of another
// class is found in its class; only a code no partner carries is refused.

#include "SlipKeyboardFixture.h"
#include "foundation/Help_frm.h"
#include "masters/products/NestedModals.h"
#include "support/LookupLines.h"
#include "support/ModalAnswer.h"

using namespace zv;
using namespace zv::slips;

namespace {

class SlipPartnerChange : public test::SlipKeyboardFixture {
protected:
    void SetUp() override {
        SlipKeyboardFixture::SetUp();
        if (!ready()) return;
        exec("UPDATE Sir SET Kana='ﾌﾞﾝｸﾞ' WHERE Code=20");
        // Each side's other partner of the stored slip's class is taxed per invoice.
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Kana, Zeituuchi, HsuType, Hsu, Sime) "
             "VALUES (21, 2, '青井商事', 'ｱｵｲ', 1, 1, 1, 31)");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Zeituuchi, HsuType, Hsu, Sime) "
             "VALUES (12, 2, '卸問屋', 'ｵﾛｼ', 2, 1, 1, 31)");
    }

    // Slip 1 of the kind stored for customer 10 or supplier 20 (class 1
    // or 2), one line with tax added, and shown on the screen by its number
    // with the keys in its partner box.
    void showStoredSlip(const char *kind) {
        const RegisterResult saved = store(draft(QString::fromLatin1(kind), 1));
        ASSERT_TRUE(saved.saved) << qPrintable(saved.message);
        open(kind);
        selectText();
        enter(QStringLiteral("1"));
        ASSERT_EQ(text(shown("mode")), "参照");
        enter(), enter(), enter();
        key(Qt::Key_Down);
        ASSERT_EQ(focus(), cbox(1));
    }
    QVariant storedHeader(const SlipKind &kind, const QString &field) {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Dno=1 AND EigCode=1").arg(field, kind.slipTable));
    }
};

TEST_F(SlipPartnerChange, AnotherPartnerOfAStoredSlipIsTakenAsOnANewSlipOnEveryKindByKeysAndLookup) {
    for (const char *code : {"Mit", "Dcr", "Dur", "Dsr", "Dhr"}) {
        const SlipKind &kind = *SlipKind::of(QString::fromLatin1(code));
        const long other = kind.customerSide() ? 11 : 21;  // the first of the class by reading
        for (const bool byLookup : {false, true}) {
            SCOPED_TRACE(std::string(code) + (byLookup ? " by the lookup" : " by keys"));
            exec(QStringLiteral("DELETE FROM %1").arg(kind.slipTable));
            exec(QStringLiteral("DELETE FROM %1").arg(kind.lineTable));
            dialogs.alerts.clear();
            ASSERT_NO_FATAL_FAILURE(showStoredSlip(code));
            EXPECT_EQ(cbox(1)->count(), 2) << "the partners of the slip's class";
            if (byLookup) {
                test::NestedModals answers([](QWidget *w) {
                    auto *lookup = qobject_cast<Help_frm *>(w);
                    ASSERT_NE(lookup, nullptr);
                    QTest::keyClick(test::kanaBox(lookup), Qt::Key_Return);
                });
                key(Qt::Key_F6);
                ASSERT_EQ(answers.count(), 1);
                QApplication::setActiveWindow(form.get());
                settle();
                enter();
            } else {
                choose(other);
            }
            EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
            EXPECT_EQ(cbox(1)->currentData().toLongLong(), other);
            EXPECT_EQ(text(shown("fZeiTuuchi")), "請求書毎") << "the new partner's terms";
            if (kind.customerSide()) {
                EXPECT_EQ(cbox(3)->count(), 1) << "customer 11's own place";
                EXPECT_EQ(cbox(3)->currentIndex(), -1);
                enter();
                ASSERT_EQ(focus(), cbox(3));
                choose(1);
            }
            key(Qt::Key_F10);
            EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
            EXPECT_EQ(storedHeader(kind, kind.partnerField()).toLongLong(), other);
            EXPECT_EQ(storedHeader(kind, kind.classField()).toLongLong(), kind.customerSide() ? 1 : 2);
            if (kind.customerSide()) {
                EXPECT_EQ(storedHeader(kind, QStringLiteral("NouCode")).toLongLong(), 1);
            }
            EXPECT_EQ(Currency::fromVariant(scalar(QStringLiteral("SELECT ZeiGaku FROM %1 WHERE Dno=1").arg(kind.lineTable))),
                      Currency())
                << "taxed per invoice";
        }
    }
}

// A customer filed under another class is found there, on a stored slip
// and on a new one: its class is chosen with it. A code no customer
// carries is refused as no customer's.
TEST_F(SlipPartnerChange, ACustomerOfAnotherClassIsFoundInItsClassAndOnlyAnUnknownCodeIsRefused) {
    ASSERT_NO_FATAL_FAILURE(showStoredSlip("Dur"));
    choose(12);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(text(cbox(1)), "卸問屋");
    EXPECT_EQ(text(cbox(0)), "卸");
    EXPECT_EQ(text(shown("fZeiTuuchi")), "納品書毎");
    EXPECT_EQ(focus(), cbox(2));

    key(Qt::Key_Up);
    choose(99);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts.first().startsWith("「得意先」にコード99はありません。")) << dialogs.alerts.first().toStdString();
    EXPECT_EQ(focus(), cbox(1));
    EXPECT_EQ(text(cbox(1)), "卸問屋") << "the choice stays";

    open("Dur");
    enter();
    enter(), enter(), enter();
    choose(1);
    choose(12);
    EXPECT_EQ(text(cbox(0)), "卸");
    EXPECT_EQ(text(cbox(1)), "卸問屋");
    EXPECT_EQ(focus(), cbox(2));
}

}  // namespace
