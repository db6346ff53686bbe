#include "exchange/ReceiveRun.h"

#include "foundation/Dates.h"
#include "foundation/Global.h"
#include "foundation/SlipCounters.h"
#include "foundation/Tax.h"
#include "foundation/Values.h"
#include "foundation/dbAccess.h"
#include "platform/Cp932.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <array>
#include <optional>
#include <vector>

namespace zv::exchange {

const QString ErrorFileName = QStringLiteral("エラー.txt");

namespace {

constexpr int MaxLines = 15;
constexpr int MaxCodeLength = 13;
enum Flag { Waiting = 0, MasterMissing = 1, OtherYear = 2, Invalid = 3 };

// What differs between the two kinds.
struct Kind {
    bool sales;
    QString staging, header, lines, counter, partnerField, partnerTable, classField;
    QString priceField;  // the size's price the line keeps as its cost or list price
    QString amountField, unitField;  // the row's own price and amount
    QString partnerWord;
};

Kind kindOf(ReceiveKind k) {
    if (k == ReceiveKind::Sales)
        return {true, QStringLiteral("DudR"), QStringLiteral("Dur"), QStringLiteral("Dud"), QStringLiteral("Dur"),
                QStringLiteral("TorCode"), QStringLiteral("Tor"), QStringLiteral("TbnCode"), QStringLiteral("STanka"),
                QStringLiteral("UGaku"), QStringLiteral("UTanka"), QStringLiteral("得意先")};
    return {false, QStringLiteral("DsdR"), QStringLiteral("Dsr"), QStringLiteral("Dsd"), QStringLiteral("Dsr"),
            QStringLiteral("SirCode"), QStringLiteral("Sir"), QStringLiteral("SbnCode"), QStringLiteral("Teika"),
            QStringLiteral("SGaku"), QStringLiteral("STanka"), QStringLiteral("仕入先")};
}

// One row of a query read by field name, the positions found once per
// query rather than on every read.
class Row {
public:
    Row(const db::Recordset &r, const QHash<QString, int> &positions) : r_(r), positions_(positions) {}
    QVariant value(const QString &field) const { return r_.valueAt(positions_.value(field, -1)); }
    bool isNull(const QString &field) const { return value(field).isNull(); }
    QString text(const QString &field) const {
        const QVariant v = value(field);
        if (v.isNull()) return QString();
        if (v.typeId() == QMetaType::Double) return Currency::fromDouble(v.toDouble()).toString();
        return v.toString();
    }
    qint64 integer(const QString &field) const {
        const QVariant v = value(field);
        if (v.isNull()) return 0;
        if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
        return Currency::fromVariant(v).toLong();
    }
    Currency currency(const QString &field) const { return Currency::fromVariant(value(field)); }

private:
    const db::Recordset &r_;
    const QHash<QString, int> &positions_;
};

// One row that passed every check, ready to become a line.
struct Line {
    qint64 rowNo = 0;
    qint64 office = 0, partner = 0, partnerClass = 0;
    QDate date;
    // Tekiyo, SNo, Kubun, and of a sale NouCode, TakCode, Koguchi, Point
    std::array<QVariant, 7> header;
    int lineKind = 0;
    QString hinCode, hinNamae, sizCode, sizNamae;
    QVariant iriSuu, tniCode;
    Currency suu, price, unitPrice, amount, zeiGaku;
    int zeiFlag = 0;
    int closingDay = 0;
    int getudo = 0;
};

// A row whose product or size the masters lack.
struct Missing {
    QString hinCode, hinNamae, sizCode, sizNamae;
};

QString padded(const QVariant &code) {
    QString c = code.toString();
    return Utility::PadCode13(c);
}

// The value is a number or missing (text the engine could not read as a
// number stays text).
bool numeric(const QVariant &v) {
    if (v.isNull()) return true;
    if (v.typeId() != QMetaType::QString) return true;
    bool ok = false;
    v.toString().trimmed().toDouble(&ok);
    return ok || v.toString().trimmed().isEmpty();
}

QString settingsContents(int row) {
    return dbAccess::SettingsSource()
        .scalar(QStringLiteral("SELECT Contents FROM zSysFunc WHERE Code=?"), {row})
        .toString();
}

class Run {
public:
    Run(db::Database &db, ReceiveKind kind, const ReceiveSettings &settings, const ReceiveProgress &progress)
        : db_(db), k_(kindOf(kind)), settings_(settings), progress_(progress) {
        numberFields_ = {QStringLiteral("EigCode"), k_.partnerField, QStringLiteral("SNo"), QStringLiteral("Kubun"),
                         QStringLiteral("KubunD"), QStringLiteral("IriSuu"), QStringLiteral("TniCode"),
                         QStringLiteral("Suu"), k_.unitField, k_.amountField, QStringLiteral("ZeiFlag"),
                         QStringLiteral("ZeiGaku")};
        if (k_.sales)
            numberFields_ << QStringLiteral("NouCode") << QStringLiteral("TakCode") << QStringLiteral("Koguchi")
                          << QStringLiteral("Point");
    }

    ReceiveOutcome run() {
        ReceiveOutcome outcome;
        try {
            db::Transaction tx(db_);
            lastRow_ = db_.scalar(QStringLiteral("SELECT MAX(rowid) FROM %1").arg(k_.staging)).toLongLong();
            resetCounters();
            say(QStringLiteral("準備中です。"));
            db_.execute(QStringLiteral("UPDATE %1 SET Flag = 0 WHERE rowid <= ?").arg(k_.staging), {lastRow_});
            say(QStringLiteral("商品をチェックしています。"));
            readRows();
            if (settings_.mode != 1) {
                say(QStringLiteral("年度チェックをしています。"));
                checkYear();
                importLines();
            }
            for (auto it = flags_.cbegin(); it != flags_.cend(); ++it)
                db_.execute(QStringLiteral("UPDATE %1 SET Flag = ? WHERE rowid = ?").arg(k_.staging), {it.value(), it.key()});
            db_.execute(QStringLiteral("DELETE FROM %1 WHERE Flag = 0 AND rowid <= ?").arg(k_.staging), {lastRow_});
            createMissingMasters();
            outcome.rejected = rejectedGroups();
            for (const char *table : {"DudR", "DsdR"})
                db_.execute(QStringLiteral("UPDATE %1 SET Flag = 0 WHERE Flag <> 0").arg(QLatin1String(table)));
            tx.commit();
            outcome.done = true;
        } catch (const std::exception &e) {
            outcome.rejected.clear();
            outcome.failure = QStringLiteral("データ受信に失敗しました。伝票・マスタ・受信データは受信前のままです。\n%1")
                                  .arg(QString::fromUtf8(e.what()));
        }
        return outcome;
    }

private:
    void say(const QString &text) {
        if (progress_.message) progress_.message(text);
    }
    void bar(int done, int total) {
        if (progress_.bar && (done % 200 == 0 || done == total)) progress_.bar(QStringLiteral("%1 / %2").arg(done).arg(total));
    }

    // Every office's counter stands above its highest slip number, and
    // never lower than it stood.
    void resetCounters() {
        const QString field = SlipCounters::field(k_.counter);
        db_.execute(QStringLiteral("UPDATE Eig SET %1 = MAX(COALESCE(%1, 1), COALESCE((SELECT MAX(Dno) FROM %2 "
                                   "WHERE %2.EigCode = Eig.Code AND %2.Dno > 0), 0) + 1)")
                        .arg(field, k_.header));
    }

    QString rowsQuery() const {
        const QString partnerExtra = k_.sales ? QStringLiteral("NULL") : QStringLiteral("P.SimeFlag");
        return QStringLiteral(
                   "SELECT R.rowid AS RowNo, R.*, P.Code AS PartnerFound, P.Sime AS PSime, %1 AS PSimeFlag, "
                   "P.%2 AS PClass, P.HsuType AS PHsuType, P.Hsu AS PHsu, E.Code AS OfficeFound, "
                   "H.Code AS HinFound, H.Namae AS HinMaster, H.ZeiFlag AS HinZei, S.Code AS SizFound, S.%3 AS SizPrice "
                   "FROM %4 R LEFT JOIN %5 P ON P.Code = R.%6 LEFT JOIN Eig E ON E.Code = R.EigCode "
                   "LEFT JOIN Hin H ON H.Code = R.HinCode "
                   "LEFT JOIN Siz S ON S.HinCode = R.HinCode AND S.Code = R.SizCode "
                   "WHERE R.rowid <= ? ORDER BY R.EigCode, R.Hizuke, R.%6, R.HinCode")
            .arg(partnerExtra, k_.classField, k_.priceField, k_.staging, k_.partnerTable, k_.partnerField);
    }

    // Why the row makes no line; empty when it makes one.
    QString invalidReason(const Row &r) const {
        for (const QString &f : numberFields_)
            if (!numeric(r.value(f)))
                return QStringLiteral("%1 が数値ではありません（%2）").arg(f, r.text(f));
        const QString date = r.text(QStringLiteral("Hizuke")).trimmed();
        if (date.isEmpty()) return QStringLiteral("日付がありません");
        if (!db::toDate(date).isValid()) return QStringLiteral("日付「%1」が正しくありません").arg(date);
        const qint64 lineKind = r.integer(QStringLiteral("KubunD"));
        if (lineKind < 0 || lineKind > 3) return QStringLiteral("明細の区分 %1 は 0 から 3 ではありません").arg(lineKind);
        const qint64 taxKind = r.integer(QStringLiteral("ZeiFlag"));
        if (taxKind < 0 || taxKind > 4) return QStringLiteral("税区分 %1 は 0 から 4 ではありません").arg(taxKind);
        if (r.isNull(QStringLiteral("OfficeFound")))
            return QStringLiteral("営業所コード %1 がありません").arg(r.text(QStringLiteral("EigCode")));
        if (r.isNull(QStringLiteral("PartnerFound")))
            return QStringLiteral("%1コード %2 がありません").arg(k_.partnerWord, r.text(k_.partnerField));
        const QString hin = r.text(QStringLiteral("HinCode")).trimmed();
        if (hin.isEmpty()) return QStringLiteral("商品コードがありません");
        if (hin.size() > MaxCodeLength) return QStringLiteral("商品コード「%1」が 13 桁を超えています").arg(hin);
        if (r.text(QStringLiteral("SizCode")).trimmed().size() > MaxCodeLength)
            return QStringLiteral("サイズコード「%1」が 13 桁を超えています").arg(r.text(QStringLiteral("SizCode")));
        return {};
    }

    // The product's name, tax kind and the size's price, by the stored
    // (padded) codes; nullopt when a master is missing.
    struct Masters {
        QString namae;
        int zeiFlag = 0;
        Currency price;
    };
    std::optional<Masters> masters(const Row &r, const QString &hin, const QString &siz) {
        if (hin == r.text(QStringLiteral("HinCode")) && siz == r.text(QStringLiteral("SizCode"))) {
            if (r.isNull(QStringLiteral("HinFound")) || r.isNull(QStringLiteral("SizFound"))) return std::nullopt;
            return Masters{r.text(QStringLiteral("HinMaster")), int(r.integer(QStringLiteral("HinZei"))),
                           r.currency(QStringLiteral("SizPrice"))};
        }
        const db::Recordset h = db_.openRecordset(QStringLiteral("SELECT Namae, ZeiFlag FROM Hin WHERE Code = ?"), {hin});
        const db::Recordset s = db_.openRecordset(
            QStringLiteral("SELECT %1 AS Price FROM Siz WHERE HinCode = ? AND Code = ?").arg(k_.priceField), {hin, siz});
        if (h.eof() || s.eof()) return std::nullopt;
        return Masters{h.text(QStringLiteral("Namae")), int(h.integer(QStringLiteral("ZeiFlag"))),
                       s.currency(QStringLiteral("Price"))};
    }

    void readRows() {
        lines_.reserve(size_t(db_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rowid <= ?").arg(k_.staging), {lastRow_})
                                  .toLongLong()));
        QHash<QString, int> positions;
        db_.forEachRow(rowsQuery(), {lastRow_}, [this, &positions](const db::Recordset &found) {
            if (positions.isEmpty())
                for (int i = int(found.fieldNames().size()) - 1; i >= 0; --i) positions.insert(found.fieldNames()[i], i);
            const Row r(found, positions);
            const qint64 rowNo = r.integer(QStringLiteral("RowNo"));
            const QString reason = invalidReason(r);
            if (!reason.isEmpty()) {
                flags_.insert(rowNo, Invalid);
                reasons_.insert(rowNo, reason);
                return;
            }
            const QString hin = padded(r.value(QStringLiteral("HinCode")));
            const QString siz = padded(r.value(QStringLiteral("SizCode")));
            const auto m = masters(r, hin, siz);
            if (!m) {
                flags_.insert(rowNo, MasterMissing);
                missing_.push_back({hin, r.text(QStringLiteral("HinNamae")), siz, r.text(QStringLiteral("SizNamae"))});
                return;
            }
            Line l;
            l.rowNo = rowNo;
            l.office = r.integer(QStringLiteral("EigCode"));
            l.partner = r.integer(k_.partnerField);
            l.partnerClass = r.integer(QStringLiteral("PClass"));
            l.date = db::toDate(r.value(QStringLiteral("Hizuke")));
            l.header = {r.value(QStringLiteral("Tekiyo")), r.value(QStringLiteral("SNo")), r.value(QStringLiteral("Kubun"))};
            if (k_.sales)
                l.header = {l.header[0], l.header[1], l.header[2], r.value(QStringLiteral("NouCode")),
                            r.value(QStringLiteral("TakCode")), r.value(QStringLiteral("Koguchi")), r.value(QStringLiteral("Point"))};
            l.lineKind = int(r.integer(QStringLiteral("KubunD")));
            l.hinCode = hin;
            l.sizCode = siz;
            const QString name = r.text(QStringLiteral("HinNamae"));
            l.hinNamae = name.startsWith(u'?') ? m->namae : name;
            l.sizNamae = r.text(QStringLiteral("SizNamae"));
            l.iriSuu = r.value(QStringLiteral("IriSuu"));
            l.tniCode = r.value(QStringLiteral("TniCode"));
            l.suu = r.currency(QStringLiteral("Suu"));
            l.price = m->price;
            l.unitPrice = r.currency(k_.unitField);
            l.amount = r.currency(k_.amountField);
            l.closingDay = closingDay(r);
            setTax(l, r, m->zeiFlag);
            lines_.push_back(std::move(l));
        });
    }

    // The partner's closing day; 0 or none means the company's.
    int closingDay(const Row &r) const {
        const int own = int(r.integer(QStringLiteral("PSime")));
        const bool ownApplies = k_.sales || r.integer(QStringLiteral("PSimeFlag")) == 2;
        return ownApplies && own > 0 ? own : gCompanySime;
    }

    // A row without tax kind takes its product's, and the tax by it.
    void setTax(Line &l, const Row &r, int productKind) const {
        l.zeiFlag = int(r.integer(QStringLiteral("ZeiFlag")));
        l.zeiGaku = r.currency(QStringLiteral("ZeiGaku"));
        if (l.zeiFlag != 0) return;
        int unit = int(r.integer(QStringLiteral("PHsuType")));
        int mode = int(r.integer(QStringLiteral("PHsu")));
        if (unit == 0) unit = gHsuType;
        if (mode == 0) mode = gHsu;
        const bool after = tax::IsAfterRateChange(l.date);
        l.zeiGaku = Currency();
        if (productKind == 1) {
            l.zeiFlag = 1;
            l.zeiGaku = tax::ZeiGaku(after, l.amount, unit, mode);
        } else if (productKind == 2) {
            l.zeiFlag = 2;
            l.zeiGaku = l.amount - tax::NetOfTax(after, l.amount, unit, mode);
        } else if (productKind == 3) {
            l.zeiFlag = 3;
        }
    }

    void checkYear() {
        QHash<QPair<int, qint64>, int> months;
        const int n = int(lines_.size());
        int kept = 0;
        for (int i = 0; i < n; ++i) {
            bar(i, n);
            Line &l = lines_[i];
            const QPair<int, qint64> key{l.closingDay, l.date.toJulianDay()};
            auto it = months.find(key);
            if (it == months.end()) {
                const QString month = Utility::GetudoOfDate(l.closingDay, l.date);
                it = months.insert(key, month == QStringLiteral("RangeOver") ? -1 : int(Utility::NumVal(month)));
            }
            if (it.value() < 0) {
                flags_.insert(l.rowNo, OtherYear);
                continue;
            }
            l.getudo = it.value();
            if (kept != i) lines_[kept] = std::move(l);
            ++kept;
        }
        lines_.resize(kept);
    }

    void importLines() {
        say(QStringLiteral("データを受信中"));
        const int n = int(lines_.size());
        if (n == 0) return;
        const QString headerSql =
            k_.sales ? QStringLiteral("INSERT INTO Dur (Dno, Hizuke, TbnCode, TorCode, Tekiyo, SNo, Kubun, NouCode, TakCode, "
                                      "Koguchi, Point, EigCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                     : QStringLiteral("INSERT INTO Dsr (Dno, Hizuke, SbnCode, SirCode, Tekiyo, SNo, Kubun, EigCode) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const QString lineSql = QStringLiteral(
                                    "INSERT INTO %1 (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, IriSuu, "
                                    "TniCode, Suu, STanka, SGaku, UTanka, UGaku, %2, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    .arg(k_.lines, k_.partnerField);
        // The lines are written settled: waiting for the ledger posting
        // (mode 0) or counted as posted; the run is one transaction, so no
        // one sees them in between.
        const int thiFlag = settings_.mode == 0 ? -1 : 0;
        // Each office's next number, taken from its counter at its first
        // slip and stored back once at the end.
        QHash<qint64, long> next;
        const Line *slip = nullptr;
        long dno = 0;
        int eda = 0;
        for (int i = 0; i < n; ++i) {
            const Line &l = lines_[i];
            if (!slip || slip->office != l.office || slip->date != l.date || slip->partner != l.partner || eda == MaxLines) {
                slip = &l;
                eda = 0;
                auto counter = next.find(l.office);
                if (counter == next.end())
                    counter = next.insert(l.office, SlipCounters::last(db_, k_.counter, int(l.office)));
                dno = counter.value()++;
                QVariantList h{qlonglong(dno), db::dateParam(l.date), l.partnerClass, l.partner};
                for (int i = 0; i < (k_.sales ? 7 : 3); ++i) h << l.header[size_t(i)];
                h << l.office;
                db_.execute(headerSql, h);
            }
            db_.execute(lineSql, {qlonglong(dno), ++eda, l.lineKind, db::dateParam(l.date), l.hinCode, l.hinNamae,
                                  l.sizCode, l.sizNamae, l.iriSuu, l.tniCode, l.suu.toVariant(), l.price.toVariant(),
                                  (l.price * l.suu).toVariant(), l.unitPrice.toVariant(), l.amount.toVariant(), l.partner,
                                  l.zeiGaku.toVariant(), l.zeiFlag, l.office, l.getudo, thiFlag});
            bar(i + 1, n);
        }
        for (auto it = next.cbegin(); it != next.cend(); ++it)
            SlipCounters::raise(db_, k_.counter, int(it.key()), it.value());
    }

    void createMissingMasters() {
        say(QStringLiteral("商品を作成しています｡"));
        QVector<Missing> distinct;
        QSet<QString> seen;
        for (const Missing &m : std::as_const(missing_)) {
            const QString key = m.hinCode + u'\t' + m.hinNamae + u'\t' + m.sizCode + u'\t' + m.sizNamae;
            if (!seen.contains(key)) {
                seen.insert(key);
                distinct.push_back(m);
            }
        }
        for (int i = 0; i < distinct.size(); ++i) {
            say(QStringLiteral("商品を作成しています｡ %1/%2").arg(i).arg(distinct.size()));
            const Missing &m = distinct[i];
            if (!db_.scalar(QStringLiteral("SELECT 1 FROM Hin WHERE Code = ?"), {m.hinCode}).isValid())
                db_.execute(QStringLiteral("INSERT INTO Hin (Code, Namae, Kana, PNamae, Ryaku, ZeiFlag) VALUES (?, ?, ?, ?, ?, ?)"),
                            {m.hinCode, m.hinNamae.left(30), m.hinNamae.left(10), m.hinNamae.left(30), m.hinNamae.left(10),
                             settings_.newProductZeiFlag});
            if (!db_.scalar(QStringLiteral("SELECT 1 FROM Siz WHERE HinCode = ? AND Code = ?"), {m.hinCode, m.sizCode}).isValid())
                db_.execute(QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae, Ryaku) VALUES (?, ?, ?, ?)"),
                            {m.hinCode, m.sizCode, m.sizNamae.left(20), m.sizNamae.left(10)});
        }
    }

    QVector<RejectedGroup> rejectedGroups() {
        QVector<RejectedGroup> groups;
        for (int flag : {MasterMissing, OtherYear, Invalid}) {
            for (const QString &table : {QStringLiteral("DudR"), QStringLiteral("DsdR")}) {
                RejectedGroup g{table, flag, {}};
                const bool own = table == k_.staging;
                db_.forEachRow(QStringLiteral("SELECT rowid AS RowNo, HinCode, HinNamae FROM %1 WHERE Flag = ? "
                                              "ORDER BY HinCode, rowid").arg(table),
                               {flag}, [&](const db::Recordset &r) {
                                   g.rows.push_back({r.text(QStringLiteral("HinCode")), r.text(QStringLiteral("HinNamae")),
                                                     own ? reasons_.value(r.integer(QStringLiteral("RowNo"))) : QString()});
                               });
                if (!g.rows.isEmpty()) groups.push_back(g);
            }
        }
        return groups;
    }

    db::Database &db_;
    Kind k_;
    ReceiveSettings settings_;
    ReceiveProgress progress_;
    QStringList numberFields_;  // fields that must hold numbers
    qint64 lastRow_ = 0;
    std::vector<Line> lines_;
    QHash<qint64, int> flags_;
    QHash<qint64, QString> reasons_;
    QVector<Missing> missing_;
};

// The two lines that tell what the rows of a group wait for.
QStringList groupLines(int flag) {
    switch (flag) {
    case MasterMissing:
        return {QStringLiteral("以下の商品はマスターがありません。"),
                QStringLiteral("マスターは作成しましたが内容が不完全ですので、修正してください。")};
    case OtherYear:
        return {QStringLiteral("以下の商品は対象年度が異なります。"),
                QStringLiteral("対象年度を変えればデータを吸い上げることが出来ます。")};
    default:
        return {QStringLiteral("以下のデータは内容に誤りがあるため取り込めません。"),
                QStringLiteral("受信データを修正してから、もう一度受信してください。")};
    }
}

}  // namespace

ReceiveSettings readReceiveSettings() {
    return {int(Utility::NumVal(settingsContents(103))), int(Utility::NumVal(settingsContents(101)))};
}

int ReceiveOutcome::listed() const {
    int n = 0;
    for (const RejectedGroup &g : rejected) n += int(g.rows.size());
    return n;
}

ReceiveOutcome runReceiving(db::Database &db, ReceiveKind kind, const ReceiveSettings &settings,
                            const ReceiveProgress &progress) {
    return Run(db, kind, settings, progress).run();
}

bool appendErrorFile(const QString &path, const QVector<RejectedGroup> &groups, const QDateTime &when, QString *error) {
    QString text;
    for (const RejectedGroup &g : groups) {
        QStringList lines{QStringLiteral("■売上データ受信時にエラーが発生しました。")};
        lines += groupLines(g.flag);
        lines << when.toString(QStringLiteral("MM-dd-yyyy")) << when.toString(QStringLiteral("HH:mm:ss")) << QString();
        for (const RejectedRow &r : g.rows)
            lines << (r.reason.isEmpty() ? r.hinCode + QStringLiteral(" , ") + r.hinNamae
                                         : r.hinCode + QStringLiteral(" , ") + r.hinNamae + QStringLiteral(" , ") + r.reason);
        lines << QString() << QString();
        text += lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
    QFile file(path);
    const QByteArray bytes = cp932::encode(text);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() || !file.flush()) {
        *error = QStringLiteral("%1 に書き込めません：%2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace zv::exchange
