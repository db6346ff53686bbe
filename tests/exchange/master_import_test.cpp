// New products and customers from the two import files: what is stored,
// what is skipped, and that a bad file or a failed write changes nothing.

#include "exchange/MasterImport.h"

#include "foundation/YearFixture.h"
#include "platform/Cp932.h"
#include "platform/Currency.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace zv::exchange {
namespace {

// Every record was added: none refused, no failure.
bool succeeded(const ImportOutcome &o) { return o.refused.isEmpty() && o.failure.isEmpty(); }

// A test writes its import file with writeLines or writeBytes, passes the path to importProducts
// or importCustomers, and then checks the returned outcome together with the masters. The file is
// made from text built by product and customer, one call for each line.
class MasterImportTest : public test::YearFixture {
protected:
    // Writes the lines (UTF-8 here) as a CP932 file with CRLF line ends.
    QString writeLines(const QString &name, const QStringList &lines) {
        // join puts CRLF only between the lines, so the last line gets its own here.
        return writeBytes(name, cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    // Takes the bytes as they are, for files that writeLines cannot make: other line ends, a
    // missing final line end, or bytes that are no CP932 text.
    QString writeBytes(const QString &name, const QByteArray &bytes) {
        data.writeFile(name, bytes);
        return data.file(name);
    }
    QString text(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toString(); }
    // Every row of the three masters, as text, to show that nothing changed.
    QString dump() {
        // The fixed order of the rows lets two dumps be compared as plain strings. A row added,
        // removed or altered in Hin, Siz or Tor makes them differ.
        QString out;
        for (const char *sql : {"SELECT * FROM Hin ORDER BY Code", "SELECT * FROM Siz ORDER BY HinCode, Code",
                                "SELECT * FROM Tor ORDER BY Code"}) {
            yearSession().db().forEachRow(QString::fromLatin1(sql), {}, [&out](const db::Recordset &row) {
                for (int i = 0; i < int(row.fieldNames().size()); ++i) out += row.valueAt(i).toString() + u'|';
                out += u'\n';
            });
        }
        return out;
    }
    // Gives "code:name" for each added record, in the outcome's order. The code is the one the
    // file gave, so "123" is listed even though the master holds 0000000000123.
    static QStringList codes(const ImportOutcome &o) {
        QStringList list;
        for (const auto &r : o.added) list << r.code + u':' + r.name;
        return list;
    }
    // A product line has nine items, and prices supplies the last three in the order selling
    // price, purchase price, list price. They come as one ready-made text so that a test can quote
    // a price that holds commas.
    static QString product(const QString &code, const QString &name = QStringLiteral("品"),
                           const QString &unit = {}, const QString &prices = QStringLiteral("100,80,120")) {
        return QStringLiteral("%1,x,%2,K1,%3,y,%4").arg(code, name, unit, prices);
    }
    // A customer line has eleven items. With these values two fields are too long: the two names
    // joined take 26 bytes in CP932 where 20 are kept, and the telephone number has 13 characters
    // where 12 are kept.
    static QString customer(const QString &code, const QString &keisho = QStringLiteral("様")) {
        return QStringLiteral("%1,ｶﾅ,山田太郎,商店本店支店営業所,%2,03-1111-22223,03-3333-4444,100-0001,東京都,千代田区,z")
            .arg(code, keisho);
    }
};

TEST_F(MasterImportTest, ProductsAreStoredWithOneSizeUnderTheirPaddedCode) {
    // The file gives this unit with blanks around it, so finding code 3 below shows that the
    // blanks are dropped before the lookup.
    exec("INSERT INTO Tni (Code, Namae) VALUES (3, '箱')");
    const QString path = writeLines(ProductImportFileName, {
        product("123", "鉛筆", " 箱 ", "\"¥1,200\",800,\"1,500\""),
        product("AB-1", QString(), "ダース"),
    });
    const ImportOutcome o = importProducts(yearSession().db(), path);
    ASSERT_TRUE(succeeded(o)) << o.failure.toStdString();
    EXPECT_EQ(codes(o), (QStringList{"123:鉛筆", "AB-1:"}));

    // The one name fills both Namae and Ryaku. Joining with || also guards against unset columns:
    // a null in any of them makes the whole text null, and the comparison fails.
    EXPECT_EQ(text("SELECT Namae || '/' || Ryaku || '/' || Kata || '/' || TniCode FROM Hin WHERE Code = '0000000000123'"),
              QStringLiteral("鉛筆/鉛筆/K1/3"));
    const auto size = yearSession().db().openRecordset("SELECT * FROM Siz WHERE HinCode = '0000000000123'");
    // Each product gets exactly one size, with a code of 13 zeros and a single blank as its name.
    // The prices are stored in this row and not with the product.
    ASSERT_EQ(size.recordCount(), 1);
    EXPECT_EQ(size.text("Code"), QStringLiteral("0000000000000"));
    EXPECT_EQ(size.text("Namae"), QStringLiteral(" "));
    // The yen sign and the comma are dropped on reading, so the quoted "¥1,200" becomes 1200.
    EXPECT_EQ(size.currency("Uri1"), Currency(1200));
    EXPECT_EQ(size.currency("STanka"), Currency(800));
    EXPECT_EQ(size.currency("Teika"), Currency(1500));
    // A code holding a letter stays as it is; an empty name is one blank;
    // a unit the master does not know is 0.
    EXPECT_EQ(text("SELECT Namae || '/' || Ryaku || '/' || TniCode FROM Hin WHERE Code = 'AB-1'"), QStringLiteral(" / /0"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Siz WHERE HinCode = 'AB-1'").toInt(), 1);
}

TEST_F(MasterImportTest, NamesAreCutByCodePageBytesNeverInsideACharacterAndListedAsStored) {
    // This is 1 + 15 × 2 = 31 bytes in CP932, one more than the 30 the name holds. A cut at byte
    // 30 would split the last あ, so 14 of them stay, 29 bytes in all. In Ryaku 4 stay, which makes
    // 9 bytes; a fifth would make 11.
    const QString name = QStringLiteral("A") + QString(15, QChar(0x3042));  // "A" + 15 × あ
    const QString path = writeLines(ProductImportFileName, {product("9", name), product("10", QString(10000, u'x'))});
    const ImportOutcome o = importProducts(yearSession().db(), path);
    ASSERT_TRUE(succeeded(o));
    EXPECT_EQ(text("SELECT Namae FROM Hin WHERE Code = '0000000000009'"), QStringLiteral("A") + QString(14, QChar(0x3042)));
    EXPECT_EQ(text("SELECT Ryaku FROM Hin WHERE Code = '0000000000009'"), QStringLiteral("A") + QString(4, QChar(0x3042)));
    EXPECT_EQ(codes(o), (QStringList{QStringLiteral("9:A") + QString(14, QChar(0x3042)), QStringLiteral("10:") + QString(30, u'x')}));
}

// A price with a letter in it is refused with its line and field, never
// read digit by digit into another price.
TEST_F(MasterImportTest, APriceThatIsNoNumberRefusesItsLineNamingTheField) {
    // The cases run into different limits. Currency counts ten-thousandths in 64 bits, so
    // 922337203685477.5807 is its largest value and .5808 is one step beyond. The whole number
    // 922337203685477 is within that range and is refused by the limit of 9,999,999.99 instead. In
    // "8O0" the middle character is the letter O. Each reason quotes the price as the file has it,
    // commas included.
    struct Case {
        const char *prices;
        const char *reason;
    } cases[] = {
        {"8O0,80,120", "販売単価「8O0」は数値ではありません"},
        {"100,1e3,120", "仕入単価「1e3」は数値ではありません"},
        {"100,80,12円", "定価「12円」は数値ではありません"},
        {"100,80,\"1,2,3\"", "定価「1,2,3」は数値ではありません"},
        // Beyond what a price can hold, or hold exactly once stored.
        {"99999999999999999999,80,120", "販売単価「99999999999999999999」は扱える範囲を超えています"},
        {"100,922337203685477.5808,120", "仕入単価「922337203685477.5808」は扱える範囲を超えています"},
        {"100,80,-922337203685478", "定価「-922337203685478」は扱える範囲を超えています"},
        {"100,80,922337203685477.5807", "定価「922337203685477.5807」は扱える範囲を超えています"},
        // Beyond what the product screen's price boxes take.
        {"100,80,922337203685477", "定価「922337203685477」は 9,999,999.99 までです"},
        {"100,80,10000000", "定価「10000000」は 9,999,999.99 までです"},
        {"\"12,345,678\",80,120", "販売単価「12,345,678」は 9,999,999.99 までです"},
        {"100,1.005,120", "仕入単価「1.005」は小数点以下が 2 桁を超えています"},
    };
    // Taken once before the loop: as no case may store anything, every one of them must leave the
    // masters in this same state.
    const QString before = dump();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prices);
        const QString path = writeLines(ProductImportFileName, {product("1"), product("2", "品", {}, QString::fromUtf8(c.prices))});
        const ImportOutcome o = importProducts(yearSession().db(), path);
        ASSERT_EQ(o.refused.size(), 1);
        EXPECT_EQ(o.refused[0].number, 2);
        EXPECT_EQ(o.refused[0].reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(dump(), before);
    }
    // Written as other programs write prices: all accepted.
    const QString path = writeLines(ProductImportFileName, {product("3", "品", {}, QStringLiteral("\" ¥1,200 \",-5,9999999.99")),
                                                             product("4", "品", {}, QStringLiteral(",,"))});
    // Blanks inside the quotes, a negative price and the highest allowed price are all taken. The
    // second product leaves its three prices empty, and each is stored as 0.
    ASSERT_TRUE(succeeded(importProducts(yearSession().db(), path)));
    const struct {
        const char *code;
        // fromRaw takes ten-thousandths: 9,999,999.99 × 10,000 = 99,999,999,900. This states the
        // expected price exactly, without going through a floating-point number.
        Currency uri, shiire, teika;
    } stored[] = {{"0000000000003", Currency(1200), Currency(-5), Currency::fromRaw(99999999900)},
                  {"0000000000004", Currency(0), Currency(0), Currency(0)}};
    for (const auto &e : stored) {
        const auto size = yearSession().db().openRecordset("SELECT * FROM Siz WHERE HinCode = ?", {QString::fromLatin1(e.code)});
        ASSERT_EQ(size.recordCount(), 1) << e.code;
        EXPECT_EQ(size.currency("Uri1"), e.uri);
        EXPECT_EQ(size.currency("STanka"), e.shiire);
        EXPECT_EQ(size.currency("Teika"), e.teika);
    }
}

// Leading blanks left out and texts cut to their fields are told with the
// line and field, for the records added only.
TEST_F(MasterImportTest, EveryItemStoredOtherwiseThanGivenIsNamedWithItsLineAndField) {
    exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000005', '既存')");
    const QString path = writeLines(ProductImportFileName, {
        QStringLiteral("1,x,　鉛筆,YS-1800LONG,個,y,100,80,120"),
        QStringLiteral("2,x,\" 引用\",K1,個,y,100,80,120"),  // blanks in quotes are the text's own
        QStringLiteral("5,x,  既存の品,YS-1800LONG,個,y,100,80,120"),  // not added: not told
        QStringLiteral("3,x,") + QString(16, QChar(0x3042)) + QStringLiteral(",型番,個,y,100,80,120"),
    });
    const ImportOutcome o = importProducts(yearSession().db(), path);
    ASSERT_TRUE(succeeded(o)) << o.failure.toStdString();
    // The model number has 11 characters and its field takes 10 bytes, so the final G is lost.
    EXPECT_EQ(text("SELECT Kata FROM Hin WHERE Code = '0000000000001'"), QStringLiteral("YS-1800LON"));
    EXPECT_EQ(text("SELECT Namae FROM Hin WHERE Code = '0000000000002'"), QStringLiteral(" 引用"));
    const QString report = changedItemsReport(o.changed);
    EXPECT_EQ(report, QStringLiteral("次の項目はファイルのとおりではなく、このように取り込みました（3 か所）：\n"
                                     "1 行目の商品名：先頭の空白を除いて「鉛筆」\n"
                                     "1 行目の型番：「YS-1800LONG」は 10 バイトまでのため「YS-1800LON」\n"
                                     "4 行目の商品名：「%1」は 30 バイトまでのため「%2」")
                          .arg(QString(16, QChar(0x3042)), QString(15, QChar(0x3042))));

    const QString customers = writeLines(CustomerImportFileName, {
        QStringLiteral("7, ｶﾅ,山田商店,本店,様,03-1111-2222,,100-0001,東京都,千代田区,z"),
        QStringLiteral("8,ｶﾅ,山田太郎,商店本店支店営業所,様,03-1111-22223,,100-0001,東京都,千代田区,z"),
    });
    const ImportOutcome c = importCustomers(yearSession().db(), customers);
    ASSERT_TRUE(succeeded(c)) << c.failure.toStdString();
    EXPECT_EQ(changedItemsReport(c.changed),
              QStringLiteral("次の項目はファイルのとおりではなく、このように取り込みました（3 か所）：\n"
                             "1 行目のフリガナ：先頭の空白を除いて「ｶﾅ」\n"
                             "2 行目の得意先名1・得意先名2：「山田太郎商店本店支店営業所」は 20 バイトまでのため「山田太郎商店本店支店」\n"
                             "2 行目の電話番号：「03-1111-22223」は 12 バイトまでのため「03-1111-2222」"));
}

TEST_F(MasterImportTest, CustomersTakeTheirNumberHonorificAndCutFields) {
    // The last line of the file gives this code again. The customer must keep its name and be
    // absent from the list of added ones.
    exec("INSERT INTO Tor (Code, Namae) VALUES (7, '既存')");
    const QString path = writeLines(CustomerImportFileName, {
        customer("00123", "御中"), customer("124", "様"), customer("125", "殿"), customer("126", ""), customer("7"),
    });
    const ImportOutcome o = importCustomers(yearSession().db(), path);
    ASSERT_TRUE(succeeded(o)) << o.failure.toStdString();
    // The list shows the name as stored, cut to its field.
    EXPECT_EQ(codes(o), (QStringList{"00123:山田太郎商店本店支店", "124:山田太郎商店本店支店", "125:山田太郎商店本店支店", "126:山田太郎商店本店支店"}));
    // The inner query fixes the order in which the codes are joined, and Code > 100 leaves out
    // customer 7. 御中 gives 2, while 様, 殿 and an empty honorific all give 1. The code is stored as
    // a number, so 00123 is found as 123.
    EXPECT_EQ(text("SELECT group_concat(Code || '=' || KeishoCode, ',') FROM (SELECT * FROM Tor WHERE Code > 100 ORDER BY Code)"),
              QStringLiteral("123=2,124=1,125=1,126=1"));
    EXPECT_EQ(text("SELECT Kana || '/' || Namae || '/' || Ryaku || '/' || Tel || '/' || Yubin || '/' || Addr2 FROM Tor WHERE Code = 123"),
              QStringLiteral("ｶﾅ/山田太郎商店本店支店/山田太郎商/03-1111-2222/100-0001/千代田区"));
    EXPECT_EQ(text("SELECT Namae FROM Tor WHERE Code = 7"), QStringLiteral("既存"));
}

// A reading comes in as the customer screen keeps one, in half-width
// katakana, so the lookups' kana search finds the customer; only a reading
// longer than its field is told, with the file's text.
TEST_F(MasterImportTest, AReadingIsStoredInHalfWidthKatakanaAsTheScreenKeepsIt) {
    // A voiced sound takes two half-width characters, so ヤマダ becomes the four of ﾔﾏﾀﾞ. The field's
    // 10 bytes are counted after this conversion: the last reading makes 13 half-width characters
    // and keeps the first 10, whereas cutting the full-width text first would have left only five
    // of its characters.
    const struct {
        const char *given;
        const char *stored;
        const char *told;  // "" when not told
    } cases[] = {
        {"ヤマダ", "ﾔﾏﾀﾞ", ""},
        {"やまだ", "ﾔﾏﾀﾞ", ""},
        {"ﾔﾏﾀﾞ", "ﾔﾏﾀﾞ", ""},
        {"ガッコウ　ＡＢ", "ｶﾞｯｺｳ AB", ""},
        {"やまだしょうてんほんてん", "ﾔﾏﾀﾞｼｮｳﾃﾝﾎ", "1 行目のフリガナ：「やまだしょうてんほんてん」は 10 バイトまでのため「ﾔﾏﾀﾞｼｮｳﾃﾝﾎ」"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        // All cases use code 5, and a code the master holds is skipped. Without this every case
        // after the first would read the first one's reading.
        exec("DELETE FROM Tor");
        const QString path = writeLines(CustomerImportFileName,
            {QStringLiteral("5,%1,山田商店,,様,,,,,,z").arg(QString::fromUtf8(c.given))});
        const ImportOutcome o = importCustomers(yearSession().db(), path);
        ASSERT_TRUE(succeeded(o)) << o.failure.toStdString();
        EXPECT_EQ(text("SELECT Kana FROM Tor WHERE Code = 5"), QString::fromUtf8(c.stored));
        QStringList told;
        // Field and text go in through one arg call, so a percent sign and digit within them would
        // not be taken for a place marker.
        for (const ChangedItem &i : o.changed) told << QStringLiteral("%1 行目の%2：%3").arg(i.line).arg(i.field, i.how);
        EXPECT_EQ(told, *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
    }
}

// The widest codes the product and customer screens take come in whole.
class MasterImportOnBothEngines : public test::OnBothEngines<MasterImportTest> {};

TEST_P(MasterImportOnBothEngines, TheWidestCodesTheScreensTakeAreImportedWhole) {
    // The third code has only 7 characters but fills the field: six full-width letters of 2 bytes
    // and one of 1 byte make 13. Codes that are not all digits get no padding, so each can be
    // looked up below just as it was given.
    const QString products = writeLines(ProductImportFileName, {product("9999999999999"), product("ABCDEFGHIJKLM"),
                                                               product(QStringLiteral("ＡＢＣＤＥＦ*"))});
    const ImportOutcome p = importProducts(yearSession().db(), products);
    ASSERT_TRUE(succeeded(p)) << p.failure.toStdString();
    EXPECT_EQ(codes(p), (QStringList{"9999999999999:品", "ABCDEFGHIJKLM:品", "ＡＢＣＤＥＦ*:品"}));
    for (const char *code : {"9999999999999", "ABCDEFGHIJKLM", "ＡＢＣＤＥＦ*"})
        EXPECT_EQ(text("SELECT Namae FROM Hin WHERE Code = ?", {QString::fromUtf8(code)}), QStringLiteral("品")) << code;
    // Seven figures are the most a customer code may have; AnyBadLineRefusesTheWholeFile has the
    // eight-figure 10000000 refused.
    const ImportOutcome c = importCustomers(yearSession().db(), writeLines(CustomerImportFileName, {customer("9999999")}));
    ASSERT_TRUE(succeeded(c)) << c.failure.toStdString();
    EXPECT_EQ(text("SELECT Namae FROM Tor WHERE Code = 9999999"), QStringLiteral("山田太郎商店本店支店"));
}

// A code the master holds, or an earlier line of the file gave, adds
// nothing and changes nothing, whichever engine refuses the second row.
TEST_P(MasterImportOnBothEngines, KnownCodesAreSkippedAndARepeatedCodeIsAddedOnceFromItsFirstLine) {
    exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000005', '元の名前')");
    // Codes are compared after padding: 6 and 0006 both become 0000000000006, so the third line
    // counts as a repeat of the second.
    const QString path = writeLines(ProductImportFileName, {
        product("5", "新しい名前"), product("6", "一回目"), product("0006", "二回目"),
    });
    const ImportOutcome o = importProducts(yearSession().db(), path);
    ASSERT_TRUE(succeeded(o));
    EXPECT_EQ(codes(o), (QStringList{"6:一回目"}));
    EXPECT_EQ(text("SELECT Namae FROM Hin WHERE Code = '0000000000005'"), QStringLiteral("元の名前"));
    // Product 5 was put in above without a size and is given none by the skipped line. The single
    // row belongs to product 6.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Siz").toInt(), 1);
    EXPECT_EQ(text("SELECT Namae FROM Hin WHERE Code = '0000000000006'"), QStringLiteral("一回目"));

    exec("INSERT INTO Tor (Code, Namae) VALUES (7, '既存')");
    // Customer codes are compared as numbers, so 08 repeats 8. Neither a known code nor a repeated
    // one counts as a refusal.
    const ImportOutcome c = importCustomers(yearSession().db(), writeLines(CustomerImportFileName, {customer("7"), customer("8"), customer("08")}));
    ASSERT_TRUE(succeeded(c)) << c.failure.toStdString();
    EXPECT_EQ(codes(c), (QStringList{"8:山田太郎商店本店支店"}));
    EXPECT_EQ(text("SELECT Namae FROM Tor WHERE Code = 7"), QStringLiteral("既存"));
    EXPECT_EQ(text("SELECT Namae FROM Tor WHERE Code = 8"), QStringLiteral("山田太郎商店本店支店"));
}

ZV_ON_BOTH_ENGINES(MasterImportOnBothEngines);

// Each file holds good lines around bad ones: the bad lines are listed by
// number with a reason, and nothing of the file reaches the masters.
TEST_F(MasterImportTest, AnyBadLineRefusesTheWholeFile) {
    // With a row in each of the three masters, the dump would also show a refused file that had
    // emptied or overwritten one of them.
    exec("INSERT INTO Hin (Code, Namae) VALUES ('0000000000001', '既存')");
    exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES ('0000000000001', '0000000000000', ' ')");
    exec("INSERT INTO Tor (Code, Namae) VALUES (1, '既存')");
    // Has no line end of its own, so each case chooses how its lines are separated and whether the
    // last one is ended.
    const QByteArray good = cp932::encode(product("10"));
    const QByteArray goodCustomer = cp932::encode(customer("10"));
    struct Case {
        const char *what;
        bool products;
        QByteArray bytes;
        QVector<int> lines;
    };
    // Reading goes on after a bad line, so one file can report several: blank lines are refused
    // and counted, giving 2 and 4. A good line given twice repeats code 10, which is no reason to
    // refuse it. The literal holding \x01 is split because the b after it would be read as another
    // hexadecimal digit.
    const QVector<Case> cases = {
        {"too few items", true, good + "\r\n1,2,3\r\n" + good, {2}},
        {"too many items", true, good + ",extra\r\n" + good, {1}},
        {"unterminated quote", true, good + "\r\n20,x,\"名前,K,箱,y,1,2,3\r\n", {2}},
        {"stray quote", true, "20,x,名\"前,K,箱,y,1,2,3\r\n" + good, {1}},
        {"text after a closing quote", true, "20,x,\"名\"前,K,箱,y,1,2,3\r\n", {1}},
        {"UTF-8 text", true, good + "\r\n" + product("21", QStringLiteral("鉛筆")).toUtf8() + "\r\n", {2}},
        {"bytes of no character", true, good + "\r\n21,x,\x85\x40,K,,y,1,2,3\r\n", {2}},
        {"control character", true, good + "\r\n21,x,a\x01" "b,K,,y,1,2,3", {2}},
        {"a huge line without end", true, good + "\r\n" + QByteArray(3 * 1024 * 1024, 'A'), {2}},
        {"blank lines", true, good + "\r\n\r\n" + good + "\r\n   \r\n", {2, 4}},
        {"empty product code", true, cp932::encode(product("")) + "\r\n" + good, {1}},
        {"product code over 13 digits", true, cp932::encode(product("12345678901234")), {1}},
        {"product code over 13 characters", true, good + "\n" + cp932::encode(product("ABCDEFGHIJKLMN")), {2}},
        {"customer code zero", false, cp932::encode(customer("0")) + "\r\n" + goodCustomer, {1}},
        {"customer code negative", false, goodCustomer + "\r\n" + cp932::encode(customer("-1")), {2}},
        {"customer code of text", false, cp932::encode(customer("ABC")) + "\r\n" + cp932::encode(customer("")), {1, 2}},
        {"customer code with a fraction", false, cp932::encode(customer("12.5")), {1}},
        {"customer code too large", false, cp932::encode(customer("99999999999")), {1}},
        {"customer code of eight figures", false, goodCustomer + "\r\n" + cp932::encode(customer("10000000")), {2}},
        {"product code over 13 bytes", true, good + "\r\n" + cp932::encode(product(QStringLiteral("ＡＢＣＤＥＦＧ"))), {2}},
    };
    const QString before = dump();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeBytes(c.products ? ProductImportFileName : CustomerImportFileName, c.bytes);
        const ImportOutcome o = c.products ? importProducts(yearSession().db(), path) : importCustomers(yearSession().db(), path);
        QVector<int> lines;
        for (const RefusedLine &r : o.refused) {
            lines << r.number;
            EXPECT_FALSE(r.reason.isEmpty());
        }
        // The whole list is compared, so a good line refused by mistake fails the test just as a
        // bad line let through does.
        EXPECT_EQ(lines, c.lines);
        // Good lines of a refused file must not be reported as added either.
        EXPECT_TRUE(o.added.isEmpty());
        EXPECT_EQ(dump(), before);
    }
}

TEST_F(MasterImportTest, AFileWithoutFinalLineEndIsReadToItsLastRecord) {
    // The two lines are separated by LF alone, which is accepted like CRLF, and nothing follows
    // the second.
    const QString path = writeBytes(ProductImportFileName, cp932::encode(product("1") + "\n" + product("2")));
    const ImportOutcome o = importProducts(yearSession().db(), path);
    ASSERT_TRUE(succeeded(o));
    EXPECT_EQ(o.added.size(), 2);
}

TEST_F(MasterImportTest, QuotedItemsHoldCommasAndDoubledQuotes) {
    // Within quotes a comma does not end the item and two quotes stand for one, so the item reads
    // A,B "C" once its outer quotes are gone.
    const QString path = writeLines(ProductImportFileName, {product("1", "\"A,B \"\"C\"\"\"")});
    ASSERT_TRUE(succeeded(importProducts(yearSession().db(), path)));
    EXPECT_EQ(text("SELECT Namae FROM Hin"), QStringLiteral("A,B \"C\""));
}

TEST_F(MasterImportTest, AMissingOrEmptyFileIsNamed) {
    // The file has not been written at this point; data.file only supplies the path.
    const ImportOutcome missing = importCustomers(yearSession().db(), data.file(CustomerImportFileName));
    EXPECT_TRUE(missing.failure.contains(CustomerImportFileName)) << missing.failure.toStdString();
    EXPECT_TRUE(missing.added.isEmpty());
    // A file with nothing but a line end is reported as a failure that names the file.
    const ImportOutcome empty = importProducts(yearSession().db(), writeBytes(ProductImportFileName, "\r\n"));
    EXPECT_TRUE(empty.failure.contains(ProductImportFileName)) << empty.failure.toStdString();
}

TEST_F(MasterImportTest, AWriteThatFailsHalfwayLeavesTheMastersAsTheyWere) {
    // In SQLite, ABORT undoes only the statement that raised it and leaves the transaction open
    // with its earlier rows. Products 1 and 2 therefore disappear only if the import itself rolls
    // back.
    exec("CREATE TRIGGER fail_third AFTER INSERT ON Siz WHEN NEW.HinCode = '0000000000003' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QString path = writeLines(ProductImportFileName, {product("1"), product("2"), product("3"), product("4")});
    const QString before = dump();
    int lastDone = 0;
    // Keeps the last count of finished records that the import reported; the second argument is
    // not used.
    const ImportOutcome o = importProducts(yearSession().db(), path, [&lastDone](int done, int) { lastDone = done; });
    EXPECT_FALSE(o.failure.isEmpty());
    EXPECT_TRUE(o.added.isEmpty());
    // The count shows that two products had been completed before the third failed. The unchanged
    // dump is thus the result of undoing them and not of an import that never began to write.
    EXPECT_EQ(lastDone, 2);
    EXPECT_EQ(dump(), before);
}

}  // namespace
}  // namespace zv::exchange
