// The first-run set-up from the keyboard: the derived fiscal months, its
// three checks, the company row and first office it writes, the year
// folder and path files, and a fresh data folder started all the way to
// the menu.
#include "../foundation/BinderTestForm.h"
#include "foundation/Session.h"
#include "foundation/PathFiles.h"
#include "foundation/SlipCounters.h"
#include "shell/Install_frm.h"
#include "shell/StartUp.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ModalAnswer.h"
#include "support/TestServices.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

using namespace zv;
using namespace zv::test;

namespace {

// Drives the set-up screen by keys against a master and a slip database that SetUp makes in the
// test's own data folder. The helper fill walks the form as far as the confirmation box and stops;
// a test presses the last Enter itself, so it can change a box or look at the form first. The
// outcome is read from pFlg (0 while nothing is set up, -1 once it is), from the alerts
// FakeDialogs gathers, and from the files and rows on disk. The last test reaches the same form
// through StartUp, with ModalAnswer typing into it.
class Install : public ::testing::Test {
protected:
    void SetUp() override {
        data.makeDatabase(QStringLiteral("MASTER.MDB"), db::DbKind::Master);
        data.makeDatabase(QStringLiteral("SLIP.MDB"), db::DbKind::Slip);
        folder = std::make_unique<CurrentFolder>(data.root());
    }
    // Types the company name and the first day of the period, and moves
    // through the rest with Enter (Tab once) to the confirmation box.
    static void fill(Install_frm &form, const QString &company, const QString &first, const QString &closingDay = QStringLiteral("99")) {
        // Starts from the first item wherever the keys stand, so a test may type into other boxes
        // before calling. Boxes passed with a bare Enter keep what they hold, which is how a shop
        // name typed earlier survives.
        form.binder()->focusItem(0);
        type(company);
        for (int i = 0; i < 9; ++i) press(i == 3 ? Qt::Key_Tab : Qt::Key_Return);  // on to 請求締日
        enter(closingDay);
        enter();            // 支払日
        enter(first);
        // The number of items left depends on the form, so Enter is pressed until the confirmation
        // box has the focus, ten times at most, lest a box that holds the keys loop for ever.
        for (int i = 0; i < 10 && QApplication::focusWidget() != form.lines.RecField; ++i) press(Qt::Key_Return);
        // A fatal assertion ends fill alone; the calling test goes on, so its later failures may
        // only follow from this one.
        ASSERT_EQ(QApplication::focusWidget(), form.lines.RecField);
    }
    // Lists plain files, links to files included, sorted by name. Folders are left out, so a year
    // folder has to be looked for separately.
    QStringList filesHere() const { return QDir(data.root()).entryList(QDir::Files); }

    TestData data;
    FakeDialogs dialogs;
    // Made in SetUp once the databases exist. Declared after data, it is destroyed before the
    // folder it refers to.
    std::unique_ptr<CurrentFolder> folder;
    Settings settings;
};

TEST_F(Install, OpensEmptyWithTheInstallationsRate) {
    // Any scale other than 1 would do: the value has to differ for the reset by the form's
    // constructor to show.
    settings.gScreenScale = Currency(2);
    Install_frm form(settings);
    EXPECT_EQ(settings.gScreenScale, Currency(1));
    EXPECT_EQ(form.pFlg, 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("インストール"));
    EXPECT_EQ(form.ebox[0]->text(), QString());
    EXPECT_EQ(form.ebox[8]->text(), QString());
    EXPECT_EQ(form.ebox[17]->text(), QStringLiteral("10.00"));  // the rate in force today
    EXPECT_EQ(form.cbox[0]->currentText(), QStringLiteral("請求書毎"));
    EXPECT_EQ(form.binder()->itemCount(), 39);
    // The form is not shown in this test, so isVisible() would be false for every box; isHidden()
    // asks about the box itself.
    EXPECT_TRUE(form.ebox[12]->isHidden());  // the rank rates are the company screen's
}

TEST_F(Install, MonthsFollowTheFirstDay) {
    // The first month is that of the first day, or the next one when the day lies past the closing
    // day: the 21st with closing day 20 gives 05, with 99 it stays 04, and December runs over to
    // 01. An empty closing day counts as 0, which even the 1st is past. The closing month is
    // simply the month of the last day, so 19970421 with 99 both starts and ends in 04.
    const struct { const char *first, *closing, *startMonth, *last, *finMonth; } cases[] = {
        {"19970401", "20", "04", "19980331", "03"},
        {"19970421", "20", "05", "19980420", "04"},
        {"19971221", "20", "01", "19981220", "12"},
        {"19970421", "99", "04", "19980420", "04"},
        {"19970401", "", "05", "19980331", "03"},  // no closing day: always the next month
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        Install_frm form(settings);
        showActive(form);
        fill(form, QStringLiteral("商店"), QString::fromLatin1(c.first), QString::fromLatin1(c.closing));
        EXPECT_EQ(form.start->text(), QString::fromLatin1(c.startMonth));
        EXPECT_EQ(form.ebox[9]->text(), QString::fromLatin1(c.last));
        EXPECT_EQ(form.fin->text(), QString::fromLatin1(c.finMonth));
        form.reject();
    }
    // The closing day changed afterwards moves the first month with it.
    Install_frm form(settings);
    showActive(form);
    fill(form, QStringLiteral("商店"), QStringLiteral("19970421"), QStringLiteral("20"));
    ASSERT_EQ(form.start->text(), QStringLiteral("05"));
    // Item numbers of the binder are not indexes into ebox: item 9 is the box ebox[10] here. On
    // the company screen item 9 is another box.
    form.binder()->focusItem(9);  // 請求締日
    form.ebox[10]->clear();
    enter(QStringLiteral("25"));
    // The 21st is no longer past the closing day 25, so the month falls back from 05 to 04. The
    // last day depends on the first day alone and stays.
    EXPECT_EQ(form.start->text(), QStringLiteral("04"));
    EXPECT_EQ(form.ebox[9]->text(), QStringLiteral("19980420"));
    form.reject();
}

TEST_F(Install, ChecksRefuseWithTheirMessages) {
    // Each refusal leads to the box it names.
    const struct { const char *company, *first; int clearBox; const char *message; int namedBox; } cases[] = {
        {"   ", "19970401", -1, "会社名が記入されていません。", 0},
        {"商店", "1997041", -1, "開始会計期間の設定が間違ってます。", 8},
        {"商店", "19970431", -1, "開始会計期間の設定が間違ってます。", 8},
        {"商店", "19970401", 9, "終了会計期間の設定が間違ってます。", 9},
        {"商店", "19970401", 17, "消費税率が記入されていません。", 17},  // 0 % would untax every slip
        // no closing day would put every date into the next month's period
        {"商店", "19970401", 10, "請求締日は 1 から 31 までの日（月末は 99）を入力してください。", 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        Install_frm form(settings);
        showActive(form);
        fill(form, QString::fromUtf8(c.company), QString::fromLatin1(c.first));
        // Emptied by code after fill, so that the check behind the last Enter meets the empty box.
        // The last day, ebox[9], is derived from the first and would otherwise be filled in.
        if (c.clearBox >= 0) form.ebox[c.clearBox]->clear();
        press(Qt::Key_Return);
        EXPECT_EQ(dialogs.alerts.last(), QString::fromUtf8(c.message));
        EXPECT_EQ(form.pFlg, 0);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), form.ebox[c.namedBox]);
        form.reject();
    }
    // After all the refusals the two databases still lie where they were and no path file has been
    // added.
    EXPECT_EQ(filesHere(), (QStringList{"MASTER.MDB", "SLIP.MDB"}));
}

TEST_F(Install, SetUpWritesTheCompanyTheOfficeAndTheYearFolder) {
    Install_frm form(settings);
    showActive(form);
    form.binder()->focusItem(0);
    enter(QStringLiteral("山田酒店"));
    enter(QStringLiteral("本店"));
    // Types the company name over again but passes the shop name with Enter, so 本店 is kept for
    // Tenmei and for the office row.
    fill(form, QStringLiteral("山田酒店"), QStringLiteral("20080401"), QStringLiteral("20"));
    form.binder()->focusItem(15);  // 端数処理
    // A digit on the keypad picks the list's entry of that number; the row written below has Hsu
    // 3.
    press(Qt::Key_3, Qt::KeypadModifier);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type(QStringLiteral("12"));  // 消費税率: the rate after the change date
    press(Qt::Key_F10);          // the function keys do nothing here
    EXPECT_EQ(form.pFlg, 0);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.lines.RecField);
    press(Qt::Key_Return);
    EXPECT_EQ(form.pFlg, -1);
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0], QStringLiteral("パスワードは設定されていません。ログインではそのままリターンキーを押してください。"));

    // Both databases have been moved, not copied: none is left in the data folder, whatever the
    // case of its name, and they are opened from the folder 2008 below.
    EXPECT_EQ(filesHere().filter(QStringLiteral(".MDB"), Qt::CaseInsensitive), QStringList());
    auto master = db::Database::open(PathFiles::resolveNoCase(data.root(), QStringLiteral("2008/MASTER.MDB")));
    auto slip = db::Database::open(PathFiles::resolveNoCase(data.root(), QStringLiteral("2008/SLIP.MDB")));
    const db::Recordset com = master->openRecordset(QStringLiteral("SELECT * FROM Com"));
    ASSERT_EQ(com.recordCount(), 1);
    EXPECT_EQ(com.text(QStringLiteral("Kaisya")), QStringLiteral("山田酒店"));
    EXPECT_EQ(com.text(QStringLiteral("Tenmei")), QStringLiteral("本店"));
    // A box left empty is stored as one blank, not as an empty text.
    EXPECT_EQ(com.text(QStringLiteral("Tel")), QStringLiteral(" "));
    EXPECT_EQ(com.text(QStringLiteral("SKai")), QStringLiteral("20080401"));
    EXPECT_EQ(com.text(QStringLiteral("EKai")), QStringLiteral("20090331"));
    EXPECT_EQ(com.integer(QStringLiteral("sTuki")), 4);
    EXPECT_EQ(com.integer(QStringLiteral("Sime")), 20);
    EXPECT_EQ(com.integer(QStringLiteral("Ki")), 0);
    EXPECT_EQ(com.integer(QStringLiteral("Hsu")), 3);
    EXPECT_EQ(com.integer(QStringLiteral("Zeituuchi")), 1);
    EXPECT_EQ(com.integer(QStringLiteral("Hiz")), 1);
    // The rate typed goes to option 726 alone. Zeiritu keeps its 8, so slips dated up to the
    // change are still taxed at the old rate.
    EXPECT_EQ(com.currency(QStringLiteral("Zeiritu")), Currency(8));  // the rate up to the change stays
    EXPECT_EQ(master->scalar(QStringLiteral("SELECT contents FROM UserOP WHERE Code = 726")).toString(),
              QStringLiteral("12"));
    const db::Recordset eig = slip->openRecordset(QStringLiteral("SELECT * FROM Eig"));
    ASSERT_EQ(eig.recordCount(), 1);
    EXPECT_EQ(eig.integer(QStringLiteral("Code")), 1);
    EXPECT_EQ(eig.text(QStringLiteral("Namae")), QStringLiteral("本店")) << "the shop name typed names office 1";
    for (const char *counter : {"DurNo", "DsrNo", "MitNo", "DcrNo", "DhrNo", "DshNo", "DnyNo", "SeikyuNo"})
        EXPECT_EQ(eig.integer(QLatin1String(counter)), 1) << counter;
    // Both paths name the data folder with a closing slash, not the year folder; the year stands
    // apart in NENDO.
    EXPECT_EQ(PathFiles::readItem(data.root(), QStringLiteral("PATHMASTER")), data.root() + QLatin1Char('/'));
    EXPECT_EQ(PathFiles::readItem(data.root(), QStringLiteral("PATHSLIP")), data.root() + QLatin1Char('/'));
    EXPECT_EQ(PathFiles::readNumber(data.root(), QStringLiteral("NENDO")), 2008);
}

// A path file that is a link to a file elsewhere: the set-up says so
// before it writes anything, and the links, the files they point at and
// the databases stay as they were.
TEST_F(Install, PathFilesThatAreLinksStopTheSetUpWithAWord) {
    const QStringList names = {QStringLiteral("pathMaster"), QStringLiteral("pathSlip"), QStringLiteral("NENDO")};
    // Each of the three is the link in turn, with the other two absent. When NENDO is the one, a
    // set-up that looked at each file just before writing it would already have left two behind.
    for (const QString &linked : names) {
        SCOPED_TRACE(linked.toStdString());
        QTemporaryDir elsewhere;
        QFile kept(elsewhere.filePath(linked));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept\r\n");
        kept.close();
        ASSERT_TRUE(QFile::link(kept.fileName(), data.file(linked)));
        // Taken after the link is made, so the list includes the link's own name.
        const QStringList before = filesHere();
        // Opens the database at each call, so both readings come from the file in the data folder
        // and would fail had it been moved away.
        const auto company = [this] {
            return db::Database::open(data.file("MASTER.MDB"))->scalar("SELECT Kaisya FROM Com").toString();
        };
        const QString companyBefore = company();
        // The fixture's dialogs serve all three rounds; without this the count of one alert would
        // fail from the second round on.
        dialogs.alerts.clear();
        Install_frm form(settings);
        showActive(form);
        fill(form, QStringLiteral("山田酒店"), QStringLiteral("20080401"));
        press(Qt::Key_Return);
        EXPECT_EQ(form.pFlg, 0);
        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_TRUE(dialogs.alerts[0].contains(
            QStringLiteral("'%1' はリンクのため、書き込みません。\nリンクを取り除いてから、もう一度実行してください。")
                .arg(QDir::toNativeSeparators(data.file(linked)))))
            << dialogs.alerts[0].toStdString();
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("kept\r\n"));
        EXPECT_EQ(QFileInfo(data.file(linked)).symLinkTarget(), kept.fileName());
        EXPECT_EQ(filesHere(), before) << "no path file written, the databases not moved";
        EXPECT_FALSE(QFileInfo::exists(data.file("2008")));
        EXPECT_EQ(company(), companyBefore);
        // Removes the link and not the file it points at, so the next round has just its own link
        // in the folder.
        QFile::remove(data.file(linked));
    }
}

TEST_F(Install, TheInstallationsPasswordIsNeverShown) {
    // The row has to be there before the form runs. Comparing the whole list of alerts below shows
    // that one message is given and that the stored text 'abc' is not part of it.
    db::Database::open(data.file(QStringLiteral("MASTER.MDB")))
        ->execute(QStringLiteral("INSERT INTO zSysFunc (Code, Contents) VALUES (123, 'abc')"));
    Install_frm form(settings);
    showActive(form);
    fill(form, QStringLiteral("山田酒店"), QStringLiteral("20080401"));
    press(Qt::Key_Return);
    EXPECT_EQ(form.pFlg, -1);
    EXPECT_EQ(dialogs.alerts,
              QStringList{QStringLiteral("パスワードが設定されています。ログインでは設定されたパスワードを入力してください。")});
}

TEST_F(Install, EscLeavesEverythingAsItWas) {
    Install_frm form(settings);
    showActive(form);
    type(QStringLiteral("商店"));
    press(Qt::Key_Escape);
    EXPECT_EQ(form.pFlg, 0);
    // Esc closes the window, unlike a refused check, which leaves it open; pFlg is 0 in both
    // cases.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(filesHere(), (QStringList{"MASTER.MDB", "SLIP.MDB"}));
}

TEST_F(Install, DatabaseAlreadyInTheYearFolderIsNeverOverwritten) {
    // Makes the year folder that 20260401 leads to, so the move finds its place taken. The set-up
    // must then leave MASTER.MDB in the data folder and write no path file pointing at the other
    // one.
    data.makeYear(2026, false);
    Install_frm form(settings);
    showActive(form);
    fill(form, QStringLiteral("商店"), QStringLiteral("20260401"));
    press(Qt::Key_Return);
    EXPECT_EQ(form.pFlg, 0);
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_TRUE(dialogs.alerts.last().contains(QStringLiteral("すでに")));
    EXPECT_TRUE(QFile::exists(data.file(QStringLiteral("MASTER.MDB"))));
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("pathMaster"))));
}

TEST_F(Install, FreshDataFolderStartsThroughTheSetUp) {
    const test::TestServices settingsFolder({.settingsFolder = data.file(QStringLiteral("config"))});
    // The operator types the set-up from the keyboard when the start-up shows it.
    ModalAnswer operatorAtTheKeyboard([](QWidget *w) {
        // The form is modal, so Form_Load does not return until it closes. The answer is therefore
        // set up before the start-up runs and types from inside that call.
        auto *form = qobject_cast<Install_frm *>(w);
        ASSERT_NE(form, nullptr);
        fill(*form, QStringLiteral("初回商店"), QStringLiteral("20260401"), QStringLiteral("99"));
        press(Qt::Key_Return);
    });
    FormsStartUpUi ui;
    {
        Session session;  // made by main, filled in by the start-up
        StartUp start(ui, session, data.file(QStringLiteral("zorvek.lock")));
        EXPECT_EQ(start.Form_Load(), StartUp::Ending::MenuShown) << dialogs.errors.join('\n').toStdString();
        // The form was shown once: after the set-up the start-up went on to the menu without
        // asking again.
        EXPECT_EQ(operatorAtTheKeyboard.count(), 1);
        EXPECT_EQ(session.gCompanyName.trimmed(), QStringLiteral("初回商店"));
        EXPECT_EQ(session.gNendo, 2026);
        EXPECT_EQ(session.gEigCode, 1);
        // The counter the set-up wrote as 1 is found by the slip numbering for office 1, through
        // the session's own database.
        EXPECT_EQ(Utility::LastSlipNo(session.db(), QStringLiteral("Dur"), 1), 1);
    }
}

}  // namespace
