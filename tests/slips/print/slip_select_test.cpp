// The print-style chooser: its entries from the settings rows and the
// choice Enter and Esc return.

#include "SlipPrintFixture.h"

#include "slips/print/SlipSelect_frm.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace zv::test {
namespace {

using slipprint::SlipStyle;
using Styles = QVector<SlipStyle>;

// An entry is a number, a separator (":", "-" or a space here) and the name, and the entries keep
// the order of the text. "*" in place of the number gives -1.
TEST(SlipStyles, ListForm) {
    struct Case {
        QString contents;
        Styles styles;
    };
    const Case cases[] = {
        {"0:通常,5:大判,*:請求書", {{"通常", 0}, {"大判", 5}, {"請求書", -1}}},
        {"9-専用", {{"専用", 9}}},                       // a single entry without ","
        {"1 一,x:読めない,2 二", {{"一", 1}, {"二", 2}}},  // an unreadable value is left out
        {"3:三,", {{"三", 3}}},                          // a trailing ","
        {"", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(slipprint::ParseStyleList(c.contents), c.styles) << c.contents.toStdString();
}

// The number ends at the first "-" and the rest is the name, so "12-大判-2枚" gives 12 and "大判-2枚". A
// row without "-" or without a readable number before it is left out, and so is "-1-請求書".
TEST(SlipStyles, NameRows) {
    EXPECT_EQ(slipprint::ParseStyleNames({"3-得意先用", "12-大判-2枚", "なし", "x-読めない", "-1-請求書"}),
              (Styles{{"得意先用", 3}, {"大判-2枚", 12}}));
}

class Chooser : public SlipPrintTest {
protected:
    using Choice = SlipSelect_frm::Choice;
    void setting(int code, const QString &contents) {
        exec("INSERT OR REPLACE INTO zSysFunc (Code, Contents) VALUES (?, ?)", {code, contents});
    }
    static QStringList captions(const SlipSelect_frm &f) {
        QStringList out;
        for (int i = 0; i < f.cbox->count(); ++i) out << f.cbox->itemText(i);
        return out;
    }
    // Opens the chooser for the kind, picks entry `index`, presses `key`
    // and gives the choice returned.
    std::optional<Choice> choose(const QString &aState, int index, Qt::Key key) {
        // Each call builds a new window and reads the settings again. An index of -1 leaves
        // nothing selected. The count of answers proves that the window did open, and choice()
        // must keep what choose() returned.
        SlipSelect_frm f;
        EXPECT_TRUE(f.init(session, aState));
        InTurn answers({[&](QWidget *) {
            f.cbox->setCurrentIndex(index);
            QTest::keyClick(f.cbox, key);
        }});
        const std::optional<Choice> choice = f.choose();
        EXPECT_EQ(answers.answered(), 1);
        EXPECT_EQ(f.choice(), choice);
        return choice;
    }
};

TEST_F(Chooser, EnterAndEscOnADeliveryNoteList) {
    setting(385, "0:通常,5:大判,*:請求書");
    SlipSelect_frm f;
    ASSERT_TRUE(f.init(session, "Nou"));
    EXPECT_EQ(f.Title->text(), "納品書選択");
    EXPECT_EQ(captions(f), (QStringList{"通常", "大判", "請求書"}));
    EXPECT_EQ(f.cbox->currentIndex(), 0);

    EXPECT_EQ(choose("Nou", 1, Qt::Key_Return), (Choice{5, false}));
    // "*" is -1 in the parsed list but comes back as -9 with the flag set. Key_Enter is the
    // keypad's key and Key_Return the main one; both accept.
    EXPECT_EQ(choose("Nou", 2, Qt::Key_Enter), (Choice{-9, true}));
    EXPECT_EQ(choose("Nou", 0, Qt::Key_Escape), std::nullopt);
}

TEST_F(Chooser, EachChooserReturnsItsOwnChoice) {
    setting(385, "0:通常,*:請求書");
    setting(396, "1:振込A,2:振込B");
    SlipSelect_frm invoices;
    ASSERT_TRUE(invoices.init(session, "Nou"));
    {
        // The block ends this InTurn before choose() sets up its own for the later windows.
        InTurn first({[&](QWidget *) {
            invoices.cbox->setCurrentIndex(1);
            QTest::keyClick(invoices.cbox, Qt::Key_Return);
        }});
        ASSERT_EQ(invoices.choose(), (Choice{-9, true}));
    }
    // A later choice elsewhere leaves the first window's answer as it was.
    EXPECT_EQ(choose("Fur", 1, Qt::Key_Return), (Choice{2, false}));
    EXPECT_EQ(choose("Fur", 0, Qt::Key_Escape), std::nullopt);
    EXPECT_EQ(invoices.choice(), (Choice{-9, true}));
}

TEST_F(Chooser, ClosingTheWindowIsEsc) {
    setting(385, "0:通常");
    SlipSelect_frm f;
    ASSERT_TRUE(f.init(session, "Nou"));
    InTurn answers({[](QWidget *w) { w->close(); }});
    EXPECT_EQ(f.choose(), std::nullopt);
    EXPECT_EQ(answers.answered(), 1);
}

TEST_F(Chooser, NameRowsOfEachKind) {
    struct Case {
        QString state;
        int row;
        int firstName;
        QString title;
    };
    const Case cases[] = {{"Nou", 385, 1101, "納品書選択"}, {"Sei", 395, 1201, "請求書選択"}, {"Fur", 396, 1301, "振込依頼書選択"}};
    for (const Case &c : cases) {
        setting(c.row, "#");
        // The "#" above sends the chooser to the name rows. The second name is stored first, so
        // the order expected below follows the codes, not the order of storing.
        setting(c.firstName + 1, "12-二番目");
        setting(c.firstName, "3-一番目");
        // For "Nou" this is row 1101 + 99 = 1200, which must stay out. Rows of earlier cases
        // remain in the table, so it also lies just below the "Sei" names from 1201.
        setting(c.firstName + 99, "40-範囲の外");  // the next kind's first row
        SlipSelect_frm f;
        ASSERT_TRUE(f.init(session, c.state));
        EXPECT_EQ(f.Title->text(), c.title);
        EXPECT_EQ(captions(f), (QStringList{"一番目", "二番目"})) << c.state.toStdString();
        EXPECT_EQ(choose(c.state, 1, Qt::Key_Return), (Choice{12, false})) << c.state.toStdString();
    }
}

TEST_F(Chooser, AnEmptyListGivesZero) {
    // No name rows are stored, so the list is empty; Return still counts as a choice, 0, and not
    // as Esc.
    setting(395, "#");
    EXPECT_EQ(choose("Sei", -1, Qt::Key_Return), (Choice{0, false}));
}

TEST_F(Chooser, WithoutTheRowThereIsNoChooser) {
    // init() returns false both for a known kind whose row is lacking and for a kind it does not
    // know.
    SlipSelect_frm f;
    EXPECT_FALSE(f.init(session, "Nou"));
    EXPECT_FALSE(f.init(session, "Xyz"));
}

TEST_F(Chooser, SettingsFromTheSettingsDatabase) {
    // Row 396 stands in both databases with different names, so the captions show which one was
    // read; the flag at -1 picks the settings database.
    setting(396, "1:振込A");
    session.SettingsDB = db::Database::open(data.makeDatabase("MOKREL.MDB", db::DbKind::Settings));
    session.SettingsDB->execute("INSERT INTO zSysFunc (Code, Contents) VALUES (396, '2:振込B,3:振込C')");
    session.gSettingsFromSettingsDB = -1;
    SlipSelect_frm f;
    ASSERT_TRUE(f.init(session, "Fur"));
    EXPECT_EQ(captions(f), (QStringList{"振込B", "振込C"}));
    // The flag goes off before the database is let go, so the session is not left reading settings
    // it no longer has.
    session.gSettingsFromSettingsDB = 0;
    session.SettingsDB.reset();
}

}  // namespace
}  // namespace zv::test
