#include "exchange/ReceiveRun.h"

#include "exchange/ReceivedMasters.h"

#include "foundation/CsvLines.h"
#include "foundation/Dates.h"
#include "foundation/LostCharacters.h"
#include "foundation/Session.h"
#include "foundation/NumberRefusals.h"
#include "foundation/ScratchRows.h"
#include "foundation/SlipCounters.h"
#include "foundation/TextRefusals.h"
#include "foundation/Values.h"
#include "foundation/dbAccess.h"
#include "ledgers/engine/InvoiceTax.h"
#include "platform/Currency.h"
#include "platform/SafeFiles.h"
#include "platform/db/Database.h"
#include "platform/db/LongWork.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "slips/entry/SlipFieldBytes.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLineFigures.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <optional>
#include <utility>

#include <fcntl.h>

namespace zv::exchange {

const QString ErrorFileName = QStringLiteral("エラー.txt");

namespace {

// A scratch table whose columns take their types from columns of
// `source` ("Column AS Name" names one anew), gathering rows the run
// copies on into the slip tables with one INSERT ... SELECT.
Scratch::RowWriter typedScratch(db::Database &db, const QString &name, const QString &source, const QStringList &columns) {
    Scratch::Drop(db, name);
    db.execute(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2 FROM %3 WHERE 1 = 0")
                   .arg(name, columns.join(QStringLiteral(", ")), source));
    QStringList names;
    for (const QString &column : columns) names << column.section(QStringLiteral(" AS "), -1);
    return Scratch::RowWriter(db, name, names);
}

// The tables other programs leave their rows in; RowNo numbers their rows.
const QStringList StagingTables{QStringLiteral("DudR"), QStringLiteral("DsdR")};

constexpr int MaxLines = 15;
constexpr int MaxCodeLength = 13;
// What the list of refused rows shows of a row's code and name at most.
constexpr int ListedBytes = slips::LongProductNameBytes;
enum Flag { Waiting = 0, MasterMissing = 1, OtherYear = 2, Invalid = 3 };

// What differs between the two kinds.
struct Kind {
    bool sales;
    QString staging, header, lines, counter, partnerField, partnerTable, classField;
    QString priceField;  // the size's price the line keeps as its cost or list price
    QString amountField, unitField;  // the row's own price and amount
    QString partnerWord;
    QString costWord;  // what the line's STanka and SGaku are to the operator
};

Kind kindOf(ReceiveKind k) {
    if (k == ReceiveKind::Sales)
        return {true, QStringLiteral("DudR"), QStringLiteral("Dur"), QStringLiteral("Dud"), QStringLiteral("Dur"),
                QStringLiteral("TorCode"), QStringLiteral("Tor"), QStringLiteral("TbnCode"), QStringLiteral("STanka"),
                QStringLiteral("UGaku"), QStringLiteral("UTanka"), QStringLiteral("得意先"), QStringLiteral("原価")};
    return {false, QStringLiteral("DsdR"), QStringLiteral("Dsr"), QStringLiteral("Dsd"), QStringLiteral("Dsr"),
            QStringLiteral("SirCode"), QStringLiteral("Sir"), QStringLiteral("SbnCode"), QStringLiteral("Teika"),
            QStringLiteral("SGaku"), QStringLiteral("STanka"), QStringLiteral("仕入先"), QStringLiteral("定価金額")};
}

// The columns the run reads of a staging row and of its partner, office,
// product and size, in the order of the query.
enum Column {
    RowNo, EigCode, Hizuke, Partner, SNo, Kubun, NouCode, TakCode, Koguchi, Point, HinCode, SizCode, KubunD,
    HinNamae, SizNamae, IriSuu, TniCode, Suu, UnitPrice, Amount, ZeiFlag, ZeiGaku, PartnerFound, PSime, PSimeFlag,
    PClass, PHsuType, PHsu, PNotice, OfficeFound, HinFound, HinMaster, HinZei, SizFound, SizPrice, Tekiyo
};

// Readers of one value: "" and 0 for Null.
QString text(const QVariant &v) {
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) return Currency::fromDouble(v.toDouble()).toString();
    return v.toString();
}
qint64 integer(const QVariant &v) {
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    return Currency::fromVariant(v).toLong();
}

// The current row of the query, its values by column.
class Row {
public:
    explicit Row(const db::Recordset &r) : r_(r) {}
    const QVariant &value(Column c) const { return r_.valueAt(c); }
    bool isNull(Column c) const { return value(c).isNull(); }
    QString text(Column c) const { return exchange::text(value(c)); }
    qint64 integer(Column c) const { return exchange::integer(value(c)); }
    Currency currency(Column c) const { return Currency::fromVariant(value(c)); }

private:
    const db::Recordset &r_;
};

// The code as the masters store it: digit codes padded to 13. A code of
// 13 digits is stored as it is.
QString storedCode(const QVariant &code) {
    QString c = code.toString();
    if (c.size() == MaxCodeLength && std::all_of(c.cbegin(), c.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
        return c;
    return Utility::PadCode13(c);
}

QString settingsContents(const Session &session, int row) {
    return dbAccess::SettingsSource(session)
        .scalar(QStringLiteral("SELECT Contents FROM zSysFunc WHERE Code=?"), {row})
        .toString();
}

// Sets the flag of the rows given, many rows to a statement.
void setFlags(db::Database &db, const QString &table, int flag, const QVector<qint64> &rows) {
    constexpr qsizetype RowsPerStatement = 500;
    for (qsizetype from = 0; from < rows.size(); from += RowsPerStatement) {
        const qsizetype n = std::min(RowsPerStatement, rows.size() - from);
        QVariantList params{flag};
        for (qsizetype i = from; i < from + n; ++i) params << rows[i];
        db.execute(QStringLiteral("UPDATE %1 SET Flag = ? WHERE RowNo IN (%2)")
                       .arg(table, QStringList(n, QStringLiteral("?")).join(u',')),
                   params);
    }
}

class Run {
public:
    Run(const Session &session, ReceiveKind kind, const ReceiveSettings &settings, const ReceiveProgress &progress)
        : session_(session), db_(session.db()), k_(kindOf(kind)), settings_(settings), progress_(progress) {
        using enum NumberRefusals::NumberKind;
        numberFields_ = {{EigCode, QStringLiteral("営業所コード"), Whole},
                         {Partner, k_.partnerWord + QStringLiteral("コード"), Whole},
                         {SNo, QStringLiteral("請求No"), Whole},
                         {Kubun, QStringLiteral("取引区分"), Whole},
                         {KubunD, QStringLiteral("区分"), Whole},
                         {IriSuu, QStringLiteral("入数"), Money},
                         {TniCode, QStringLiteral("単位"), Whole},
                         {Suu, QStringLiteral("数量"), Money},
                         {UnitPrice, QStringLiteral("単価"), Money},
                         {Amount, QStringLiteral("金額"), Money},
                         {ZeiFlag, QStringLiteral("税区分"), Whole},
                         {ZeiGaku, QStringLiteral("消費税"), Money}};
        if (k_.sales)
            numberFields_ += {{NouCode, QStringLiteral("納入先コード"), Whole},
                              {TakCode, QStringLiteral("宅配便コード"), Whole},
                              {Koguchi, QStringLiteral("個口"), Whole},
                              {Point, QStringLiteral("ポイント"), Money}};
        textFields_ = {{Hizuke, QStringLiteral("日付")},
                       {HinCode, QStringLiteral("商品コード")},
                       {SizCode, QStringLiteral("サイズコード")},
                       {HinNamae, QStringLiteral("商品名")},
                       {SizNamae, QStringLiteral("サイズ名")},
                       {Tekiyo, QStringLiteral("摘要")}};
    }

    ReceiveOutcome run() {
        ReceiveOutcome outcome;
        const auto sayStep = [this](const QString &text) { say(text); };
        try {
            const db::LongWork longWork(db_);
            prepareMasterQueue(db_);
            makeQueuedMasters(db_, sayStep);  // what a run cut short left behind
            outcome.rejected = receive();
            outcome.done = true;
        } catch (const std::exception &e) {
            outcome.rejected.clear();
            outcome.failure = QStringLiteral("データ受信に失敗しました。伝票・受信データは受信前のままです。\n%1")
                                  .arg(QString::fromUtf8(e.what()));
            return outcome;
        }
        try {
            const db::LongWork longWork(db_);
            say(QStringLiteral("商品を作成しています｡"));
            makeQueuedMasters(db_, sayStep);
        } catch (const std::exception &e) {
            outcome.failure = QStringLiteral("伝票は受信しましたが、新しい商品・サイズのマスタを作れませんでした。"
                                             "次回の受信で作ります。\n%1")
                                  .arg(QString::fromUtf8(e.what()));
        }
        return outcome;
    }

private:
    // A line of the current slip, held until the slip is complete.
    struct PendingLine {
        QVariantList values;  // the scratch table's columns, net amount and tax left Null
        struct Tax {
            ledgers::SlipTaxLine line;  // the kind taken, the amount, the tax the row gives
            bool workedOut = false;     // the tax worked out with the slip's other lines
        } tax;
    };
    static constexpr int NetColumn = 12, TaxColumn = 14;  // UGaku and ZeiGaku among the values

    void say(const QString &text) {
        if (progress_.message) progress_.message(text);
    }
    void bar(int done, int total) {
        if (progress_.bar && (done % 200 == 0 || done == total)) progress_.bar(QStringLiteral("%1 / %2").arg(done).arg(total));
    }
    void flag(qint64 rowNo, Flag f) { flagged_[f].push_back(rowNo); }

    // One transaction of the slip file: counters, slips, the rows taken
    // deleted, the masters the waiting rows need queued, the refused rows
    // listed and all flags back at 0. Returns the refused rows.
    QVector<RejectedGroup> receive() {
        db::Transaction tx(db_);
        for (const QString &table : StagingTables) {
            db::ensureRowNumbers(db_, QStringLiteral("slip"), table);
            db::ensureExactNumbers(db_, QStringLiteral("slip"), table, {db::RowNumberColumn, QStringLiteral("Flag")});
        }
        holdStagingTables();
        lastRow_ = db_.scalar(QStringLiteral("SELECT MAX(RowNo) FROM %1").arg(k_.staging)).toLongLong();
        resetCounters();
        say(QStringLiteral("準備中です。"));
        db_.execute(QStringLiteral("UPDATE %1 SET Flag = 0 WHERE RowNo <= ? AND COALESCE(Flag, 1) <> 0").arg(k_.staging),
                    {lastRow_});
        receiveRows();
        for (auto it = flagged_.cbegin(); it != flagged_.cend(); ++it) setFlags(db_, k_.staging, it.key(), it.value());
        deleteReceivedRows();
        if (!missing_.isEmpty()) queueMasters(db_, missing_, settings_.newProductZeiFlag);
        QVector<RejectedGroup> rejected = rejectedGroups();
        for (const QString &table : StagingTables)
            db_.execute(QStringLiteral("UPDATE %1 SET Flag = 0 WHERE Flag <> 0").arg(table));
        tx.commit();
        return rejected;
    }

    // A program still writing rows is waited for before the run reads the
    // last row, and others wait for the run: no row committed meanwhile
    // is touched (where the transaction holds the write lock, already so).
    void holdStagingTables() {
        const QString hold = db_.phrase(db::SqlPhrase::HoldTables);
        if (!hold.isEmpty()) db_.execute(hold.arg(StagingTables.join(QStringLiteral(", "))));
    }

    // The rows that became lines go. When every row did, the table holds
    // no other (the run's transaction keeps writers out from its start),
    // and emptying it whole lets the engine free its pages at once.
    void deleteReceivedRows() {
        if (flagged_.isEmpty())
            db_.execute(QStringLiteral("DELETE FROM %1").arg(k_.staging));
        else
            db_.execute(QStringLiteral("DELETE FROM %1 WHERE Flag = 0 AND RowNo <= ?").arg(k_.staging), {lastRow_});
    }

    // Every office's counter stands above its highest slip number, and
    // never lower than it stood.
    void resetCounters() {
        const QString field = SlipCounters::field(k_.counter);
        const QString aboveSlips =
            QStringLiteral("COALESCE((SELECT MAX(Dno) FROM %1 WHERE %1.EigCode = Eig.Code AND %1.Dno > 0), 0) + 1")
                .arg(k_.header);
        db_.execute(QStringLiteral("UPDATE Eig SET %1 = CASE WHEN COALESCE(%1, 1) >= %2 THEN COALESCE(%1, 1) ELSE %2 END")
                        .arg(field, aboveSlips));
    }

    // The columns in the order of Column; rows in slip order (office,
    // date, partner and, for sales, delivery place), rows of the same slip
    // and product in the order they were left. The rows are
    // sorted with all their columns, so the query reads only what the
    // pass needs: whether a master was found rather than its code, the
    // product's name only for rows that take it, its tax kind only for
    // rows without their own (so most rows need no product row read).
    QString rowsQuery() const {
        const QString saleFields =
            k_.sales ? QStringLiteral("R.NouCode, R.TakCode, R.Koguchi, R.Point") : QStringLiteral("NULL, NULL, NULL, NULL");
        const QString partnerExtra = k_.sales ? QStringLiteral("NULL") : QStringLiteral("P.SimeFlag");
        return QStringLiteral(
                   "SELECT R.RowNo, R.EigCode, R.Hizuke, R.%1, R.SNo, R.Kubun, %2, R.HinCode, R.SizCode, "
                   "R.KubunD, R.HinNamae, R.SizNamae, R.IriSuu, R.TniCode, R.Suu, R.%3, R.%4, R.ZeiFlag, R.ZeiGaku, "
                   "P.Code, P.Sime, %5, P.%6, P.HsuType, P.Hsu, P.Zeituuchi, E.Code, "
                   "CASE WHEN H.Code IS NULL THEN NULL ELSE 1 END, "
                   "CASE WHEN R.HinNamae LIKE '?%' THEN H.Namae END, "
                   "CASE WHEN R.ZeiFlag IN (1, 2, 3, 4) THEN NULL ELSE H.ZeiFlag END, "
                   "CASE WHEN S.Code IS NULL THEN NULL ELSE 1 END, S.%7, R.Tekiyo "
                   "FROM (SELECT * FROM %8 WHERE RowNo <= ?) R "
                   "LEFT JOIN %9 P ON P.Code = R.%1 LEFT JOIN Eig E ON E.Code = R.EigCode "
                   "LEFT JOIN Hin H ON H.Code = R.HinCode "
                   "LEFT JOIN Siz S ON S.HinCode = R.HinCode AND S.Code = R.SizCode "
                   "ORDER BY R.EigCode, R.Hizuke%10, R.%1%11, R.HinCode%10, R.RowNo")
            .arg(k_.partnerField, saleFields, k_.unitField, k_.amountField, partnerExtra, k_.classField, k_.priceField,
                 k_.staging, k_.partnerTable, db_.phrase(db::SqlPhrase::BinaryCollation),
                 k_.sales ? QStringLiteral(", COALESCE(R.NouCode, 0)") : QString());
    }

    // A date as read and as stored, once per distinct text.
    struct Day {
        QDate date;
        QVariant stored;
        bool own = false;  // the text is the stored form
    };
    const Day &day(const QString &text) {
        auto it = days_.find(text);
        if (it == days_.end()) {
            const QDate d = db::toDate(text);
            const QVariant stored = db::dateParam(d);
            it = days_.insert(text, {d, stored, stored.toString() == text});
        }
        return it.value();
    }

    // Why the row's quantity, price and amount may not stand in a slip
    // line as its boxes take them (slips/entry/SlipLineFigures.h); empty
    // when they may.
    QString figuresRefusal(const Row &r) const {
        const slips::LineFigureSettings figures = slips::LineFigureSettings::of(session_);
        const Currency suu = r.currency(Suu), price = r.currency(UnitPrice);
        if (QString why = NumberRefusals::beyondMask(suu, slips::quantityMask(figures.decimalQuantities),
                                                     QStringLiteral("数量"), r.text(Suu));
            !why.isEmpty())
            return why;
        if (QString why = NumberRefusals::beyondMask(price, slips::priceMask(), QStringLiteral("単価"), r.text(UnitPrice));
            !why.isEmpty())
            return why;
        return slips::amountRefusal(suu, price, r.currency(Amount), figures.twoDecimalAmounts, QStringLiteral("金額"),
                                    QStringLiteral("単価"), r.text(Amount));
    }

    // Whether the row gives no tax (Null, empty or blank).
    static bool noTaxGiven(const Row &r) { return r.text(ZeiGaku).trimmed().isEmpty(); }

    // Why the row's tax may not stand with its tax kind as a slip line
    // holds it (slips/entry/SlipLineFigures.h), the slip screen's own way:
    // a row without tax kind takes its product's and the tax the slip
    // works out, so it gives none; a tax typed by hand is given, and kept
    // only where the partner's rule lets the line store its tax. Empty
    // when it may.
    QString taxRefusal(const Row &r, int taxKind) const {
        const Currency tax = r.currency(ZeiGaku);
        const QString shown = r.text(ZeiGaku);
        if (taxKind == slips::TaxNone)
            return noTaxGiven(r) || tax.isZero()
                       ? QString()
                       : QStringLiteral("消費税「%1」は税区分のない行にはつけられません").arg(shown);
        if (taxKind == slips::TaxByHand && noTaxGiven(r))
            return QStringLiteral("税区分 4（別計算）の行に消費税がありません");
        if (QString why = slips::taxRefusal(taxKind, r.currency(Amount), tax,
                                            slips::LineFigureSettings::of(session_).twoDecimalAmounts, shown);
            !why.isEmpty())
            return why;
        const int notice = int(r.integer(PNotice));
        if (taxKind == slips::TaxByHand && !tax.isZero() &&
            !ledgers::SlipLineKeepsTax(ledgers::TaxNoticeOf(notice), taxKind, int(r.integer(Kubun))))
            return QStringLiteral("消費税「%1」は%2の消費税区分が「%3」の明細にはつけられません")
                .arg(shown, k_.partnerWord, slips::taxNoticeCaption(notice));
        return {};
    }

    // Why the row makes no line; empty when it makes one.
    QString invalidReason(const Row &r) {
        for (const NumberField &f : std::as_const(numberFields_)) {
            const QString refused = NumberRefusals::refusedNumber(r.value(f.column), f.kind, f.caption);
            if (!refused.isEmpty()) return refused;
        }
        for (const TextField &f : std::as_const(textFields_)) {
            const QString refused = TextRefusals::refusedText(r.value(f.column), f.caption);
            if (!refused.isEmpty()) return refused;
        }
        if (const QString why = figuresRefusal(r); !why.isEmpty()) return why;
        const QString date = r.text(Hizuke).trimmed();
        if (date.isEmpty()) return QStringLiteral("日付がありません");
        if (!day(r.text(Hizuke)).date.isValid()) return QStringLiteral("日付「%1」が正しくありません").arg(date);
        const qint64 lineKind = r.integer(KubunD);
        if (lineKind < 0 || lineKind > 3) return QStringLiteral("明細の区分 %1 は 0 から 3 ではありません").arg(lineKind);
        const qint64 taxKind = r.integer(ZeiFlag);
        if (taxKind < 0 || taxKind > 4) return QStringLiteral("税区分 %1 は 0 から 4 ではありません").arg(taxKind);
        if (QString why = taxRefusal(r, int(taxKind)); !why.isEmpty()) return why;
        if (r.isNull(OfficeFound)) return QStringLiteral("営業所コード %1 がありません").arg(r.text(EigCode));
        if (r.isNull(PartnerFound)) return QStringLiteral("%1コード %2 がありません").arg(k_.partnerWord, r.text(Partner));
        const QString hin = r.text(HinCode).trimmed();
        if (hin.isEmpty()) return QStringLiteral("商品コードがありません");
        if (hin.size() > MaxCodeLength) return QStringLiteral("商品コード「%1」が 13 桁を超えています").arg(hin);
        if (r.text(SizCode).trimmed().size() > MaxCodeLength)
            return QStringLiteral("サイズコード「%1」が 13 桁を超えています").arg(r.text(SizCode));
        return {};
    }

    // The product's name (read only for a row whose name begins with
    // "?"), tax kind (read only for a row without its own) and the size's
    // price, by the stored (padded) codes; nullopt when a master is
    // missing.
    struct Masters {
        QString namae;
        int zeiFlag = 0;
        Currency price;
    };
    std::optional<Masters> masters(const Row &r, const QString &hin, const QString &siz) {
        if (hin == r.text(HinCode) && siz == r.text(SizCode)) {
            if (r.isNull(HinFound) || r.isNull(SizFound)) return std::nullopt;
            return Masters{r.text(HinMaster), int(r.integer(HinZei)), r.currency(SizPrice)};
        }
        const db::Recordset h = db_.openRecordset(QStringLiteral("SELECT Namae, ZeiFlag FROM Hin WHERE Code = ?"), {hin});
        const db::Recordset s = db_.openRecordset(
            QStringLiteral("SELECT %1 AS Price FROM Siz WHERE HinCode = ? AND Code = ?").arg(k_.priceField), {hin, siz});
        if (h.eof() || s.eof()) return std::nullopt;
        return Masters{h.text(QStringLiteral("Namae")), int(h.integer(QStringLiteral("ZeiFlag"))),
                       s.currency(QStringLiteral("Price"))};
    }

    // One pass over the rows in slip order: each row is refused, waits
    // for its masters or its year, or becomes the next line of the
    // current slip (a new slip for a new office, date or partner and
    // after fifteen lines).
    void receiveRows() {
        const bool slips = settings_.mode != 1;
        say(slips ? QStringLiteral("データを受信中") : QStringLiteral("商品をチェックしています。"));
        total_ = int(db_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RowNo <= ?").arg(k_.staging), {lastRow_})
                         .toLongLong());
        if (slips) {
            slips_.emplace(typedScratch(db_, QStringLiteral("ReceivedSlips"), k_.header,
                           QStringList{QStringLiteral("Dno"), QStringLiteral("Hizuke"), k_.classField, k_.partnerField,
                                       QStringLiteral("EigCode"), QStringLiteral("Tekiyo"),
                                       QStringLiteral("Dno AS RowNo")}));
            lines_.emplace(typedScratch(db_, QStringLiteral("ReceivedLines"), k_.lines,
                           QStringList{QStringLiteral("Dno"), QStringLiteral("Eda"), QStringLiteral("Kubun"),
                                       QStringLiteral("Hizuke"), QStringLiteral("HinCode"), QStringLiteral("HinNamae"),
                                       QStringLiteral("SizCode"), QStringLiteral("SizNamae"), QStringLiteral("Suu"),
                                       QStringLiteral("STanka"), QStringLiteral("SGaku"), QStringLiteral("UTanka"),
                                       QStringLiteral("UGaku"),
                                       k_.partnerField, QStringLiteral("ZeiGaku"), QStringLiteral("ZeiFlag"),
                                       QStringLiteral("EigCode"), QStringLiteral("Getudo"), QStringLiteral("Dno AS RowNo")}));
        }
        db_.forEachRow(rowsQuery(), {lastRow_}, [this](const db::Recordset &found) {
            receiveRow(Row(found));
            bar(++read_, total_);
        });
        if (!slips) return;
        addPendingLines();
        writeSlips();
        for (auto it = next_.cbegin(); it != next_.cend(); ++it)
            Utility::RaiseSlipNo(session_, k_.counter, int(it.key()), it.value());
    }

    // The gathered slips and lines into the slip tables. What a line or
    // slip takes unchanged from its row (a Null in the scratch table where
    // the row's own text stands) is copied from the staging table.
    void writeSlips() {
        slips_->flush();
        lines_->flush();
        const QString saleFields = k_.sales ? QStringLiteral(", NouCode, TakCode, Koguchi, Point") : QString();
        const QString rowSaleFields = k_.sales ? QStringLiteral(", R.NouCode, R.TakCode, R.Koguchi, R.Point") : QString();
        db_.execute(QStringLiteral("INSERT INTO %1 (Dno, Hizuke, %2, %3, Tekiyo, SNo, Kubun%4, EigCode) "
                                   "SELECT H.Dno, COALESCE(H.Hizuke, R.Hizuke), H.%2, H.%3, COALESCE(H.Tekiyo, R.Tekiyo), "
                                   "R.SNo, R.Kubun%5, H.EigCode FROM ReceivedSlips H INNER JOIN %6 R ON R.RowNo = H.RowNo")
                        .arg(k_.header, k_.classField, k_.partnerField, saleFields, rowSaleFields, k_.staging));
        // The lines are written settled: waiting for the ledger posting
        // (mode 0) or counted as posted; the run is one transaction, so no
        // one sees them in between.
        const int thiFlag = settings_.mode == 0 ? -1 : 0;
        db_.execute(QStringLiteral(
                        "INSERT INTO %1 (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, IriSuu, TniCode, "
                        "Suu, STanka, SGaku, UTanka, UGaku, %2, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) "
                        "SELECT L.Dno, L.Eda, L.Kubun, COALESCE(L.Hizuke, R.Hizuke), COALESCE(L.HinCode, R.HinCode), "
                        "COALESCE(L.HinNamae, R.HinNamae, ''), COALESCE(L.SizCode, R.SizCode), "
                        "COALESCE(L.SizNamae, R.SizNamae, ''), "
                        "R.IriSuu, R.TniCode, L.Suu, L.STanka, L.SGaku, L.UTanka, L.UGaku, L.%2, L.ZeiGaku, L.ZeiFlag, "
                        "L.EigCode, L.Getudo, ? FROM ReceivedLines L INNER JOIN %3 R ON R.RowNo = L.RowNo")
                        .arg(k_.lines, k_.partnerField, k_.staging),
                    {thiFlag});
        Scratch::Drop(db_, QStringLiteral("ReceivedSlips"));
        Scratch::Drop(db_, QStringLiteral("ReceivedLines"));
    }

    void receiveRow(const Row &r) {
        const qint64 rowNo = r.integer(RowNo);
        const QString reason = invalidReason(r);
        if (!reason.isEmpty()) {
            refuse(rowNo, reason);
            return;
        }
        const QString hin = storedCode(r.value(HinCode));
        const QString siz = storedCode(r.value(SizCode));
        // The names as the line's fields hold them, cut as the slip screen
        // cuts what the operator types.
        const QString name = r.text(HinNamae);
        const QString hinNamae = Utility::LeftBytes(name, slips::productNameBytes(session_.gLongProductNames != 0));
        const QString sizNamae = Utility::LeftBytes(r.text(SizNamae), slips::SizeNameBytes);
        const auto m = masters(r, hin, siz);
        if (!m) {
            flag(rowNo, MasterMissing);
            missing_.push_back({hin, hinNamae, siz, sizNamae});
            return;
        }
        if (settings_.mode == 1) return;
        const Day &d = day(r.text(Hizuke));
        const int getudo = month(closingDay(r), d.date);
        if (getudo < 0) {
            flag(rowNo, OtherYear);
            return;
        }
        const Currency suu = r.currency(Suu);
        const Currency amount = r.currency(Amount);
        Currency cost;
        try {
            cost = m->price * suu;
        } catch (const CurrencyOverflow &) {
            refuse(rowNo, QStringLiteral("数量「%1」では%2が扱える範囲を超えています").arg(suu.toString(), k_.costWord));
            return;
        }
        const std::optional<PendingLine::Tax> lineTax = taxOf(r, d.date, amount, m->zeiFlag);
        if (!lineTax) {
            refuse(rowNo, QStringLiteral("金額「%1」では消費税が扱える範囲を超えています").arg(amount.toString()));
            return;
        }
        const qint64 office = r.integer(EigCode);
        const qint64 partner = r.integer(Partner);
        const qint64 place = r.integer(NouCode);
        if (slip_.lines == 0 || slip_.office != office || slip_.date != d.date || slip_.partner != partner ||
            slip_.place != place || slip_.lines == MaxLines)
            startSlip(r, office, d, partner, place);
        pending_.push_back({{slip_.dno, ++slip_.lines, r.integer(KubunD), d.own ? QVariant() : d.stored,
                             changed(hin, r.text(HinCode)), name.startsWith(u'?') ? QVariant(m->namae) : changed(hinNamae, name),
                             changed(siz, r.text(SizCode)), changed(sizNamae, r.text(SizNamae)), suu.toVariant(),
                             m->price.toVariant(), cost.toVariant(), r.currency(UnitPrice).toVariant(), QVariant(), partner,
                             QVariant(), lineTax->line.zeiFlag, office, getudo, rowNo},
                            *lineTax});
    }

    void refuse(qint64 rowNo, const QString &reason) {
        flag(rowNo, Invalid);
        reasons_.insert(rowNo, reason);
    }

    // A value for the scratch tables: Null when it is the row's own text.
    static QVariant changed(const QString &value, const QString &own) { return value == own ? QVariant() : QVariant(value); }

    // A new slip from the row's header values, numbered from its office's
    // counter (read at the office's first slip, stored back at the end).
    void startSlip(const Row &r, qint64 office, const Day &d, qint64 partner, qint64 place) {
        addPendingLines();
        slipTerms_ = {int(r.integer(PNotice)), roundingUnit(r), roundingMode(r), int(r.integer(Kubun)), d.date};
        auto counter = next_.find(office);
        if (counter == next_.end()) counter = next_.insert(office, SlipCounters::last(db_, k_.counter, int(office)));
        slip_ = {office, partner, place, d.date, qlonglong(counter.value()++), 0};
        const QString remark = r.text(Tekiyo);
        slips_->add({slip_.dno, d.own ? QVariant() : d.stored, r.integer(PClass), partner, office,
                     changed(Utility::LeftBytes(remark, slips::RemarkBytes), remark), r.integer(RowNo)});
    }

    // The partner's closing day; 0 or none means the company's.
    int closingDay(const Row &r) const {
        const int own = int(r.integer(PSime));
        const bool ownApplies = k_.sales || r.integer(PSimeFlag) == 2;
        return ownApplies && own > 0 ? own : session_.gCompanySime;
    }

    // The month of the working year a date falls in by a closing day; -1
    // outside the year.
    int month(int closingDay, const QDate &date) {
        const QPair<int, qint64> key{closingDay, date.toJulianDay()};
        auto it = months_.find(key);
        if (it == months_.end()) {
            const QString month = Utility::GetudoOfDate(session_, closingDay, date);
            it = months_.insert(key, month == QStringLiteral("RangeOver") ? -1 : int(Utility::NumVal(month)));
        }
        return it.value();
    }

    // The partner's rounding unit and mode; the company's where it has none.
    int roundingUnit(const Row &r) const {
        const int unit = int(r.integer(PHsuType));
        return unit == 0 ? session_.gHsuType : unit;
    }
    int roundingMode(const Row &r) const {
        const int mode = int(r.integer(PHsu));
        return mode == 0 ? session_.gHsu : mode;
    }

    // The line's tax kind and what its tax is made of: a row without tax
    // kind takes its product's (none beyond 1 to 3), and a row without a
    // tax of a kind the slip screen works out (added, included) has it
    // worked out with the slip's other lines (addPendingLines); a tax the
    // row gives is kept. None when the line's tax alone leaves the range of
    // money.
    std::optional<PendingLine::Tax> taxOf(const Row &r, const QDate &date, const Currency &amount, int productKind) const {
        const int own = int(r.integer(ZeiFlag));
        PendingLine::Tax t;
        t.line.amount = amount;
        if (own == slips::TaxNone) {
            t.line.zeiFlag = productKind >= slips::TaxAdded && productKind <= slips::NonTaxable ? productKind : slips::TaxNone;
            t.workedOut = true;
        } else {
            t.line.zeiFlag = own;
            t.workedOut = (own == slips::TaxAdded || own == slips::TaxIncluded) && noTaxGiven(r);
            t.line.typed = r.currency(ZeiGaku);
        }
        try {
            const ledgers::SlipTaxTerms alone{int(r.integer(PNotice)), roundingUnit(r), roundingMode(r),
                                              int(r.integer(Kubun)), date};
            ledgers::SlipLineTaxes(session_, alone, {t.line});
        } catch (const CurrencyOverflow &) {
            return std::nullopt;
        }
        return t;
    }

    // The current slip's lines into the scratch table, each with its net
    // amount and tax: those the slip works out by the engine's rule over
    // them together (ledgers/engine/InvoiceTax.h: SlipLineTaxes), as the
    // slip screen would store them; the others as their rows give them, a
    // tax-included amount less the tax it holds.
    void addPendingLines() {
        QVector<ledgers::SlipTaxLine> workedOut;
        for (const PendingLine &l : std::as_const(pending_))
            if (l.tax.workedOut) workedOut << l.tax.line;
        const QVector<ledgers::SlipLineTax> figures = ledgers::SlipLineTaxes(session_, slipTerms_, workedOut);
        qsizetype next = 0;
        for (PendingLine &l : pending_) {
            ledgers::SlipLineTax f;
            if (l.tax.workedOut) {
                f = figures[next++];
            } else {
                f.tax = l.tax.line.typed;
                f.net = l.tax.line.amount - (l.tax.line.zeiFlag == slips::TaxIncluded ? f.tax : Currency());
            }
            l.values[NetColumn] = f.net.toVariant();
            l.values[TaxColumn] = f.tax.toVariant();
            lines_->add(l.values);
        }
        pending_.clear();
    }

    QVector<RejectedGroup> rejectedGroups() {
        QVector<RejectedGroup> groups;
        for (int flag : {MasterMissing, OtherYear, Invalid}) {
            for (const QString &table : StagingTables) {
                RejectedGroup g{table, flag, {}};
                const bool own = table == k_.staging;
                db_.forEachRow(QStringLiteral("SELECT RowNo, HinCode, HinNamae FROM %1 WHERE Flag = ? "
                                              "ORDER BY HinCode%2, RowNo")
                                   .arg(table, db_.phrase(db::SqlPhrase::BinaryCollation)),
                               {flag}, [&](const db::Recordset &r) {
                                   g.rows.push_back({TextRefusals::shownText(r.value(QStringLiteral("HinCode")), ListedBytes),
                                                     TextRefusals::shownText(r.value(QStringLiteral("HinNamae")), ListedBytes),
                                                     own ? reasons_.value(r.integer(QStringLiteral("RowNo"))) : QString()});
                               });
                if (!g.rows.isEmpty()) groups.push_back(g);
            }
        }
        return groups;
    }

    const Session &session_;
    db::Database &db_;
    Kind k_;
    ReceiveSettings settings_;
    ReceiveProgress progress_;
    struct NumberField {
        Column column;
        QString caption;
        NumberRefusals::NumberKind kind;
    };
    QVector<NumberField> numberFields_;  // fields that must hold numbers
    struct TextField {
        Column column;
        QString caption;
    };
    QVector<TextField> textFields_;  // fields that must hold text
    qint64 lastRow_ = 0;
    QHash<QString, Day> days_;
    QHash<QPair<int, qint64>, int> months_;  // by closing day and date
    int total_ = 0, read_ = 0;
    // The slips and lines, gathered until the pass ends.
    std::optional<Scratch::RowWriter> slips_, lines_;
    QHash<qint64, long> next_;  // each office's next slip number
    struct Slip {
        qint64 office = 0, partner = 0, place = 0;
        QDate date;
        qlonglong dno = 0;
        int lines = 0;
    } slip_;
    QVector<PendingLine> pending_;  // the current slip's lines until it is complete
    ledgers::SlipTaxTerms slipTerms_;  // its partner's, its first row's settlement, its date
    QMap<int, QVector<qint64>> flagged_;  // the rows of each flag
    QHash<qint64, QString> reasons_;
    QVector<MissingMaster> missing_;
};

// What the rows of a group wait for, said of one row.
QString groupReason(int flag) {
    switch (flag) {
    case MasterMissing: return QStringLiteral("マスターがありません。");
    case OtherYear: return QStringLiteral("対象年度が異なります。");
    default: return QStringLiteral("内容に誤りがあるため取り込めません。");
    }
}

// The two lines that tell what the rows of a group wait for.
QStringList groupLines(int flag) {
    switch (flag) {
    case MasterMissing:
        return {QStringLiteral("以下の商品は") + groupReason(flag),
                QStringLiteral("マスターは作成しましたが内容が不完全ですので、修正してください。")};
    case OtherYear:
        return {QStringLiteral("以下の商品は") + groupReason(flag),
                QStringLiteral("対象年度を変えればデータを吸い上げることが出来ます。")};
    default:
        return {QStringLiteral("以下のデータは") + groupReason(flag),
                QStringLiteral("受信データを修正してから、もう一度受信してください。")};
    }
}

}  // namespace

ReceiveSettings readReceiveSettings(const Session &session) {
    return {int(Utility::NumVal(settingsContents(session, 103))), int(Utility::NumVal(settingsContents(session, 101)))};
}

QString refusalReason(const RejectedGroup &group, const RejectedRow &row) {
    return row.reason.isEmpty() ? groupReason(group.flag) : row.reason;
}

int ReceiveOutcome::listed() const {
    int n = 0;
    for (const RejectedGroup &g : rejected) n += int(g.rows.size());
    return n;
}

ReceiveOutcome runReceiving(const Session &session, ReceiveKind kind, const ReceiveSettings &settings,
                            const ReceiveProgress &progress) {
    return Run(session, kind, settings, progress).run();
}

QString errorFileRefusal(const QString &path) {
    QString why;
    if (SafeFiles::isLink(path, &why)) return why;
    return LostCharacters::listRefusal(path);
}

bool appendErrorFile(const QString &path, const QVector<RejectedGroup> &groups, const QDateTime &when, QString *error,
                     QString *notice) {
    if (const QString why = errorFileRefusal(path); !why.isEmpty()) {
        *error = why;
        return false;
    }
    CsvLines file;
    LostCharacters lost;
    const auto line = [&file](const QString &text) {
        if (!text.isEmpty()) file.text(text);
        file.endLine();
    };
    for (const RejectedGroup &g : groups) {
        line(QStringLiteral("■売上データ受信時にエラーが発生しました。"));
        for (const QString &l : groupLines(g.flag)) line(l);
        line(when.toString(QStringLiteral("MM-dd-yyyy")));
        line(when.toString(QStringLiteral("HH:mm:ss")));
        line({});
        for (const RejectedRow &r : g.rows) {
            const QString row = QStringLiteral("商品コード %1 の行").arg(r.hinCode);
            if (!file.text(r.hinCode)) lost.note(row, QStringLiteral("商品コード"), r.hinCode);
            if (!file.text(r.hinNamae)) lost.note(row, QStringLiteral("商品名"), r.hinNamae);
            if (!r.reason.isEmpty() && !file.text(r.reason)) lost.note(row, QStringLiteral("理由"), r.reason);
            file.endLine();
        }
        line({});
        line({});
    }
    // Opened without following a link: a link put in the file's place
    // would make the run append to whatever file it points at.
    const int fd = SafeFiles::openNoLink(path, O_WRONLY | O_APPEND | O_CREAT, 0644, error);
    if (fd < 0) return false;
    QFile out;
    const QByteArray &bytes = file.bytes();
    if (!out.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle) ||
        out.write(bytes) != bytes.size() || !out.flush()) {
        *error = QStringLiteral("%1 に書き込めません：%2").arg(path, out.errorString());
        return false;
    }
    *notice = lost.report(path);
    return true;
}

}  // namespace zv::exchange
