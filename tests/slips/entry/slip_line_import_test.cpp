// F12 on a sales slip: lines from "ｼｮﾙｲﾒｲｻｲ.TXT" of the program's folder.
#include "SlipKeyboardFixture.h"
#include "platform/Cp932.h"
#include "slips/entry/LineImport.h"
#include "support/CurrentFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zv;
using namespace zv::slips;

namespace {

// One record: code, name, unit, remark, quantity, price, cost price 40,
// amount, cost amount (empty: worked out).
QString record(const QString &code, const QString &name, const QString &qty, const QString &price,
               const QString &amount, const QString &remark = QStringLiteral("備考")) {
    return QStringLiteral("1,A,%1,x,\"%2\",y,個,%3,%4,%5,40,z,%6,,w\r\n")
        .arg(code, name, remark, qty, price, amount);
}

class SlipLineImport : public test::SlipKeyboardFixture {
protected:
    void SetUp() override {
        SlipKeyboardFixture::SetUp();
        session.gLineImport = -1;
    }
    void writeFile(const QString &text) { writeBytes(cp932::encode(text)); }
    void writeBytes(const QByteArray &bytes) {
        QFile f(QDir(folder.path()).filePath(LineImportFile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QString records(int n) {
        QString text;
        for (int i = 1; i <= n; ++i) text += record(QString::number(1000 + i), "品", "1", "100", "100");
        return text;
    }
    QTemporaryDir folder;
};

TEST_F(SlipLineImport, F12ReplacesTheLinesWithTheRecordsAndWorksOutTheTotals) {
    writeFile(record("1001", "ペン（輸入）", "2", "500", "\"1,000\"", "至急") + record("77", "外注品", "4", "500", "2000") +
              record("3003", "単品", "1", "500.4", "500"));
    test::CurrentFolder here(folder.path());
    toFirstLine();
    SlipLine stale = line("4004", 3, 999);
    stale.ZeiFlag = 3;
    stale.ZeiGaku = Currency(77);
    stale.Point = 9;
    for (int s : {0, 1, 3}) form->lines()[s] = stale;
    form->grid().ShowLines(0);
    row(1).fKubun->setFocus();
    dialogs.choices = {true};  // the lines typed may be replaced
    key(Qt::Key_F12);
    ASSERT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(dialogs.questions, QStringList{"この伝票は保存されていません。明細を置き換えてもよろしいですか？"});
    const SlipLines &l = form->lines();
    EXPECT_EQ(l[0].HinCode, "1001");
    EXPECT_EQ(l[0].HinNamae, "ペン（輸入）");
    EXPECT_EQ(l[0].Bikou, "至急");
    EXPECT_EQ(l[0].TniCode, 1);
    EXPECT_EQ(l[0].Point, 3);  // the product's points
    EXPECT_EQ(l[1].Point, 0);
    EXPECT_EQ(l[1].HinCode, "77");
    EXPECT_EQ(l[2].UTanka, Currency::fromRaw(5004000));
    const Currency costAmounts[] = {Currency(80), Currency(160), Currency(40)};  // worked out: none given
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(l[s].Kubun, 0);
        EXPECT_EQ(l[s].ZeiFlag, 1);
        EXPECT_EQ(l[s].SizNamae, " ");
        EXPECT_EQ(l[s].STanka, Currency(40));
        EXPECT_EQ(l[s].SGaku, costAmounts[s]);
    }
    EXPECT_EQ(l[0].ZeiGaku, Currency(100));
    // The lines are replaced, every one: the fourth, typed before, goes too.
    EXPECT_FALSE(l[3].hasLine());
    EXPECT_EQ(text(row(1).fHinNamae), "外注品");
    EXPECT_EQ(text(row(3).fHinNamae), "");
    EXPECT_EQ(label(30), "3,500");
    EXPECT_EQ(label(31), "350");
    key(Qt::Key_F10);
    ASSERT_EQ(count("Dud", "Dno=1"), 3) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(count("Dud", "Dno=1 AND SizCode='0000000000000' AND ZeiFlag=1 AND Kubun=0"), 3);
    EXPECT_EQ(scalar("SELECT HinCode FROM Dud WHERE Dno=1 AND Eda=2").toString(), "0000000000077");
}

// Lines typed and not saved are replaced only when the operator agrees;
// into empty slots, or over the lines of a slip as it was read, the import
// asks nothing.
TEST_F(SlipLineImport, F12OverLinesTypedAndNotSavedAsksFirst) {
    const QString askReplace = QStringLiteral("この伝票は保存されていません。明細を置き換えてもよろしいですか？");
    writeFile(records(2));
    test::CurrentFolder here(folder.path());
    toFirstLine();
    penUpToQuantity();
    while (focus() != row(1).fKubun) enter();
    const SlipLines typed = form->lines();
    key(Qt::Key_F12);  // answered いいえ
    EXPECT_EQ(dialogs.questions, QStringList{askReplace});
    EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions);
    EXPECT_TRUE(form->lines().sameLinesAs(typed));
    EXPECT_TRUE(text(row(0).fHinNamae).startsWith(QStringLiteral("ボールペン")));
    EXPECT_EQ(focus(), row(1).fKubun);

    dialogs.questions.clear();
    toFirstLine();
    key(Qt::Key_F12);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(form->lines()[1].HinCode, "1002");
    key(Qt::Key_F10);
    ASSERT_EQ(count("Dud", "Dno=1"), 2) << dialogs.alerts.join('\n').toStdString();

    writeFile(record("3003", "単品", "1", "500", "500"));
    selectText();
    enter(QStringLiteral("1"));
    ASSERT_EQ(text(shown("mode")), "参照");
    row(0).fKubun->setFocus();
    key(Qt::Key_F12);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(form->lines()[0].HinCode, "3003");
    EXPECT_FALSE(form->lines()[1].hasLine());
}

TEST_F(SlipLineImport, FilesThatCannotBeTakenChangeNothingAndAreNamed) {
    struct Case {
        const char *what;
        QString content;  // "-" no file
        QString said;
    };
    const Case cases[] = {
        {"no file", "-", "が見つかりません。"},
        {"an empty file", "\r\n", "に明細がありません。"},
        {"a short record", records(1) + "1,2,3,4,5,6,7,8,9,10,11,12,13,14\r\n", "の 2 件目：項目が15個に足りません。"},
        {"a quantity in letters", record("1", "品", "十", "100", "100"), "の 1 件目：数量「十」は数値ではありません。"},
        {"an amount in letters", records(2) + record("1", "品", "1", "100", "百円"), "の 3 件目：金額「百円」は数値ではありません。"},
        {"more records than lines", records(16), "の 16 件目：伝票の行数（15行）を超えています。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(QDir(folder.path()).filePath(LineImportFile));
        if (c.content != "-") writeFile(c.content);
        SlipLines lines(15);
        lines[0] = line("4004", 3, 999);
        const SlipLines before = lines;
        const LineImportResult r = ImportLines(session.db(), folder.path(), lines, LineFigureSettings::of(session));
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.refusal.startsWith(QDir(folder.path()).filePath(LineImportFile))) << r.refusal.toStdString();
        EXPECT_TRUE(r.refusal.endsWith(c.said)) << r.refusal.toStdString();
        EXPECT_TRUE(lines.sameLinesAs(before));
    }
}

// A figure no slip can hold, or hold exactly once saved, refuses the file
// naming the record and the column; nothing of the file is taken.
TEST_F(SlipLineImport, F12RefusesAFigureBeyondMoneyNamingItsRecordAndColumn) {
    struct Case {
        QString record;
        QString said;
    };
    const Case cases[] = {
        {record("1", "品", "NaN", "100", "100"), "の 2 件目：数量「NaN」は数値ではありません。"},
        {record("1", "品", "1", "inf", "100"), "の 2 件目：単価「inf」は数値ではありません。"},
        {record("1", "品", "1", "100", "1e300"), "の 2 件目：金額「1e300」は数値ではありません。"},
        {record("1", "品", "9223372036854775807", "100", "100"), "の 2 件目：数量「9223372036854775807」は扱える範囲を超えています。"},
        {record("1", "品", "1", "-99999999999999999999", "100"), "の 2 件目：単価「-99999999999999999999」は扱える範囲を超えています。"},
        {record("1", "品", "1", "100", "922337203685477.5807"), "の 2 件目：金額「922337203685477.5807」は扱える範囲を超えています。"},
        {"1,A,1,x,品,y,個,r,1,100,922337203685477.5807,z,100,80,w\r\n", "の 2 件目：原単価「922337203685477.5807」は扱える範囲を超えています。"},
        // What the slip's boxes refuse (whole quantities here), and amounts
        // other than the line works out.
        {record("1", "品", "99999999999", "1", "99999999999"), "の 2 件目：数量「99999999999」は 999999 までです。"},
        {record("1", "品", "\"12,345.678\"", "1", "12346"), "の 2 件目：数量「12,345.678」は整数ではありません。"},
        {record("1", "品", "0.0001", "1", "0"), "の 2 件目：数量「0.0001」は整数ではありません。"},
        {record("1", "品", "1", "922337203685477", "922337203685477"), "の 2 件目：単価「922337203685477」は 999,999,999.99 までです。"},
        {record("1", "品", "1", "1.005", "1"), "の 2 件目：単価「1.005」は小数点以下が 2 桁を超えています。"},
        {"1,A,1,x,品,y,個,r,1,100,1000000000,z,100,,w\r\n", "の 2 件目：原単価「1000000000」は 999,999,999.99 までです。"},
        {record("1", "品", "1", "100", "5000"), "の 2 件目：金額「5000」は数量 × 単価の 100 と違います。"},
        {"1,A,1,x,品,y,個,r,1,100,40,z,100,99999999999,w\r\n", "の 2 件目：原価「99999999999」は数量 × 原単価の 40 と違います。"},
    };
    test::CurrentFolder here(folder.path());
    toFirstLine();
    const SlipLines before = form->lines();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record.toStdString());
        writeFile(records(1) + c.record);
        dialogs.alerts.clear();
        row(0).fKubun->setFocus();
        key(Qt::Key_F12);
        ASSERT_EQ(dialogs.alerts.size(), 1);
        EXPECT_TRUE(dialogs.alerts[0].endsWith(c.said)) << dialogs.alerts[0].toStdString();
        EXPECT_TRUE(form->lines().sameLinesAs(before));
    }
    // With decimal quantities, one decimal.
    session.gDecimalQuantities = -1;
    toFirstLine();  // a slip opened with the setting
    writeFile(records(1) + record("1", "品", "\"12,345.678\"", "1", "12346"));
    dialogs.alerts.clear();
    key(Qt::Key_F12);
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_TRUE(dialogs.alerts[0].endsWith("の 2 件目：数量「12,345.678」は小数点以下が 1 桁を超えています。")) << dialogs.alerts[0].toStdString();
    writeFile(records(1) + record("1", "品", "9999.9", "2", "20000", "小数"));
    dialogs.alerts.clear();
    key(Qt::Key_F12);
    EXPECT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(form->lines()[1].Suu, Currency::fromRaw(99999000));
}

// The file is read as the master import files are: bytes of no CP932
// character, control characters and a quote out of place are refused
// naming the record, the line and the item; a figure with more decimals
// than the slip holds is refused as written; a figure whose comma parts it
// outside quotes is named, not taken for a record too short.
TEST_F(SlipLineImport, F12RefusesAFileNamingTheRecordAndTheItemAtFault) {
    struct Case {
        QByteArray bytes;
        QString said;
    };
    const QByteArray one = cp932::encode(records(1));
    const Case cases[] = {
        {one + "1,A,1,x,\"\x85\x40\",y,,r,1,100,40,z,100,80,w\r\n",
         "の 2 件目（2 行目）の 5 項目目（商品名）：シフトJIS にない文字コードがあります。"},
        {one + "1,A,1,x,N,y,,r\x07,1,100,40,z,100,80,w\r\n", "の 2 件目（2 行目）の 8 項目目（備考）：制御文字があります。"},
        {one + "1,A,1,x,\"N,y,,r,1,100,40,z,100,80,w\r\n", "の 2 件目（2 行目）の 5 項目目（商品名）：引用符 \" が閉じていません。"},
        {cp932::encode(record("1", "品", "1,000", "100", "100") + records(2)),
         "の 1 件目（1 行目）：数量「1,000」は引用符 \" で囲まれていないため、コンマで項目が分かれています。"},
        {cp932::encode(records(2) + record("1", "品", "5", "100", "1,000")),
         "の 3 件目（3 行目）：金額「1,000」は引用符 \" で囲まれていないため、コンマで項目が分かれています。"},
        // Quantity 3 and price 105 would read as "3,105" too; the record's
        // amount 315 agrees with them, so the comma is the cost amount's.
        {cp932::encode(records(1) + "1,A,1,x,N,y,,r,3,105,40,,315,1,000,w\r\n"),
         "の 2 件目（2 行目）：原価「1,000」は引用符 \" で囲まれていないため、コンマで項目が分かれています。"},
        {cp932::encode(records(1) + "1,A,1,x,N,y,,r,1,100,40,z,100,80,w,16\r\n"), "の 2 件目（2 行目）：項目が16個あります（15個ずつのはずです）。"},
        {cp932::encode(records(1) + record("1", "品", "1.00005", "100", "100")), "の 2 件目：数量「1.00005」は小数点以下が 4 桁を超えています。"},
        {cp932::encode(records(1) + record("1", "品", "1", "100.00004", "100")), "の 2 件目：単価「100.00004」は小数点以下が 4 桁を超えています。"},
        {cp932::encode(records(1) + record("1", "品", "1", "100", "0.00005")), "の 2 件目：金額「0.00005」は小数点以下が 4 桁を超えています。"},
    };
    test::CurrentFolder here(folder.path());
    toFirstLine();
    const SlipLines before = form->lines();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        writeBytes(c.bytes);
        dialogs.alerts.clear();
        row(0).fKubun->setFocus();
        key(Qt::Key_F12);
        EXPECT_EQ(dialogs.alerts.size(), 1);
        EXPECT_TRUE(dialogs.alerts.value(0).endsWith(c.said)) << dialogs.alerts.join(u'\n').toStdString();
        EXPECT_TRUE(form->lines().sameLinesAs(before));
    }
    // A record may go on over the next line, and a figure may stand in
    // quotes with its commas: taken as they are.
    writeBytes(cp932::encode(QStringLiteral("1,A,1001,x,\"品\",y,個\r\n備考,\"1,000\",100,40,z,100000,40000,w\r\n")));
    dialogs.alerts.clear();
    key(Qt::Key_F12);
    ASSERT_TRUE(dialogs.alerts.isEmpty()) << dialogs.alerts.join('\n').toStdString();
    EXPECT_EQ(form->lines()[0].Suu, Currency(1000));
    EXPECT_EQ(form->lines()[0].Bikou, QStringLiteral("備考"));
}

TEST_F(SlipLineImport, F12DoesNothingOnOtherKindsOrWithTheSwitchOff) {
    writeFile(records(2));
    test::CurrentFolder here(folder.path());
    for (const char *kind : {"Dsr", "Mit", "Dcr", "Dhr"}) {
        SCOPED_TRACE(kind);
        open(kind);
        row(0).fKubun->setFocus();
        key(Qt::Key_F12);
        EXPECT_FALSE(form->lines()[0].hasLine());
    }
    session.gLineImport = 0;
    toFirstLine();
    key(Qt::Key_F12);
    EXPECT_FALSE(form->lines()[0].hasLine());
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

}  // namespace
