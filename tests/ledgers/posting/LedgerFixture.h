#pragma once
// A fiscal year from April 2024 with two offices, products A, B, C and
// the set S (2 x A, 1 x B), customers 10 (tax per line), 11 (tax per
// invoice) and 12 (delivery place 1 invoiced through it, place 2 invoiced
// to itself), suppliers 20 (tax per line) and 21 (tax per invoice); tax 8%
// up to 2024-09-30 and 10% after. Slips are written straight into the
// slip tables, marked for the ledger run, or saved through slip entry.
// The year is on files or, for a fixture run on both engines
// (OnBothEngines), on the test server.

#include "ledgers/engine/LedgerRunner.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipFixture.h"

#include <QDir>
#include <memory>
#include <optional>
#include <vector>

namespace zv::test {

struct SlipDraftHead {
    bool sales = true;
    long dno = 1;
    int office = 1;
    long partner = 10;
    long nou = 0;
    int settle = 0;  // 0 on account, 1 cash
    QString date = QStringLiteral("2024-06-10");
    QVariant getudo = 6;
};

struct LineDraft {
    QString hin = QStringLiteral("A");
    Currency suu = 1;
    Currency price = 100;
    std::optional<Currency> amount = std::nullopt;  // quantity x price unless given
    Currency tax = 0;
    int zeiFlag = 3;
    int kubun = 0;
    QString siz = QStringLiteral("1");
    int flag = -1;
};

class LedgerFixture : public SlipFixture {
protected:
    void SetUp() override {
        SlipFixture::SetUp();
        if (!ready()) return;
        session.gTaxRateBefore = Currency(8);
        session.gTaxRateAfter = Currency(10);
        session.gTaxChangeDate = QDate(2024, 9, 30);
        session.gPriceMemoryMode = 0;
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売')");
        exec("INSERT INTO Sbn (Code, Namae) VALUES (2, '問屋')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) VALUES "
             "(11, 1, '請求書単位', 1, 1, 1, 31), (12, 1, '納品先あり', 3, 1, 1, 20)");
        exec("INSERT INTO Nou (TorCode, Code, Namae, SeiFlag) VALUES (12, 1, '一号店', 1), (12, 2, '二号店', 2)");
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) VALUES "
             "(21, 2, '請求書単位仕入', 1, 1, 1, 31)");
        exec("INSERT INTO Hin (Code, Namae, Kata, DaiCode, MakCode, PFlag, Point) VALUES "
             "('A', '商品A', 'A-1', 1, 1, 2, 3), ('B', '商品B', NULL, 1, 9, 0, 0), ('C', '商品C', NULL, 0, 0, 0, 0), "
             "('S', 'セットS', NULL, 0, 0, 0, 0)");
        exec("INSERT INTO Siz (HinCode, Code, Namae, Uri1, Teika) VALUES ('A', '1', '大', 300, 500), "
             "('A', '2', '小', 150, 250), ('B', '1', '中', 400, 600), ('C', '1', '特', 0, 0), ('S', '1', '組', 0, 0)");
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES "
             "('S', '1', 'A', '1', 2), ('S', '1', 'B', '1', 1)");
        exec("INSERT INTO Dai (DaiCode, Namae) VALUES (1, '食品')");
        exec("INSERT INTO Mak (Code, Namae) VALUES (1, 'メーカー1')");
    }

    // A slip header and its lines, straight into the slip tables.
    void addSlip(const SlipDraftHead &s, const QVector<LineDraft> &lines) {
        if (s.sales)
            exec("INSERT INTO Dur (Dno, EigCode, TorCode, NouCode, Kubun, Hizuke) VALUES (?, ?, ?, ?, ?, ?)",
                 {qlonglong(s.dno), s.office, qlonglong(s.partner), qlonglong(s.nou), s.settle, s.date});
        else
            exec("INSERT INTO Dsr (Dno, EigCode, SirCode, Kubun, Hizuke) VALUES (?, ?, ?, ?, ?)",
                 {qlonglong(s.dno), s.office, qlonglong(s.partner), s.settle, s.date});
        addLines(s, lines);
    }
    // Lines without a header.
    void addLines(const SlipDraftHead &s, const QVector<LineDraft> &lines) {
        const QString sql = QStringLiteral(
                                "INSERT INTO %1 (Dno, EigCode, Eda, Kubun, Hizuke, HinCode, SizCode, Suu, UTanka, UGaku, "
                                "ZeiGaku, ZeiFlag, %2, Getudo, ThiFlag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(s.sales ? "Dud" : "Dsd", s.sales ? "TorCode" : "SirCode");
        int eda = 0;
        for (const LineDraft &l : lines)
            exec(sql, {qlonglong(s.dno), s.office, ++eda, l.kubun, s.date, l.hin, l.siz, l.suu.toVariant(),
                       l.price.toVariant(), l.amount.value_or(l.suu * l.price).toVariant(), l.tax.toVariant(),
                       l.zeiFlag, qlonglong(s.partner), s.getudo, l.flag});
    }

    ledgers::RunOutcome run() {
        return ledgers::RunLedger(
            ledgers::PostingContext::of(session, [this](const QString &c) { captions << c; }), -1,
            session.gPriceMemoryMode == 0);
    }
    // The session on another copy of the year.
    Session sessionOn(const db::DatabasePtr &db) const {
        Session s = session;
        s.MasterDB = db;
        return s;
    }

    Currency value(const QString &sql, const QVariantList &params) {
        return Currency::fromVariant(scalar(sql, params));
    }
    Currency thiD(const QString &hin, const QString &siz, int office, int month, const QString &column) {
        return value(QStringLiteral("SELECT %1 FROM ThiD WHERE HinCode=? AND SizCode=? AND EigCode=? AND Getudo=?")
                         .arg(column),
                     {hin, siz, office, month});
    }
    Currency ttoD(long tor, long nou, int office, int month, const QString &column) {
        return value(QStringLiteral("SELECT %1 FROM TtoD WHERE TorCode=? AND NouCode=? AND EigCode=? AND Getudo=?")
                         .arg(column),
                     {qlonglong(tor), qlonglong(nou), office, month});
    }
    Currency tsiD(long sir, int office, int month, const QString &column) {
        return value(QStringLiteral("SELECT %1 FROM TsiD WHERE SirCode=? AND EigCode=? AND Getudo=?").arg(column),
                     {qlonglong(sir), office, month});
    }

    bool onServer() const { return engine() == TestEngine::Server; }

    // Every write of the kind `event` ("INSERT", "UPDATE OF Gaku"...) into
    // `table` ("slip.TtoD", "main.Tka": the file it lies in) fails from now
    // on, with the text 書き込みできません, where `when` (on NEW) holds.
    void failWrites(const QString &event, const QString &table, const QString &when = {}) {
        if (!onServer()) {
            exec(QStringLiteral("CREATE TEMP TRIGGER failing BEFORE %1 ON %2 %3 BEGIN "
                                "SELECT RAISE(ABORT, '書き込みできません'); END")
                     .arg(event, table, when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when));
            return;
        }
        failingTable = table.section('.', 1);
        exec("CREATE OR REPLACE FUNCTION failing() RETURNS trigger LANGUAGE plpgsql AS "
             "'BEGIN RAISE EXCEPTION ''書き込みできません''; END'");
        exec(QStringLiteral("CREATE TRIGGER failing BEFORE %1 ON %2 FOR EACH ROW %3 EXECUTE FUNCTION failing()")
                 .arg(event, failingTable, when.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(when)));
    }
    void stopFailing() {
        exec(onServer() ? QStringLiteral("DROP TRIGGER failing ON ") + failingTable : QStringLiteral("DROP TRIGGER failing"));
    }

    // A copy of the year as it stands, opened as the program opens a year:
    // files in a folder of their own, or another pair of schemas.
    db::DatabasePtr copyYear(const QString &name) {
        if (!onServer()) {
            QDir().mkpath(data.file(name));
            const QString master = data.file(name + "/MASTER.MDB");
            const QString slip = data.file(name + "/SLIP.MDB");
            session.db().execute("VACUUM main INTO ?", {master});
            session.db().execute("VACUUM slip INTO ?", {slip});
            auto copy = db::Database::open(master);
            copy->attach(slip, "slip");
            return copy;
        }
        const QStringList from = yearAddress().section(':', 1).split(',');
        copies.push_back(std::make_unique<EngineYear>(TestEngine::Server, data, 2024));
        const db::ServerSchemas &to = copies.back()->schemas();
        db::Transaction tx(session.db());
        for (const auto &[source, target, alias] :
             {std::tuple{from[0], to.master, "main"}, std::tuple{from[1], to.slip, "slip"}}) {
            for (const QString &table : session.db().tableNames(alias)) {
                exec(QStringLiteral("DELETE FROM %1.%2").arg(target.toLower(), table));
                exec(QStringLiteral("INSERT INTO %1.%3 SELECT * FROM %2.%3").arg(target.toLower(), source.toLower(), table));
            }
        }
        tx.commit();
        return copies.back()->open();
    }

    QStringList captions;

private:
    QString failingTable;
    std::vector<std::unique_ptr<EngineYear>> copies;
};

}  // namespace zv::test
