// Masters as text files: every line splits into as many items as its
// header, values written as stored, quoted only when they must be, and
// a file that cannot be written is named and left as it was.

#include "exchange/MasterCatalogue.h"
#include "exchange/MasterText.h"

#include "foundation/YearFixture.h"
#include "platform/Cp932.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace zv::exchange {
namespace {

// The items of one line, read back the way a spreadsheet reads CSV.
QStringList items(const QString &line) {
    QStringList out;
    QString item;
    // The reader's only state: while quoted is set, a comma belongs to the item instead of ending
    // it.
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, so the second is skipped. "A,B" in
            // quotes reads as A,B, and """本""店" reads as "本"店.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                item += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                item += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            out << item;
            item.clear();
        } else {
            item += c;
        }
    }
    // The last item has no comma after it and is added here, so "1," gives two items and an empty
    // line gives one empty item.
    out << item;
    return out;
}

class MasterTextTest : public test::YearFixture {
protected:
    // Exports to one fixed file name, so a later call in the same test meets the earlier file. The
    // number must have a catalogue entry, as the pointer is dereferenced unchecked. A file that
    // cannot be opened comes back as no bytes, which lines() turns into an empty list, so the
    // callers' size checks fail.
    QByteArray exportBytes(int number, TextExportResult *result = nullptr) {
        const QString path = data.file(QStringLiteral("out.txt"));
        const TextExportResult r = writeMasterText(yearSession().db(), *masterEntry(number), path);
        if (result) *result = r;
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList lines(const QByteArray &bytes) {
        // The split ignores quotes, so a CRLF left inside a value would show up as an extra line.
        // The text after the final CRLF is the empty last element, dropped below.
        QStringList l = cp932::decode(bytes).split(QStringLiteral("\r\n"));
        EXPECT_TRUE(l.last().isEmpty()) << "every line ends with CRLF";
        l.removeLast();
        return l;
    }
};

TEST_F(MasterTextTest, ProductLinesStandUnderTheirHeaderOnePerSize) {
    exec("INSERT INTO Hin (Code, Namae, Kana, PNamae, Ryaku, Kata, TniCode, ZeiFlag, ZaiFlag) "
         "VALUES ('0000000001234', '鉛筆', 'ｴﾝﾋﾟﾂ', '鉛筆HB', 'ｴﾝ', 'HB', 3, 1, 2)");
    // A product with no size gives no line, hence two records for two products: both come from the
    // sizes of the first.
    exec("INSERT INTO Hin (Code, Namae) VALUES ('NOSIZE', 'サイズなし')");
    exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, Uri1, STanka, TniCode) VALUES "
         "('0000000001234', '0000000000000', '標準', 1500, 12.5, -3, 7), ('0000000001234', 'L', 'Ｌ', 1600, 0, 0, 7)");
    TextExportResult result;
    const QStringList l = lines(exportBytes(1, &result));
    ASSERT_TRUE(result.written) << result.error.toStdString();
    EXPECT_EQ(result.records, 2);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], masterEntry(1)->header);
    const QStringList header = items(l[0]);
    ASSERT_EQ(header.size(), 46);
    for (const QString &line : l.mid(1)) {
        const QStringList v = items(line);
        ASSERT_EQ(v.size(), 46) << line.toStdString();
        const auto under = [&](const QString &heading) { return v[header.indexOf(heading)]; };
        EXPECT_EQ(under(QStringLiteral("商品ｺｰド")), QStringLiteral("0000000001234"));
        EXPECT_EQ(under(QStringLiteral("型名")), QStringLiteral("HB"));
        EXPECT_EQ(under(QStringLiteral("税区分")), QStringLiteral("1"));
        EXPECT_EQ(under(QStringLiteral("在庫ﾌﾗｸﾞ")), QStringLiteral("2"));
        EXPECT_EQ(v[header.indexOf(QString())], QString());  // the internal size item
        // The product's own unit is 3, so 7 shows that the value was taken from the size row.
        EXPECT_EQ(v[45], QStringLiteral("7"));               // the size's unit under the last item
    }
    // Codes are text and keep their leading zeros, and the price is written without decimals or
    // grouping.
    EXPECT_EQ(items(l[1]).mid(20, 6),
              (QStringList{"0000000001234", "0000000000000", "", "標準", "", "1500"}));
    EXPECT_EQ(items(l[1])[38], QStringLiteral("12.5"));  // 販売価格1
    EXPECT_EQ(items(l[1])[43], QStringLiteral("-3"));    // 標準仕入価格
}

TEST_F(MasterTextTest, CustomerLinesKeepTwentyNineItemsWhateverTheyHold) {
    // The first row holds a comma and quotes, the second a line break and a NULL, which are the
    // values that could shift the items of a line.
    exec("INSERT INTO Tor (Code, TbnCode, Namae, Tenmei, Sime, seikyu, BankCode) "
         "VALUES (5, 2, 'A,B', '\"本\"店', 20, 1, 9), (6, 2, '改行\r\nあり', NULL, 31, 0, 0)");
    const QByteArray bytes = exportBytes(14);
    const QStringList l = lines(bytes);
    ASSERT_EQ(l.size(), 3) << "a line break in a value is no line of its own";
    const QStringList header = items(l[0]);
    ASSERT_EQ(header.size(), 29);
    const QStringList first = items(l[1]);
    ASSERT_EQ(first.size(), 29);
    EXPECT_EQ(first[3], QStringLiteral("A,B"));
    EXPECT_EQ(first[4], QStringLiteral("\"本\"店"));
    EXPECT_EQ(first[19], QStringLiteral("20"));
    EXPECT_EQ(first[20], QString());  // internal
    EXPECT_EQ(first[27], QString());  // history flag
    EXPECT_EQ(first[28], QStringLiteral("9"));
    const QStringList second = items(l[2]);
    ASSERT_EQ(second.size(), 29);
    // The CR and LF together become one space, not two.
    EXPECT_EQ(second[3], QStringLiteral("改行 あり"));
    // Checked on the raw bytes because items() reads 5 and "5" alike: only here would needless
    // quotes around a number or an empty item be noticed.
    EXPECT_TRUE(bytes.contains(cp932::encode(QStringLiteral("5,2,,\"A,B\",\"\"\"本\"\"店\","))));
}

// The whole file is what the CP932 converter makes of its text, however
// ASCII, double-byte, half-width and unconvertible characters mix and
// however long the file grows.
TEST_F(MasterTextTest, TheFileIsItsTextInCp932) {
    const QStringList names{QStringLiteral("箱"), QStringLiteral("ABC"), QStringLiteral("ｹｰｽ12"),
                            QStringLiteral("x😀y"), QStringLiteral("ダース~\\"), QStringLiteral("㎏")};
    QString expected = masterEntry(8)->header + QStringLiteral("\r\n");
    for (int code = 1; code <= 3000; ++code) {
        // The names rotate by code modulo 6: code 1 gives ABC1, code 3 gives x😀y3 and code 6 gives
        // 箱6.
        const QString name = names[code % names.size()] + QString::number(code);
        exec("INSERT INTO Tni (Code, Namae) VALUES (?, ?)", {code, name});
        // No name holds a comma, a quote or a line break, so the expected lines need no quoting.
        expected += QStringLiteral("%1,%2\r\n").arg(code).arg(name);
    }
    TextExportResult result;
    const QByteArray bytes = exportBytes(8, &result);
    ASSERT_TRUE(result.written) << result.error.toStdString();
    EXPECT_EQ(result.records, 3000);
    // First met in code 15, written as x?y15. The character outside CP932 becomes a single
    // question mark although QString holds it as two units. The comparison below cannot show this,
    // since it uses the same converter on both sides.
    EXPECT_TRUE(bytes.contains("x?y1"));
    EXPECT_EQ(bytes, cp932::encode(expected));
}

TEST_F(MasterTextTest, EveryMasterHasAsManyColumnsAsHeaderItems) {
    for (const MasterEntry &e : masterCatalogue()) {
        SCOPED_TRACE(e.title.toStdString());
        // Both texts are split at each comma, so a column expression with a comma inside, such as
        // a function call with two arguments, would count as two.
        EXPECT_EQ(e.columns.split(u',').size(), e.header.split(u',').size());
        // Opening the query makes the database resolve the tables and columns that the entry
        // names.
        EXPECT_NO_THROW(yearSession().db().openRecordset(textExportQuery(e)));
    }
    // Numbers without an entry give null instead of a neighbouring master.
    EXPECT_EQ(masterEntry(0), nullptr);
    EXPECT_EQ(masterEntry(17), nullptr);
}

TEST_F(MasterTextTest, AMasterWithoutRecordsIsSeenAsSuch) {
    exec("INSERT INTO Hin (Code, Namae) VALUES ('1', 'サイズなし')");
    // The product is stored but has no size, so the answer follows the lines an export would
    // write, not the rows in Hin.
    EXPECT_FALSE(masterHasRecords(yearSession().db(), *masterEntry(1)));
    EXPECT_FALSE(masterHasRecords(yearSession().db(), *masterEntry(8)));
    exec("INSERT INTO Tni (Code, Namae) VALUES (1, '個')");
    EXPECT_TRUE(masterHasRecords(yearSession().db(), *masterEntry(8)));
}

TEST_F(MasterTextTest, ATargetThatCannotBeWrittenIsNamedAndLeftAsItWas) {
    exec("INSERT INTO Tni (Code, Namae) VALUES (1, '個')");
    struct Case {
        const char *what;
        QString path;
        // Runs just before the case's export, so the files it creates are not there during earlier
        // cases.
        std::function<void()> prepare;
    };
    const QString open = data.file(QStringLiteral("open.txt"));
    const QString locked = data.file(QStringLiteral("locked"));
    QDir(data.root()).mkdir(QStringLiteral("locked"));
    const QVector<Case> cases = {
        {"missing folder", data.file(QStringLiteral("nowhere/out.txt")), [] {}},
        {"open in a spreadsheet", open,
         [&] {
             data.writeFile(QStringLiteral("open.txt"), "old");
             // A lock file of this form beside a document is how a spreadsheet program marks it as
             // open.
             data.writeFile(QStringLiteral(".~lock.open.txt#"), "x");
         }},
        {"a folder under the file's name", locked, [] {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // Empty means that there is no file to preserve: the path is missing, or it is a folder,
        // which cannot be opened for reading. The existing file must therefore have content, here
        // "old".
        const QByteArray before = QFile::exists(c.path) ? [&] { QFile f(c.path); f.open(QIODevice::ReadOnly); return f.readAll(); }() : QByteArray();
        const TextExportResult r = writeMasterText(yearSession().db(), *masterEntry(8), c.path);
        EXPECT_FALSE(r.written);
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("エラー："))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QFileInfo(c.path).fileName())) << r.error.toStdString();
        if (before.isEmpty()) {
            EXPECT_FALSE(QFileInfo(c.path).isFile());
        } else {
            QFile f(c.path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), before);
        }
        // No working file may stay behind after a failure. Names with a leading dot are listed
        // only with the Hidden filter, and the lock file starts with ".~", so it does not match.
        EXPECT_TRUE(QDir(QFileInfo(c.path).absolutePath()).entryList({QStringLiteral(".out*"), QStringLiteral(".open*")}, QDir::Hidden | QDir::Files).isEmpty());
    }
}

TEST_F(MasterTextTest, AnExistingFileIsReplacedWhole) {
    exec("INSERT INTO Tni (Code, Namae) VALUES (1, '個'), (2, 'ﾀﾞｰｽ')");
    // Longer than the new text, so writing over the start without dropping the rest would leave a
    // tail of x and fail the comparison.
    data.writeFile(QStringLiteral("out.txt"), QByteArray(5000, 'x'));
    EXPECT_EQ(exportBytes(8), cp932::encode(QStringLiteral("単位ｺｰﾄﾞ,単位名\r\n1,個\r\n2,ﾀﾞｰｽ\r\n")));
}

}  // namespace
}  // namespace zv::exchange
