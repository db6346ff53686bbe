/*
 * Saves and deletes cash slips while keeping the partner's balance rows in step with the slip
 * rows. A save is checked without the database first, then runs in one transaction: the stored
 * version is compared with the one read, its amounts are posted back negated and its rows deleted,
 * the number is fixed, and the new amounts and lines are written. The save's token, not the number
 * on screen, links the counter step to the inserts. Deletion uses the same comparison and the same
 * takeOut. Both report a refusal through a string outside the transaction's lambda, as the lambda
 * itself can only return false.
 */
#include "slips/cash/CashRegister.h"

#include "ledgers/engine/DaichouBalance.h"
#include "ledgers/engine/LedgerSide.h"
#include "foundation/Lookups.h"
#include "foundation/SlipCounters.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipMonth.h"
#include "slips/entry/SlipStamp.h"
#include "slips/entry/SlipTransaction.h"
#include "slips/entry/SlipsDeletedHere.h"

namespace zv::cash {

namespace {

constexpr int ReceiptLogClass = 201;

QString table(const CashKind &k) { return db::quoteIdent(k.slipTable); }

// Payment kind n sits at index n-1, so Kubun 3 is posted as Furikomi. Clearing first keeps totals
// that are not set here from carrying stray values into the posting.
PartnerTotals postingOf(const std::array<Currency, PaymentKindCount> &kinds) {
    PartnerTotals t;
    Daichou::ClearPartnerTotals(t);
    t.Genkin = kinds[0];
    t.Kogite = kinds[1];
    t.Furikomi = kinds[2];
    t.Tegata = kinds[3];
    t.Sousai = kinds[4];
    t.Chousei = kinds[5];
    return t;
}

// Takes the stored lines of a slip out of the balance rows they were
// posted to, then deletes every row of the number.
void takeOut(const Session &session, const CashKind &k, long number, int office) {
    db::Database &db = session.db();
    // Lines with a negative Eda are not counted into the reversal, though the DELETE below removes
    // them as well.
    auto rows = db.openRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE Dno=? AND EigCode=? AND Eda>=0 ORDER BY Eda").arg(table(k)),
        {qlonglong(number), office});
    if (!rows.eof()) {
        std::array<Currency, PaymentKindCount> kinds{};
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const qint64 kubun = rows.integer(QStringLiteral("Kubun"));
            // Amounts are subtracted, so posting them cancels the earlier posting: two lines of
            // kind 1 with 5,000 and 3,000 give -8,000 at index 0. The range test also keeps a
            // stray Kubun from indexing outside the array.
            if (kubun >= 1 && kubun <= PaymentKindCount) kinds[kubun - 1] -= rows.currency(k.amountField);
        }
        // Partner, place, month and office come from the first stored row, not from the screen, so
        // a correction that changes the partner or the date still reverses the old posting where
        // it was made. One row is enough because writeLines gives all lines of a slip the same
        // values.
        rows.moveFirst();
        const long nou = k.receipts ? long(rows.integer(QStringLiteral("NouCode"))) : 0;
        PostCashAmounts(session, k, long(rows.integer(k.partnerField)), nou, postingOf(kinds),
                        int(rows.integer(QStringLiteral("Getudo"))), int(rows.integer(QStringLiteral("EigCode"))));
    }
    db.execute(QStringLiteral("DELETE FROM %1 WHERE Dno=? AND EigCode=?").arg(table(k)), {qlonglong(number), office});
}

// The filled lines in one statement under the number stored with the
// save's token (SlipCounters::numberOf).
void writeLines(const Session &session, const CashSlip &s, const QString &token) {
    const CashKind &k = *s.kind;
    QStringList fields{QStringLiteral("Dno"),     QStringLiteral("Eda"),  QStringLiteral("Hizuke"),
                       QStringLiteral("TanCode"), k.classField,           k.partnerField};
    if (k.receipts) fields << QStringLiteral("NouCode");
    fields << QStringLiteral("Kubun") << k.textField << k.amountField << k.invoiceField << QStringLiteral("Getudo")
           << QStringLiteral("EigCode");
    QStringList marks(fields.size(), QStringLiteral("?"));
    // The first mark becomes the counter's number expression, which takes the token as its
    // parameter; this is why each row's values begin with the token and not with a slip number.
    marks[0] = SlipCounters::numberOf();
    QVariantList values;
    const QVariant date = db::dateParam(s.date);
    int eda = 0;
    for (const CashLine &l : s.lines) {
        if (l.blank()) continue;
        values << token << ++eda << date << qlonglong(s.tanCode) << qlonglong(s.classCode)
               << qlonglong(s.partnerCode);
        if (k.receipts) values << qlonglong(s.nouCode);
        values << l.kubun << dbAccess::EmptyToSpace(l.naiyo) << l.gaku.toVariant() << qlonglong(s.invoiceNo)
               << s.getudo.toInt() << session.gEigCode;
    }
    session.db().insertRowsLater(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table(k), fields.join(',')),
                                 '(' + marks.join(',') + ')', values);
}

void logNewReceipt(const Session &session, const QString &token) {
    const QVariantList key{ReceiptLogClass, token, session.gEigCode};
    // The number expression appears twice, in the SELECT and in the NOT EXISTS test, so class,
    // token and office are bound twice in that order. A number already logged gets no second row.
    session.db().executeLater(QStringLiteral("INSERT INTO TempDud (Class, Dno, EigCode) SELECT ?, %1, ? WHERE NOT EXISTS "
                                          "(SELECT 1 FROM TempDud WHERE Class=? AND Dno=%1 AND EigCode=?)")
                               .arg(SlipCounters::numberOf()),
                           key + key);
}

// Returns the first reason against the slip, or an empty string. These tests need no database, so
// a bad slip is turned away before a transaction starts. A month text that is no number, such as
// "RangeOver", converts to 0 and fails the range test.
QString refusal(const CashSlip &s) {
    if (s.partnerCode == 0) return MissingPartnerMessage(*s.kind);
    if (!slips::SlipMonth{s.getudo}.inFiscalYear() || s.getudo.toInt() < 1 || s.getudo.toInt() > 13)
        return slips::SlipMonth::outOfYearMessage();
    if (s.number <= 0) return QStringLiteral("伝票番号が不正です。");
    return CheckLines(s.lines);
}

}  // namespace

void PostCashAmounts(const Session &session, const CashKind &k, long partner, long nou, const PartnerTotals &amounts,
                     int getudo, int office) {
    if (!k.receipts) {
        Daichou::PartnerBalance(session, ledgers::LedgerSide::ofPurchases(), partner, 0, amounts, getudo, office);
        return;
    }
    // Without a place the flag is 1 and no master row is read; with one, the place's own flag is
    // passed on to TorBalance.
    const int seiFlag = nou == 0 ? 1 : int(Daichou::DeliverySeiFlag(session.db(), partner, nou).toLongLong());
    Daichou::TorBalance(session, partner, nou, amounts, getudo, office, seiFlag);
}

QString RenumberedMessage(long number) {
    return QStringLiteral("伝票は、No.") + QString::number(number) + QStringLiteral("で保存されました。");
}

QString PlaceToChooseMessage() { return QStringLiteral("納入先を確認して下さい。"); }

QString MissingPartnerMessage(const CashKind &kind) { return QStringLiteral("%1を確認して下さい。").arg(kind.partnerCaption()); }

CashSaveResult RegisterCashSlip(Session &session, const CashSlip &slip, CashMode mode, CashScreen screen) {
    CashSaveResult result;
    result.number = slip.number;
    // Returns unsaved and without a message, so the caller can't tell the reason from the text
    // here.
    if (mode == CashMode::None) return result;
    if (const QString why = refusal(slip); !why.isEmpty()) {
        result.message = why;
        return result;
    }
    const CashKind &k = *slip.kind;
    QString refused;
    db::Database &db = session.db();
    const int office = session.gEigCode;
    const QString slipName = slips::SlipWriteKey(k.slipTable, office, slip.number);
    const slips::WriteOutcome out = slips::RunSlipSave(db, slipName, [&](const QString &token) {
        // A correction: the slip as it stands now (none when its rows have
        // gone), held against other saves of it until the commit.
        const QByteArray stands =
            mode == CashMode::Edit ? slips::HeldSlipStamp(db, {k.slipTable}, slip.number, office) : QByteArray();
        // An empty stamp means no rows stand under the number, or that the slip is new; in both
        // cases there is nothing to take out.
        const bool taken = !stands.isEmpty();
        if (mode == CashMode::Edit) {
            // The ledger's screen stores a slip whose rows were gone when
            // it read it under its number again; one that another
            // workstation deleted after it was read is refused there too.
            const QString name = slips::SlipNameOf(k.title);
            refused = !taken && screen == CashScreen::Menu
                          ? slips::DeletedElsewhereMessage(name, slip.number)
                          : slips::ElsewhereRefusal(slips::SlipWork::Save, name, slip.number, stands, slip.readStamp);
            if (!refused.isEmpty()) return false;
        }
        const bool newSlip = mode == CashMode::New;
        // This has to come after the stamp was compared, since it removes the rows the stamp is
        // made from, and before writeLines, since its DELETE goes by number and would remove the
        // new lines too.
        if (taken) takeOut(session, k, slip.number, office);
        // A new slip claims a number, which may differ from the one on screen; a correction
        // records its own number under the token, so that writeLines can look up either in the
        // same way.
        if (newSlip)
            Utility::ClaimSlipNo(session, k.slipTable, office, slip.number, token);
        else
            SlipCounters::record(db, k.slipTable, office, slip.number, token);
        // After the counter's hold: new slips of the office post to the
        // partners' balance rows one after another.
        PostCashAmounts(session, k, slip.partnerCode, k.receipts ? slip.nouCode : 0, postingOf(slip.kindTotals()),
                        slip.getudo.toInt(), office);
        writeLines(session, slip, token);
        if (newSlip && k.receipts && session.gLogNewSlips) logNewReceipt(session, token);
        return true;
    });
    // Copied before the commit test, so the caller learns of an untold outcome on both paths.
    result.untold = out.untold;
    if (!out.committed) {
        // A message from the transaction itself goes before the refusal set in the lambda.
        result.message = out.message.isEmpty() ? refused : out.message;
        return result;
    }
    // Session state changes only from here on, so a refused or failed save leaves the remembered
    // date as it was.
    session.gCashSlipDate = QDateTime(slip.date, QTime());
    result.saved = true;
    result.number = out.number;
    // Undoes the note DeleteCashSlip makes, as the number now holds a slip again. It uses
    // out.number, since the number on screen may not be the stored one: 120 shown and 121 stored.
    slips::SlipsDeletedHere::forget(session, k.slipTable, office, out.number);
    result.renumbered = out.number != slip.number;
    // A new slip whose number another workstation took meanwhile is
    // stored under the next free one, and the operator is told which.
    if (!out.message.isEmpty())
        result.message = out.message;
    else if (result.renumbered)
        result.message = RenumberedMessage(out.number);
    return result;
}

slips::WriteOutcome DeleteCashSlip(const Session &session, const CashKind &kind, long number, int office,
                                   const QByteArray &readStamp) {
    db::Database &db = session.db();
    const slips::StoredSlip slip{slips::SlipNameOf(kind.title), {kind.slipTable}, number, office};
    QString refused;
    slips::WriteOutcome out = slips::RunSlipDelete(db, slip, [&] {
        // The stamp is taken inside the transaction, before takeOut, so the rows compared with
        // readStamp are the ones then reversed and deleted.
        refused = slips::ElsewhereRefusal(slips::SlipWork::Deletion, slip.name, number,
                                          slips::HeldSlipStamp(db, slip.tables, number, office), readStamp);
        if (!refused.isEmpty()) return false;
        takeOut(session, kind, number, office);
        // Runs for receipts whether or not one was logged; without a log row it deletes nothing.
        if (kind.receipts)
            db.execute(QStringLiteral("DELETE FROM TempDud WHERE Class=? AND Dno=? AND EigCode=?"),
                              {ReceiptLogClass, qlonglong(number), office});
        return true;
    });
    // The deletion is noted only once committed. Otherwise the refusal fills the message, unless
    // the transaction has already given one.
    if (out.committed) slips::SlipsDeletedHere::note(session, kind.slipTable, office, number);
    else if (out.message.isEmpty()) out.message = refused;
    return out;
}

}  // namespace zv::cash
