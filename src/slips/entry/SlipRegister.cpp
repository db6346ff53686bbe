/*
 * Saves a slip draft in one transaction. RegisterSlip settles the number to try, turns down drafts
 * that cannot be stored, and hands Writer::run to RunSlipSave, which supplies the token and
 * reports the outcome. In an edit, run first compares the stored slip with the one the screen read
 * and removes it; then new and corrected slips take the same path through source marks, prices,
 * number, header and lines. Statements that need the slip number carry the token instead of a
 * figure, so they can be queued before the final number is known here. The session's proposed date
 * changes only after a commit.
 */
#include "slips/entry/SlipRegister.h"

#include "foundation/SlipCounters.h"
#include "foundation/UnitPrices.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipMonth.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipStamp.h"
#include "slips/entry/SlipTransaction.h"
#include "slips/entry/SlipsDeletedHere.h"

#include <QHash>
#include <algorithm>

namespace zv::slips {

namespace {

// ThiFlag of a line whose kind is posted. Kinds that are not posted keep the quantity already
// taken over in the same column.
constexpr int Unposted = -1;


QVariant text(const QString &s) { return dbAccess::EmptyToSpace(s); }

// The quantity a line is stored with: whole unless decimal quantities are kept.
Currency storedQuantity(const Settings &settings, const SlipLine &l) {
    // The stored line, the mark on its source and the check in overTaken all go through this
    // function, so the three count the same quantity.
    return settings.gDecimalQuantities ? l.Suu : Currency(static_cast<long long>(l.Suu.toLong()));
}

// Refusals before anything is written.
QString refusal(const Session &session, const SlipDraft &d) {
    // The latest year and the one before it can be written: with 2024 as the latest, 2023 passes
    // and 2022 is refused.
    if (session.gNendo < session.gLatestNendo - 1) return QStringLiteral("前期以前なので書き込みできません。");
    // Tested ahead of the general number check, so that opening a negated copy for correction gets
    // its own message.
    if (d.mode == SlipMode::Edit && d.number <= 0) return NegatedSlipMessage();
    if (d.number <= 0) return QStringLiteral("伝票番号が不正です。");
    // The month code is either a number from 1 up or the word "RangeOver" for a date that fits no
    // month of the year.
    if (d.getudo == QLatin1String("RangeOver") || Utility::NumVal(d.getudo) < 1)
        return SlipMonth::outOfYearMessage();
    if (!d.lines->firstSlotHasLine()) return QStringLiteral("明細が記入されていません｡");
    for (int s = 0; s < d.lines->size(); ++s) {
        const SlipLine &l = (*d.lines)[s];
        // Slots are counted from 1 in messages, empty ones included, so the operator finds the row
        // on the screen.
        if (l.hasLine() && l.quantityPending()) return QStringLiteral("%1行目の数量が確定していません。").arg(s + 1);
    }
    return {};
}

// Carries out the writes of one save. It keeps references to the session and the draft, so both
// must outlive it, and run resets what an earlier call left behind.
class Writer {
public:
    Writer(const Session &session, const SlipDraft &d)
        : s_(session), db_(session.db()), office_(session.gEigCode), d_(d), k_(*d.kind) {}

    // Set when run returns false; RegisterSlip shows it if RunSlipSave brings no message of its
    // own.
    QString refusedBecause;

    // Every write of the save, the slip's number referred to through the
    // save's token (SlipCounters::numberOf); false when the save is refused.
    bool run(long typed, const QString &token) {
        number = typed;
        token_ = token;
        refusedBecause.clear();
        if (d_.mode == SlipMode::Edit) {
            // The slip as it stands now, held against other saves of it
            // until the commit, is the one the screen read.
            const QByteArray stands = HeldSlipStamp(db_, k_.tables(), number, office_);
            // The stamp is taken before the header is looked up, so the row is already held when
            // its presence decides between "changed" and "deleted".
            const QString name = SlipNameOf(k_.title);
            refusedBecause = headerExists(number) ? ElsewhereRefusal(SlipWork::Save, name, number, stands, d_.readStamp)
                                                  : DeletedElsewhereMessage(name, number);
            if (!refusedBecause.isEmpty()) return false;
            // Has to come before the removal, since it reads ThiFlag from the old lines that are
            // about to go.
            keepTakenOver();
            RemoveStoredSlip(s_, k_, number, office_, true);
        }
        // In an edit the old slip is already removed here, so a refusal relies on the transaction
        // being dropped. The check must also precede markTakenOver, or this slip's own quantities
        // would count as taken before.
        refusedBecause = overTaken();
        if (!refusedBecause.isEmpty()) return false;
        // What does not need the number is written before it is chosen:
        // another workstation saving in the office waits only from the
        // counter's hold to the commit.
        markTakenOver();
        rememberPrices();
        // Either branch ties the number to the token; the header, line and remark statements below
        // depend on that having happened.
        if (d_.mode == SlipMode::New)
            chooseNumber();
        else
            SlipCounters::record(db_, k_.slipTable, office_, number, token_);
        writeHeader();
        if (d_.partnerCode == OneTimePartnerCode) writeOneTimePartner();
        writeLines();
        if (d_.mode == SlipMode::New && k_.slipTable == QLatin1String("Dur") && s_.gLogNewSlips) logNewSlip();
        return true;
    }

private:
    // The typed number, or the next free one when it was taken meanwhile;
    // the counter raised past it. Another workstation saving a new slip
    // in the office meanwhile finishes first. From here to the commit no
    // statement waits for an answer (on a server: one round trip), except
    // while the user works in an earlier year.
    void chooseNumber() { Utility::ClaimSlipNo(s_, k_.slipTable, office_, number, token_); }

    // Asks the database at once instead of queueing, because the answer decides which refusal the
    // operator sees.
    bool headerExists(long n) {
        return db_
            .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Dno=? AND EigCode=?").arg(db::quoteIdent(k_.slipTable)),
                     {qlonglong(n), office_})
            .isValid();
    }

    // Fields and values grow in step, and each optional column must be added to both lists. A
    // customer-side slip in Dur has 8 + 3 + 1 + 1 = 13 columns.
    void writeHeader() {
        QStringList fields{QStringLiteral("Dno"), QStringLiteral("Hizuke"), QStringLiteral("TanCode"),
                           k_.classField(),       k_.partnerField(),        QStringLiteral("Tekiyo"),
                           QStringLiteral("SNo"), QStringLiteral("Kubun")};
        QVariantList values{token_,
                            db::dateParam(d_.date),
                            qlonglong(d_.tanCode),
                            qlonglong(d_.classCode),
                            qlonglong(d_.partnerCode),
                            text(d_.tekiyo),
                            qlonglong(d_.sNo),
                            d_.settlement};
        if (k_.customerSide()) {
            fields << QStringLiteral("NouCode") << QStringLiteral("TakCode") << QStringLiteral("Koguchi");
            values << qlonglong(d_.nouCode) << qlonglong(d_.takCode) << d_.koguchi;
        }
        if (k_.slipTable == QLatin1String("Dur")) {
            fields << QStringLiteral("Point");
            values << d_.lines->points().toVariant();
        }
        fields << QStringLiteral("EigCode");
        values << office_;
        QStringList marks(fields.size(), QStringLiteral("?"));
        // The number expression takes the token as its parameter, so Dno must stay the first field
        // and token_ the first value.
        marks[0] = SlipCounters::numberOf();
        db_.executeLater(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(db::quoteIdent(k_.slipTable), fields.join(','), marks.join(',')),
                               values);
    }

    void writeOneTimePartner() {
        const QString table = db::quoteIdent(k_.oneTimeTable());
        // Kind, number and office stand in the same order in the DELETE's condition and at the end
        // of the INSERT's columns, which lets one list serve both. Deleting first keeps a second
        // row for the same slip from piling up.
        const QVariantList key{k_.slipTable, token_, office_};
        db_.executeLater(
            QStringLiteral("DELETE FROM %1 WHERE Kind=? AND Dno=%2 AND EigCode=?").arg(table, SlipCounters::numberOf()),
            key);
        db_.executeLater(QStringLiteral("INSERT INTO %1 (Namae, Addr1, Addr2, Keisho, Kind, Dno, EigCode) "
                                              "VALUES (?, ?, ?, ?, ?, %2, ?)")
                                   .arg(table, SlipCounters::numberOf()),
                               QVariantList{text(d_.oneTime.namae), text(d_.oneTime.addr1), text(d_.oneTime.addr2),
                                            text(d_.oneTime.keisho)} +
                                   key);
    }

    // A corrected estimate or order keeps the quantities already taken
    // over from its lines: each new line takes that of the first old line
    // of the same product and size.
    void keepTakenOver() {
        carried_.clear();
        // Posted lines are written with Unposted, so there is no quantity to carry.
        if (k_.posted()) return;
        db_.forEachRow(
            QStringLiteral("SELECT HinCode, SizCode, ThiFlag FROM %1 WHERE Dno=? AND EigCode=? ORDER BY Eda")
                .arg(db::quoteIdent(k_.lineTable)),
            {qlonglong(number), office_}, [&](const db::Recordset &r) {
                const Currency taken = r.currency(QStringLiteral("ThiFlag"));
                if (!taken.isZero())
                    carried_[r.text(QStringLiteral("HinCode")) + '\t' + r.text(QStringLiteral("SizCode"))] << taken;
            });
    }

    // Each call uses up one quantity, so it must run once per written line, in line order. If old
    // lines of one product and size had 3 and 5 taken, the first new line gets 3, the second 5 and
    // a third 0.
    QVariant takenOverFor(const QString &hin, const QString &siz) {
        QList<Currency> &taken = carried_[hin + '\t' + siz];
        return taken.isEmpty() ? QVariant(0) : taken.takeFirst().toVariant();
    }

    // The counter row is held while the lines and their remarks are
    // written: on a server each goes in one statement.
    void writeLines() {
        QVariantList lineValues, remarkValues;
        const QString lineRow = QStringLiteral("(%1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    .arg(SlipCounters::numberOf());
        const QString remarkRow = QStringLiteral("(%1, ?, ?, ?)").arg(SlipCounters::numberOf());
        const bool remarks = s_.gLineRemarks && k_.hasRemarks();
        // All lines get the draft's month code and date, whatever slot they come from.
        const qlonglong getudo = qlonglong(Utility::NumCur(d_.getudo).toLong());
        const QVariant date = db::dateParam(d_.date);
        int eda = 0;
        for (int s = 0; s < d_.lines->size(); ++s) {
            const SlipLine &l = (*d_.lines)[s];
            if (!l.hasLine()) continue;
            // Only filled slots are numbered: with slots 1 and 3 filled, the stored lines are 1
            // and 2.
            ++eda;
            // The padded codes are also the key for takenOverFor, which must match the codes read
            // from the stored lines.
            const QString hin = Utility::PaddedCode13(l.HinCode);
            const QString siz = Utility::PaddedCode13(l.SizCode);
            const Currency suu = storedQuantity(s_, l);
            const QVariant thiFlag = k_.posted() ? QVariant(Unposted) : takenOverFor(hin, siz);
            // Twenty values per line, in the order of the INSERT's column list below; lineRow has
            // the number expression plus nineteen marks. A column added to one must be added to
            // all three. A negative TniCode is stored as 0.
            lineValues << token_ << eda << l.Kubun << date << hin << text(l.HinNamae) << siz
                       << text(l.SizNamae) << (l.TniCode < 0 ? 0 : l.TniCode) << suu.toVariant()
                       << l.STanka.toVariant() << l.SGaku.toVariant() << l.UTanka.toVariant() << l.UGaku.toVariant()
                       << qlonglong(d_.partnerCode) << l.ZeiGaku.toVariant() << l.ZeiFlag << office_ << getudo
                       << thiFlag;
            // Uses the same line number as the row above, which is what links a remark to its
            // line.
            if (remarks) remarkValues << token_ << eda << office_ << text(l.Bikou);
        }
        db_.insertRowsLater(
            QStringLiteral("INSERT INTO %1 (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, "
                           "Suu, STanka, SGaku, UTanka, UGaku, %2, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) VALUES ")
                .arg(db::quoteIdent(k_.lineTable), k_.partnerField()),
            lineRow, lineValues);
        // With remarks switched off, the remark table is not touched here.
        if (!remarks) return;
        // The slip's line remarks are written anew, one per line.
        db_.executeLater(QStringLiteral("DELETE FROM %1 WHERE Dno=%2 AND EigCode=?")
                                   .arg(db::quoteIdent(k_.remarkTable), SlipCounters::numberOf()),
                               {token_, office_});
        db_.insertRowsLater(
            QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, Bikou) VALUES ").arg(db::quoteIdent(k_.remarkTable)),
            remarkRow, remarkValues);
    }

    // Open lines of estimates and orders: what this slip's lines took
    // over from them; the lines marked done are taken over whole.
    void markTakenOver() {
        // The amount is added to what the source line already has, so a negative quantity gives
        // some back: 4 taken and a line of -1 leave 3.
        for (int s = 0; s < d_.lines->size(); ++s) {
            const SlipLine &l = (*d_.lines)[s];
            if (l.hasLine() && l.Source.taken() && !storedQuantity(s_, l).isZero())
                bookSource(l.Source.table, QStringLiteral("COALESCE(ThiFlag, 0)+?"),
                           {storedQuantity(s_, l).toVariant(), qlonglong(l.Source.dno), l.Source.eda});
        }
        // Sets the taken quantity to the whole of the source line instead of adding to it. These
        // marks do not pass through overTaken, which looks at slip lines only.
        for (const TransferMark &m : d_.transfers)
            bookSource(m.table, QStringLiteral("Suu"), {qlonglong(m.dno), m.eda});
    }

    // Lines take over from an earlier slip's line what is open of it at
    // most (its quantity less what was taken over before, by this
    // workstation or another), and give back no more than was taken.
    QString overTaken() {
        // One source line with the sum of what the slip takes from it. Two lines of 3 against 5
        // open would each fit alone, but together they make 6 and are refused.
        struct Taking {
            LineSource source;
            int row = 0;  // the first slip line taking from it, from 1
            Currency quantity;
        };
        QVector<Taking> takings;
        for (int s = 0; s < d_.lines->size(); ++s) {
            const SlipLine &l = (*d_.lines)[s];
            if (!l.hasLine() || !l.Source.taken()) continue;
            auto t = std::find_if(takings.begin(), takings.end(), [&l](const Taking &t) { return t.source == l.Source; });
            if (t == takings.end()) t = takings.insert(takings.end(), Taking{l.Source, s + 1, {}});
            t->quantity += storedQuantity(s_, l);
        }
        static const QStringList sources{QStringLiteral("Mtd"), QStringLiteral("Dcd"), QStringLiteral("Dhd")};
        for (const Taking &t : takings) {
            // The table name goes into the statement as it stands, so only these three names get
            // that far; bookSource keeps the same list.
            if (!sources.contains(t.source.table)) continue;
            const db::Recordset r = db_.openRecordset(
                QStringLiteral("SELECT Suu, ThiFlag FROM %1 WHERE Dno=? AND Eda=? AND EigCode=?").arg(t.source.table),
                {qlonglong(t.source.dno), t.source.eda, office_});
            // A source line that no longer exists sets no limit, and the later UPDATE finds no row
            // to mark.
            if (r.eof()) continue;
            const Currency suu = r.currency(QStringLiteral("Suu"));
            const Currency open = suu - r.currency(QStringLiteral("ThiFlag"));
            // For a source of 10 with 4 taken, 6 is open and the range runs from -4 to 6. For a
            // source of -10 with -4 taken, open is -6 and the other bound 4; min and max put the
            // bounds in order for either sign.
            const Currency lowest = std::min(open, open - suu), highest = std::max(open, open - suu);
            if (t.quantity >= lowest && t.quantity <= highest) continue;
            return QStringLiteral("%1行目：転記元の伝票 No.%2 の %3 行目から転記する数量 %4 は、%5 から %6 までで入力してください。")
                .arg(QString::number(t.row), QString::number(t.source.dno), QString::number(t.source.eda),
                     Utility::TrimStr(t.quantity), Utility::TrimStr(lowest), Utility::TrimStr(highest));
        }
        return {};
    }

    // Parameters follow the statement's marks: first whatever the expression in `taken` needs,
    // then slip number and line number. The office is appended here, so callers leave it out.
    void bookSource(const QString &table, const QString &taken, QVariantList params) {
        static const QStringList sources{QStringLiteral("Mtd"), QStringLiteral("Dcd"), QStringLiteral("Dhd")};
        if (!sources.contains(table)) return;
        params << office_;
        db_.executeLater(
            QStringLiteral("UPDATE %1 SET ThiFlag=%2 WHERE Dno=? AND Eda=? AND EigCode=?").arg(table, taken), params);
    }

    // Number, class and office are needed twice, once for the new row and once for the NOT EXISTS
    // test, hence the doubled key. A row already there is left alone.
    void logNewSlip() {
        const QVariantList key{SalesLogClass, token_, office_};
        db_.executeLater(QStringLiteral("INSERT INTO TempDud (Class, Dno, EigCode) SELECT ?, %1, ? WHERE NOT EXISTS "
                                              "(SELECT 1 FROM TempDud WHERE Class=? AND Dno=%1 AND EigCode=?)")
                                   .arg(SlipCounters::numberOf()),
                               key + key);
    }

    // Works for sales slips (Dur) and for Dsr, each with its own pair of price functions, and runs
    // for corrections as well as new slips. The two settings are independent, so one line can go
    // through both calls.
    void rememberPrices() {
        const bool sales = k_.slipTable == QLatin1String("Dur");
        if (!sales && k_.slipTable != QLatin1String("Dsr")) return;
        // The one-time partner's code is shared by unrelated partners, so no price is learned
        // under it.
        const bool learn = (s_.gReceiptIssue || s_.gSlipLayout == 7) && d_.partnerCode != OneTimePartnerCode;
        const bool keep = s_.gPriceMemoryMode == 999;
        if (!learn && !keep) return;
        for (int s = 0; s < d_.lines->size(); ++s) {
            const SlipLine &l = (*d_.lines)[s];
            if (!l.hasLine()) continue;
            const QString hin = Utility::PaddedCode13(l.HinCode);
            const QString siz = Utility::PaddedCode13(l.SizCode);
            if (learn) {
                if (sales)
                    Utility::UpdateTkaTanka(db_, s_.gSlipLayout, d_.partnerCode, hin, siz, l.UTanka);
                else
                    Utility::UpdateSkaTanka(db_, d_.partnerCode, hin, siz, l.UTanka);
            }
            if (keep) {
                if (sales)
                    Utility::SetTkaTanka(db_, d_.partnerCode, hin, siz, l.UTanka);
                else
                    Utility::SetSkaTanka(db_, d_.partnerCode, hin, siz, l.UTanka);
            }
        }
    }

    const Session &s_;
    db::Database &db_;
    const int office_;
    const SlipDraft &d_;
    const SlipKind &k_;
    long number = 0;  // the typed number
    QString token_;
    QHash<QString, QList<Currency>> carried_;  // by product and size, in line order
};

}  // namespace

QString RenumberedMessage(long number) {
    return QStringLiteral("伝票は、No.") + QString::number(number) + QStringLiteral("で登録されました。");
}

long NextFreeDno(db::Database &db, const QString &slipTable, int office) {
    // MAX gives NULL when the office has no slips, and a negative number when only negated copies
    // are left. Both lead to 1, while a highest number of 57 leads to 58.
    const QVariant top =
        db.scalar(QStringLiteral("SELECT MAX(Dno) FROM %1 WHERE EigCode=?").arg(db::quoteIdent(slipTable)), {office});
    const long highest = top.isNull() ? 0 : long(top.toLongLong());
    return highest < 0 ? 1 : highest + 1;
}

RegisterResult RegisterSlip(Session &session, const SlipDraft &draft) {
    RegisterResult result;
    result.number = draft.number;
    // A working copy, because the number may be replaced below while draft.number stays as typed
    // for the comparison at the end.
    SlipDraft d = draft;
    if (d.mode == SlipMode::New && d.getudo == QLatin1String("13") && session.gCounterNendo != 0) {
        try {
            // This lookup runs outside RunSlipSave, so a database error has to be caught and
            // worded here. Nothing has been written at this point.
            d.number = Utility::LastSlipNoInYear(session, d.kind->slipTable, session.gEigCode);
        } catch (const db::DbError &e) {
            result.message =
                QStringLiteral("伝票を書き込めませんでした。\nエラー番号 %1\n%2").arg(e.number()).arg(e.description());
            return result;
        }
    }
    if (const QString why = refusal(session, d); !why.isEmpty()) {
        result.message = why;
        return result;
    }
    Writer w(session, d);
    const QString slip = SlipWriteKey(d.kind->slipTable, session.gEigCode, d.number);
    // The number that counts afterwards is out.number; a new slip can end up with another one than
    // d.number.
    const WriteOutcome out = RunSlipSave(session.db(), slip, [&](const QString &token) { return w.run(d.number, token); });
    // Copied before the committed test, so that a save reported as not committed carries it too.
    result.untold = out.untold;
    if (!out.committed) {
        // An empty message means that run itself refused, and the reason is then in the Writer.
        result.message = out.message.isEmpty() ? w.refusedBecause : out.message;
        return result;
    }
    result.saved = true;
    result.number = out.number;
    // A slip stands under this number again, so it must no longer be listed as deleted here.
    SlipsDeletedHere::forget(session, d.kind->slipTable, session.gEigCode, out.number);
    // Compared with the typed number, not with d.number, so a number replaced by the month 13 rule
    // is reported too: 120 typed and 341 stored gives the message for No.341.
    result.renumbered = out.number != draft.number;
    result.message = !out.message.isEmpty() ? out.message : result.renumbered ? RenumberedMessage(out.number) : QString();
    // Reached only after a commit, so a refused or failed save leaves the proposed date alone. An
    // invalid QTime makes Qt use the start of the day.
    session.gSlipDate = QDateTime(d.date, QTime());
    return result;
}

}  // namespace zv::slips
