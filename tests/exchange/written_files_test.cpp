// The files the program writes for other programs and for the operator,
// each through the function its screen calls:
//  - every comma-separated file (the receiving run's error file, a master
//    text file, the journal file) reads back, by a strict reader of such
//    files, as the fields it was written with, whatever its texts hold;
//  - at every file the program writes or appends to, a symbolic link or a
//    hard link stops the work with a word naming the file before anything
//    is written, and the file the link reaches stays as it was.

#include "ReceiveFixture.h"

#include "accounting/JournalFile.h"
#include "exchange/MasterCatalogue.h"
#include "exchange/MasterText.h"
#include "foundation/LostCharacters.h"
#include "foundation/PathFiles.h"
#include "foundation/Session.h"
#include "platform/Cp932.h"
#include "platform/db/DbError.h"
#include "platform/db/FileBackup.h"
#include "platform/xlsx/SafeFileWrite.h"
#include "print/PdfPages.h"
#include "shell/SettingsRows.h"
#include "support/CurrentFolder.h"
#include "support/Rfc4180.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <unistd.h>

namespace zv::test {
namespace {

QByteArray writtenBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

class WrittenFilesTest : public ReceiveFixture {
public:
    // What the tables of writers below reach.
    using ReceiveFixture::data;
    using ReceiveFixture::exec;
    using ReceiveFixture::yearSession;

    void SetUp() override {
        ReceiveFixture::SetUp();
        if (!ready()) return;
        QDir(data.root()).mkpath(QStringLiteral("out"));
        data.writeFile(accounting::JournalPathFile, data.file("out/yayoi.csv").toUtf8() + "\r\n");
    }

    // The receiving run's error file, of a row of an unknown product named
    // `text`, in the data folder; the word of a refusal, "" when written.
    QString errorFile(const QString &text) {
        sale(QStringLiteral("0000000000099"), {{"HinNamae", text}});
        const exchange::ReceiveOutcome o = run();
        QString error, notice;
        if (!exchange::appendErrorFile(errorFilePath(), o.rejected, QDateTime(QDate(2024, 6, 5), QTime(9, 7, 3)),
                                       &error, &notice))
            return error.isEmpty() ? QStringLiteral("(refused without a word)") : error;
        return {};
    }
    QString errorFilePath() { return data.file(exchange::ErrorFileName); }

    // The customer master as a text file, customer 10 named `text`.
    QString masterText(const QString &text) {
        exec("UPDATE Tor SET Namae = ? WHERE Code = 10", {text});
        const exchange::TextExportResult r =
            exchange::writeMasterText(yearSession().db(), *exchange::masterEntry(CustomerMaster), masterTextPath());
        return r.written ? QString() : r.error;
    }
    QString masterTextPath() { return data.file("out/TOKUI.TXT"); }
    static constexpr int CustomerMaster = 14;

    // June's journal of closing day 20: customer 10, short name `text`,
    // sold 1,000 with 100 tax.
    QString journal(const QString &text) {
        exec("UPDATE Tor SET Ryaku = ? WHERE Code = 10", {text});
        exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (1, '2024-06-05', 10, 0, 0, 1)");
        exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, UGaku, ZeiGaku, ZeiFlag, TorCode, EigCode, Getudo, ThiFlag) "
             "VALUES (1, 1, 0, '2024-06-05', 1000, 100, 1, 10, 1, 6, 0)");
        CurrentFolder here(data.root());
        const accounting::JournalOutcome out =
            accounting::WriteJournalFile(yearSession(), {QDate(2024, 6, 1), QDate(2024, 6, 30), 20, 1});
        return out.written ? QString() : out.message;
    }
    QString journalPath() { return data.file("out/yayoi.csv"); }

    // The rows and files an earlier case left, gone.
    void fresh() {
        for (const char *table : {"DudR", "Dud", "Dur"}) exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        exec("DELETE FROM Siz WHERE HinCode = '0000000000099'");
        exec("DELETE FROM Hin WHERE Code = '0000000000099'");
        exec("DELETE FROM Tor WHERE Code >= 100");
        for (const QString &folder : {QStringLiteral("out"), QStringLiteral("elsewhere")}) {
            QDir(data.file(folder)).removeRecursively();
            QDir(data.root()).mkpath(folder);
        }
        QFile::remove(errorFilePath());
    }
};

// The comma-separated files: what a text is written as, the record of it
// (by its first field), how many fields that record has and where the
// text stands in it.
struct DelimitedFile {
    const char *name;
    QString (WrittenFilesTest::*write)(const QString &text);
    QString (WrittenFilesTest::*path)();
    const char *key;
    int fields;
    int textField;
};
const DelimitedFile DelimitedFiles[] = {
    {"エラー.txt", &WrittenFilesTest::errorFile, &WrittenFilesTest::errorFilePath, "0000000000099", 2, 1},
    {"得意先マスター", &WrittenFilesTest::masterText, &WrittenFilesTest::masterTextPath, "10", 29, 3},
    {"仕訳ファイル", &WrittenFilesTest::journal, &WrittenFilesTest::journalPath, "1000", 24, 13},
};

// QuotedTexts holding a comma, a double quote, both, blanks beside them: a
// reader finds each whole in its field.
const char *const QuotedTexts[] = {"山田,商店", "\"本\"店", " a , \"b\" ,c", "\",\""};

TEST_F(WrittenFilesTest, EveryCommaSeparatedFileReadsBackAsItsFieldsWhateverTheTextsHold) {
    for (const DelimitedFile &file : DelimitedFiles) {
        for (const auto &text : QuotedTexts) {
            SCOPED_TRACE(testing::Message() << file.name << " / " << text);
            fresh();
            ASSERT_EQ((this->*file.write)(QString::fromUtf8(text)), QString());
            const QByteArray bytes = writtenBytes((this->*file.path)());
            const QVector<QStringList> records = readRfc4180(cp932::decode(bytes));
            const auto record = std::find_if(records.begin(), records.end(), [&](const QStringList &r) {
                return r.value(0) == QLatin1String(file.key);
            });
            ASSERT_NE(record, records.end()) << bytes.toStdString();
            EXPECT_EQ(record->size(), file.fields) << record->join(u'|').toStdString();
            EXPECT_EQ(record->value(file.textField), QString::fromUtf8(text)) << record->join(u'|').toStdString();
            EXPECT_TRUE(bytes.endsWith("\r\n"));
        }
    }
}

// Every writer of a file the program makes or appends to, with what it
// writes at `target`: the word of its refusal, "" when it wrote.
struct ProgramWriter {
    const char *what;
    QString (*target)(WrittenFilesTest &);
    QString (*write)(WrittenFilesTest &, const QString &target);
};

QString refusedOrThrown(const std::function<QString()> &write) {
    try {
        return write();
    } catch (const db::DbError &e) {
        return e.description();
    }
}

const ProgramWriter ProgramWriters[] = {
    {"エラー.txt (データ受信)", [](WrittenFilesTest &t) { return t.errorFilePath(); },
     [](WrittenFilesTest &t, const QString &) { return t.errorFile(QStringLiteral("未登録")); }},
    {"マスターのテキスト出力", [](WrittenFilesTest &t) { return t.masterTextPath(); },
     [](WrittenFilesTest &t, const QString &) { return t.masterText(QStringLiteral("得意先")); }},
    {"弥生会計の仕訳ファイル", [](WrittenFilesTest &t) { return t.journalPath(); },
     [](WrittenFilesTest &t, const QString &) { return t.journal(QStringLiteral("得意先")); }},
    {"書き換え箇所の一覧", [](WrittenFilesTest &t) { return LostCharacters::listBeside(t.masterTextPath()); },
     [](WrittenFilesTest &t, const QString &) {
         // Twenty-one customers named with a character the code page lacks:
         // more places than the notice shows.
         for (int code = 100; code <= 120; ++code)
             t.exec("INSERT INTO Tor (Code, Namae, TbnCode, Sime) VALUES (?, '𠮷野家', 3, 31)", {code});
         const exchange::TextExportResult r =
             exchange::writeMasterText(t.yearSession().db(), *exchange::masterEntry(14), t.masterTextPath());
         return r.written ? QString() : r.error;
     }},
    {"エクセルのブック・帳票の控え", [](WrittenFilesTest &t) { return t.data.file("out/一覧.xlsx"); },
     [](WrittenFilesTest &, const QString &target) {
         QString error;
         return xlsx::writeFileSafely(target, QByteArray("PK book"), &error) ? QString() : error;
     }},
    {"PDF", [](WrittenFilesTest &t) { return t.data.file("out/印刷.pdf"); },
     [](WrittenFilesTest &t, const QString &target) {
         t.data.writeFile("page.pdf", "%PDF-1.4 page");
         QString error;
         return pdf::joinFiles({t.data.file("page.pdf")}, target, &error) ? QString() : error;
     }},
    {"設定の文字列（401）", [](WrittenFilesTest &t) { return t.data.file("out/401"); },
     [](WrittenFilesTest &t, const QString &) {
         Settings running;
         return SettingsRows(t.yearSession().db(), t.data.file("out"), running).save(401, QStringLiteral("1"), QStringLiteral("文字列"));
     }},
    {"パスファイル", [](WrittenFilesTest &t) { return t.data.file("out/PATHMASTER"); },
     [](WrittenFilesTest &t, const QString &) {
         return refusedOrThrown([&] {
             PathFiles::writeItem(t.data.file("out"), QStringLiteral("PATHMASTER"), QStringLiteral("/data"));
             return QString();
         });
     }},
    {"データベースの控え", [](WrittenFilesTest &t) { return t.data.file("out/MASTER.BAK"); },
     [](WrittenFilesTest &t, const QString &target) {
         const QString source = t.data.file("out/source.db");
         db::Database::open(source, db::OpenMode::Create)->execute(QStringLiteral("CREATE TABLE t (n INTEGER)"));
         return refusedOrThrown([&] {
             db::backupDatabaseFile(source, target);
             return QString();
         });
     }},
};

TEST_F(WrittenFilesTest, ALinkAtAnyWrittenFileStopsTheWorkNamingItAndLeavesTheLinkedFile) {
    for (const ProgramWriter &writer : ProgramWriters) {
        for (const bool hard : {false, true}) {
            SCOPED_TRACE(testing::Message() << writer.what << (hard ? " / hard link" : " / symbolic link"));
            fresh();
            const QString target = writer.target(*this);
            const QString outside = data.file("elsewhere/outside.txt");
            data.writeFile("elsewhere/outside.txt", "kept\r\n");
            ASSERT_TRUE(hard ? ::link(QFile::encodeName(outside).constData(), QFile::encodeName(target).constData()) == 0
                             : QFile::link(outside, target));
            const QString word = writer.write(*this, target);
            EXPECT_TRUE(word.contains(QFileInfo(target).fileName())) << word.toStdString();
            EXPECT_TRUE(word.contains(QStringLiteral("リンク"))) << word.toStdString();
            EXPECT_EQ(writtenBytes(outside), QByteArray("kept\r\n"));
            EXPECT_EQ(QFileInfo(target).isSymLink(), !hard);
        }
    }
}

}  // namespace
}  // namespace zv::test
