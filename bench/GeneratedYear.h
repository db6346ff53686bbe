#pragma once
// A fiscal year's databases generated for the benchmarks: the
// installation's empty MASTER.MDB and SLIP.MDB made from schema/ in a
// temporary folder laid out as the program finds it (NENDO, PATHMASTER,
// PATHSLIP and the year's folder), filled by SQL that generates the rows.
// Generator SQL names its parts {like_this} and fill() puts them in:
// QString::arg would take the "%01" of printf's "%013d" for its own.

#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QPair>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>

namespace zv::bench {

// `sql` with every {name} replaced by its text.
inline QString fill(QString sql, const std::initializer_list<QPair<QString, QString>> &parts) {
    for (const auto &part : parts) sql.replace(QLatin1Char('{') + part.first + QLatin1Char('}'), part.second);
    return sql;
}

// A common table `name(n)` counting from 1 to `count`, for a statement
// that begins "WITH RECURSIVE".
inline QString counting(const QString &name, long long count) {
    return QStringLiteral("%1(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM %1 WHERE n < %2)").arg(name).arg(count);
}

// The installation's empty MASTER.MDB and SLIP.MDB made in `folder` and
// opened as one connection: the master, with the slip attached as "slip".
inline db::DatabasePtr openEmptyYear(const QString &folder) {
    const QString master = QDir(folder).filePath(QStringLiteral("MASTER.MDB"));
    const QString slip = QDir(folder).filePath(QStringLiteral("SLIP.MDB"));
    db::createDatabase(master, db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
    db::createDatabase(slip, db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
    db::DatabasePtr year = db::Database::open(master);
    year->attach(slip, QStringLiteral("slip"));
    return year;
}

class GeneratedYear {
public:
    explicit GeneratedYear(int year = 2024) : year_(year) {
        const QString base = QDir(dir_.path()).absolutePath() + QLatin1Char('/');
        QDir(dir_.path()).mkpath(QString::number(year));
        db::createDatabase(master(), db::DbKind::Master, QStringLiteral(ZORVEK_SCHEMA_DIR));
        db::createDatabase(slip(), db::DbKind::Slip, QStringLiteral(ZORVEK_SCHEMA_DIR));
        // The company's fiscal period is the year's, April to March.
        db::Database::open(master())->execute(QStringLiteral("UPDATE Com SET SKai=?, EKai=?"),
                                              {QString::number(year) + QStringLiteral("0401"),
                                               QString::number(year + 1) + QStringLiteral("0331")});
        writeFile(QStringLiteral("NENDO"), QByteArray::number(year));
        writeFile(QStringLiteral("PATHMASTER"), base.toUtf8());
        writeFile(QStringLiteral("PATHSLIP"), base.toUtf8());
    }

    // The folder the program runs in: its path files lie here.
    QString folder() const { return dir_.path(); }
    QString master() const { return yearFile(QStringLiteral("MASTER.MDB")); }
    QString slip() const { return yearFile(QStringLiteral("SLIP.MDB")); }

    // A session on the year as the running program has it: the master
    // file with the slip file attached, both in write-ahead-log mode;
    // office 1, a fiscal year from April to March, every setting at its
    // default.
    Session open() const {
        Session s;
        s.MasterDB = db::Database::open(master());
        s.MasterDB->attach(slip(), QStringLiteral("slip"));
        s.MasterDB->useWriteAheadLog();
        s.gNendo = s.gLatestNendo = year_;
        s.gFiscalStartMonth = 4;
        s.gFiscalEndMonth = 3;
        s.gEigCode = 1;
        return s;
    }

    // Office 1 and sales slips 1 to `slips` of `lines` lines each, spread
    // over the year, to customers 10 to 509, every line posted; the
    // office's sales counter stands after the last slip. Line e of slip
    // n sells product (7n + e) mod 100,000.
    void addSalesSlips(db::Database &db, int slips, int lines) const {
        const std::initializer_list<QPair<QString, QString>> parts{
            {QStringLiteral("slips"), counting(QStringLiteral("slip"), slips)},
            {QStringLiteral("lines"), counting(QStringLiteral("eda"), lines)},
            {QStringLiteral("day"), QStringLiteral("date('%1-04-01', '+' || (slip.n % 365) || ' days')").arg(year_)}};
        db::Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO Eig (Code, Namae, DurNo) VALUES (1, '本店', ?)"), {slips + 1});
        db.execute(fill(QStringLiteral("WITH RECURSIVE {slips} INSERT INTO Dur (Dno, Hizuke, TanCode, TbnCode, "
                                       "TorCode, Tekiyo, SNo, Kubun, NouCode, TakCode, Koguchi, Point, EigCode) "
                                       "SELECT slip.n, {day}, 1, 1, 10 + slip.n % 500, ' ', 0, 0, 0, 0, 0, 0, 1 "
                                       "FROM slip"),
                        parts));
        db.execute(fill(QStringLiteral("WITH RECURSIVE {slips}, {lines} INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, "
                                       "HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, STanka, SGaku, UTanka, "
                                       "UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) "
                                       "SELECT slip.n, eda.n, 0, {day}, printf('%013d', (slip.n * 7 + eda.n) % 100000), "
                                       "'商品', '0000000000000', ' ', 1, eda.n, 500, 500 * eda.n, 1000, "
                                       "1000 * eda.n, 10 + slip.n % 500, 100 * eda.n, 1, 1, 1 + (slip.n % 12), 0 "
                                       "FROM slip, eda"),
                        parts));
        tx.commit();
    }

private:
    QString yearFile(const QString &name) const {
        return QDir(dir_.path()).filePath(QString::number(year_) + QLatin1Char('/') + name);
    }
    void writeFile(const QString &name, const QByteArray &text) const {
        QFile f(QDir(dir_.path()).filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(text + "\r\n");
    }

    QTemporaryDir dir_;
    int year_;
};

// The year a benchmark program works on, made and filled by `fill` once
// for the whole run; the session open on it.
template <class Fill>
Session &openSharedYear(Fill fill) {
    struct Shared {
        GeneratedYear files;
        Session session = files.open();
    };
    static const std::unique_ptr<Shared> year = [&] {
        auto y = std::make_unique<Shared>();
        fill(*y->session.MasterDB);
        return y;
    }();
    return year->session;
}

}  // namespace zv::bench
