#include "foundation/Global.h"
#include "foundation/PathFiles.h"
#include "platform/db/Recordset.h"
#include "shell/Install_frm.h"
#include "support/CurrentFolder.h"
#include "support/DamagedFile.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zv;

namespace {

// A fresh data folder: the installation's empty databases.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.makeDatabase("MASTER.MDB", db::DbKind::Master);
        data.makeDatabase("SLIP.MDB", db::DbKind::Slip);
        folder = std::make_unique<test::CurrentFolder>(data.root());
    }
    // Fills the boxes of the form, moving on by Enter (Tab once), then
    // presses Enter on the confirmation box.
    void fillAndRegister(Install_frm &form, const QString &company, const QString &start, const QString &end) {
        const QString texts[] = {company, start, end};
        for (int i = 0; i < 3; ++i) {
            form.ebox[i]->setText(texts[i]);
            QTest::keyClick(form.ebox[i], i == 1 ? Qt::Key_Tab : Qt::Key_Return);  // Tab acts as Enter
        }
        QTest::keyClick(form.RecField, Qt::Key_Return);
    }

    test::TestData data;
    test::FakeDialogs dialogs;
    std::unique_ptr<test::CurrentFolder> folder;
};

}  // namespace

TEST_F(InstallTest, LoadingSetsTheScaleToOneAndShowsTheInstallationsPeriod) {
    gScreenScale = Currency(2);
    Install_frm form;
    EXPECT_EQ(gScreenScale, Currency(1));
    EXPECT_EQ(form.pFlg, 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("インストール"));
    EXPECT_EQ(form.ebox[0]->text(), QString(""));
    EXPECT_EQ(form.ebox[1]->text(), QStringLiteral("20260401"));
    EXPECT_EQ(form.ebox[2]->text(), QStringLiteral("20270331"));
}

TEST_F(InstallTest, EnterOnTheConfirmationBoxSetsUpTheYear) {
    Install_frm form;
    form.show();
    fillAndRegister(form, QStringLiteral("山田酒店"), QStringLiteral("20250401"), QStringLiteral("20260331"));
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join(' ').toStdString();
    EXPECT_EQ(form.pFlg, -1);
    EXPECT_FALSE(form.isVisible());

    EXPECT_EQ(QDir(data.root()).entryList({"*.MDB"}, QDir::Files), QStringList());
    auto master = db::Database::open(data.file("2025/MASTER.MDB"));
    auto slip = db::Database::open(data.file("2025/SLIP.MDB"));
    EXPECT_EQ(master->scalar("SELECT Kaisya FROM Com").toString(), QStringLiteral("山田酒店"));
    EXPECT_EQ(master->scalar("SELECT SKai || EKai FROM Com").toString(), QStringLiteral("2025040120260331"));
    EXPECT_EQ(slip->scalar("SELECT DurNo + DsrNo + MitNo + DcrNo + DhrNo + DshNo + DnyNo + SeikyuNo FROM Eig "
                           "WHERE Code=1")
                  .toInt(),
              8);
    // The path files, as the set-up names them, read back by the start-up's names.
    EXPECT_TRUE(QFile::exists(data.file("pathMaster")));
    EXPECT_TRUE(QFile::exists(data.file("pathSlip")));
    EXPECT_EQ(PathFiles::readItem(data.root(), "PATHMASTER"), data.root() + "/");
    EXPECT_EQ(PathFiles::readItem(data.root(), "PATHSLIP"), data.root() + "/");
    EXPECT_EQ(PathFiles::readNumber(data.root(), "NENDO"), 2025);
}

TEST_F(InstallTest, EscLeavesTheSetUpAndChangesNothing) {
    Install_frm form;
    form.show();
    QTest::keyClick(form.ebox[0], Qt::Key_Escape);
    EXPECT_EQ(form.pFlg, 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QDir(data.root()).entryList(QDir::Files), (QStringList{"MASTER.MDB", "SLIP.MDB"}));
}

TEST_F(InstallTest, AnEntryThatFailsItsChecksIsRefusedWithAMessage) {
    const struct { const char *company, *start, *end; } cases[] = {
        {"", "20260401", "20270331"},
        {"商店", "2026041", "20270331"},
        {"商店", "20260431", "20270331"},
        {"商店", "20260401", "20250331"},
    };
    for (const auto &c : cases) {
        dialogs.alerts.clear();
        Install_frm form;
        form.show();
        fillAndRegister(form, QString::fromUtf8(c.company), QString::fromUtf8(c.start), QString::fromUtf8(c.end));
        EXPECT_EQ(form.pFlg, 0) << c.start;
        EXPECT_EQ(dialogs.alerts.size(), 1) << c.start;
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_EQ(QDir(data.root()).entryList(QDir::Files), (QStringList{"MASTER.MDB", "SLIP.MDB"}));
}

TEST_F(InstallTest, ADatabaseAlreadyInTheYearFolderIsNeverOverwritten) {
    data.makeYear(2026, false);
    const QByteArray existing = test::fileBytes(data.file("2026/MASTER.MDB"));
    Install_frm form;
    form.show();
    fillAndRegister(form, QStringLiteral("商店"), QStringLiteral("20260401"), QStringLiteral("20270331"));
    EXPECT_EQ(form.pFlg, 0);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].contains(QStringLiteral("すでに")));
    EXPECT_EQ(test::fileBytes(data.file("2026/MASTER.MDB")), existing);
    EXPECT_TRUE(QFile::exists(data.file("MASTER.MDB")));
    EXPECT_FALSE(QFile::exists(data.file("pathMaster")));
}
