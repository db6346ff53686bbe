#include "shell/AnnualUpdate.h"

#include "foundation/PathFiles.h"
#include "foundation/dbAccess.h"
#include "platform/SafeFiles.h"
#include "platform/db/DbFiles.h"
#include "platform/db/FileBackup.h"
#include "platform/db/Recordset.h"
#include "ledgers/engine/CarryOverLedgers.h"
#include "shell/CarryOverSlips.h"
#include "shell/FiscalPeriod.h"
#include "shell/LedgerRebuilds.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace zv {

namespace {

const QString MasterFile = QStringLiteral("MASTER.MDB");
const QString SlipFile = QStringLiteral("SLIP.MDB");

[[noreturn]] void fail(const QString &message) { throw db::DbError(db::err::General, message); }

// The files of one year as the program opens them.
struct YearFiles {
    QString master, slip;
    YearFiles(const Session &session, long year)
        : master(dbAccess::MasterDbPath(session, year)), slip(dbAccess::SlipDbPath(year)) {}
    QString slipFolder() const { return QFileInfo(slip).path(); }
    QString masterFolder() const { return QFileInfo(master).path(); }
};

QString staging(const QString &yearFolder) { return yearFolder + QStringLiteral(".staging"); }

// The company row's period and term.
struct Company {
    QString start, end;
    long term = 0;
};

Company readCompany(db::Database &db) {
    const db::Recordset com = db.openRecordset(QStringLiteral("SELECT SKai, EKai, Ki FROM Com"));
    if (com.isEmpty()) fail(QStringLiteral("会社の設定 (Com) がありません。"));
    Company c{com.text(QStringLiteral("SKai")).trimmed(), com.text(QStringLiteral("EKai")).trimmed(),
              long(com.value(QStringLiteral("Ki")).toLongLong())};
    if (!FiscalPeriod::read(c.start).isValid() || !FiscalPeriod::read(c.end).isValid())
        fail(QStringLiteral("会社の会計期間 '%1'～'%2' が正しくありません。").arg(c.start, c.end));
    return c;
}

// One year on: the next period and term.
Company advanced(const Company &c) {
    Company next;
    AnnualUpdate::nextPeriod(c.end, next.start, next.end);
    next.term = c.term + 1;
    return next;
}

void writeCompany(db::Database &db, const Company &c) {
    db.execute(QStringLiteral("UPDATE Com SET SKai = ?, EKai = ?, Ki = ?"), {c.start, c.end, qlonglong(c.term)});
}

// The closing year's write lock, held from the start of the run to its
// end: another workstation holding it keeps the run from starting.
class YearLock {
public:
    YearLock(const YearFiles &files, long year) : year_(year) {
        db_ = db::Database::open(files.master);
        db_->attach(files.slip, QStringLiteral("slip"));
        take();
    }
    ~YearLock() {
        if (db_->inTransaction()) try { db_->rollback(); } catch (...) {}
    }
    db::Database &db() { return *db_; }
    // Commits what was written under the lock and takes it again.
    void commitAndHold() {
        db_->commit();
        take();
    }
    void release() { db_->commit(); }

private:
    void take() {
        try {
            db_->begin();
        } catch (const db::DbError &e) {
            if (e.number() != db::err::Locked) throw;
            fail(QStringLiteral("ほかのコンピュータが%1年度のデータを使用中のため、年次更新を実行できません。\n"
                                "ほかのコンピュータを終了してから、もう一度実行してください。")
                     .arg(year_));
        }
    }
    db::DatabasePtr db_;
    long year_;
};

const char *const LedgerLinks[] = {"Thi", "Tto", "Tsi", "ThiD", "TtoD", "TsiD"};

// The new year's slip file as `main`, its master file (read-only unless
// `writableMaster`) and the closing year's slip file read-only under the
// links <table>Old.
db::DatabasePtr openNewYear(const QString &slip, const QString &master, bool writableMaster, const QString &closingSlip,
                            bool slipLinks) {
    auto db = db::Database::open(slip);
    if (writableMaster) db->attach(master, QStringLiteral("master"));
    else db->attachReadOnly(master, QStringLiteral("master"));
    db->attachReadOnly(closingSlip, QStringLiteral("old"));
    const auto link = [&](const QString &table) {
        db->createLink(table + QStringLiteral("Old"), closingSlip, table);
    };
    if (slipLinks)
        for (const CarryOver::SlipPair &p : CarryOver::SlipPairs) {
            link(QString::fromLatin1(p.header));
            link(QString::fromLatin1(p.lines));
        }
    for (const char *table : LedgerLinks) link(QString::fromLatin1(table));
    return db;
}

// Makes `staged` the year folder `target` by one rename; into a folder
// that exists already (with no slip file) its files move one by one, the
// slip file last, since its presence makes the year.
void install(const QString &staged, const QString &target) {
    if (QDir(target).exists() && QDir(target).isEmpty()) QDir().rmdir(target);
    if (!SafeFiles::taken(target)) {
        if (std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0)
            fail(QStringLiteral("フォルダ '%1' を作成できません。").arg(QDir::toNativeSeparators(target)));
        return;
    }
    for (const QString &name : {MasterFile, SlipFile}) {
        const QString from = QDir(staged).filePath(name);
        if (QFileInfo::exists(from) && !db::renameDatabaseFile(from, PathFiles::resolveNoCase(target, name)))
            fail(QStringLiteral("フォルダ '%1' に書き込めません。").arg(QDir::toNativeSeparators(target)));
    }
    // What is left of the staging folder (nothing of the year) goes; a
    // link in its place is never followed.
    if (!QFileInfo(staged).isSymLink()) QDir(staged).removeRecursively();
}

// Empties the staging folder by deleting it with its contents. A link in
// its place is refused, never followed: deleting through it would empty
// the folder it points at. (Links inside are removed as links.)
void makeFreshFolder(const QString &folder) {
    const QFileInfo info(folder);
    if (info.isSymLink())
        fail(QStringLiteral("フォルダ '%1' はリンクのため削除しません。\nリンクを取り除いてから、もう一度実行してください。")
                 .arg(QDir::toNativeSeparators(folder)));
    if (info.exists() && !QDir(folder).removeRecursively())
        fail(QStringLiteral("フォルダ '%1' を削除できません。").arg(QDir::toNativeSeparators(folder)));
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("フォルダ '%1' を作成できません。").arg(QDir::toNativeSeparators(folder)));
}

void copyInto(const QString &source, const QString &folder, const QString &name) {
    try {
        db::backupDatabaseFile(source, QDir(folder).filePath(name));
    } catch (const db::DbError &e) {
        fail(QStringLiteral("フォルダ '%1' へ複写できません。\n%2").arg(QDir::toNativeSeparators(folder), e.description()));
    }
}

bool nendoNames(long year) {
    try {
        return PathFiles::readNumber(dbAccess::ProgramFolder(), QStringLiteral("NENDO")) == year;
    } catch (const db::DbError &) {
        return false;
    }
}

}  // namespace

AnnualUpdate::AnnualUpdate(const Session &session, std::function<void(Step)> stepReached)
    : session_(session), closing_(session.gNendo), stepReached_(std::move(stepReached)) {}

void AnnualUpdate::nextPeriod(const QString &end, QString &newStart, QString &newEnd) {
    const QDate start = FiscalPeriod::read(end).addDays(1);
    newStart = FiscalPeriod::text(start);
    newEnd = FiscalPeriod::text(FiscalPeriod::lastDay(start));
}

void AnnualUpdate::say(const QString &caption) const {
    if (progress_) progress_(caption);
}

void AnnualUpdate::reached(Step step) const {
    if (stepReached_) stepReached_(step);
}

AnnualUpdate::Path AnnualUpdate::path() const {
    return QFileInfo(YearFiles(session_, closing_ + 1).slip).isFile() ? Path::ReRun : Path::FirstRun;
}

AnnualUpdate::Path AnnualUpdate::run() {
    const long next = closing_ + 1;
    const YearFiles old(session_, closing_), fresh(session_, next);
    const bool yearFolders = session_.gYearFolders != 0;
    const CarryOver::NewYearMonths months{session_.gFiscalStartMonth, session_.gFiscalEndMonth};
    // NENDO is written last: a link standing there refuses the run before anything changes.
    if (yearFolders) PathFiles::refuseLinkAt(dbAccess::ProgramFolder(), QStringLiteral("NENDO"));

    say(QStringLiteral("繰越データを作成中です。"));
    YearLock lock(old, closing_);
    const Company company = readCompany(lock.db());
    // Without year folders the company row is shared by the years: a run
    // broken off after the new year was made may have advanced it already.
    const bool advancedAlready = !yearFolders && FiscalPeriod::read(company.start).year() > closing_;
    const Company newCompany = advancedAlready ? company : advanced(company);
    CarryOver::BuildCarryOverRows(lock.db(), months.end);
    CarryOver::CarryClosingBalances(lock.db(), months.end);
    lock.commitAndHold();
    reached(Step::ClosingYear);

    const auto rebuildOn = [&](db::Database &db) {
        say(QStringLiteral("新年度の台帳を再作成中です。"));
        LedgerRebuilds::run(LedgerRebuilds::FirstMonth{db, next, newCompany.start, newCompany.end, session_});
        // The running invoice period opens from the first month as rebuilt.
        CarryOver::OpenRunningInvoicePeriod(db, months.start);
        reached(Step::Rebuild);
    };

    const Path taken = path();
    if (taken == Path::FirstRun) {
        const QString slipStage = staging(fresh.slipFolder());
        const QString masterStage = staging(fresh.masterFolder());
        say(QStringLiteral("データを複写中です。"));
        makeFreshFolder(slipStage);
        copyInto(old.slip, slipStage, SlipFile);
        if (yearFolders) {
            if (masterStage != slipStage) makeFreshFolder(masterStage);
            copyInto(old.master, masterStage, MasterFile);
        }
        reached(Step::Copy);
        {
            const QString stagedMaster = yearFolders ? QDir(masterStage).filePath(MasterFile) : old.master;
            auto db = openNewYear(QDir(slipStage).filePath(SlipFile), stagedMaster, yearFolders, old.slip, false);
            CarryOver::NewYearMonths opening = months;
            opening.customerAccounting = CarryOver::HasAccountingMonths(*db, true);
            opening.supplierAccounting = CarryOver::HasAccountingMonths(*db, false);
            db::Transaction t(*db);
            say(QStringLiteral("繰越伝票を整理中です。"));
            CarryOver::PruneNonCarrySlips(*db);
            CarryOver::MoveCarrySlipsToStart(*db, months.start);
            CarryOver::AdvanceHeadYears(*db, next);
            reached(Step::Prune);
            say(QStringLiteral("台帳を繰り越し中です。"));
            CarryOver::OpenNewYearLedgers(*db, opening);
            if (yearFolders) writeCompany(*db, newCompany);
            reached(Step::Ledgers);
            rebuildOn(*db);
            t.commit();
        }
        say(QStringLiteral("新年度へ切り替え中です。"));
        if (yearFolders && masterStage != slipStage) install(masterStage, fresh.masterFolder());
        install(slipStage, fresh.slipFolder());
        reached(Step::Rename);
    } else {
        auto db = openNewYear(fresh.slip, yearFolders ? fresh.master : old.master, false, old.slip, true);
        db::Transaction t(*db);
        say(QStringLiteral("繰越伝票を追加中です。"));
        CarryOver::MoveCarrySlipsToStart(*db, months.start);
        CarryOver::CarryLateFromOldYear(*db, next);
        CarryOver::MoveCarrySlipsToStart(*db, months.start);
        say(QStringLiteral("台帳を繰り越し中です。"));
        CarryOver::OpenNewYearLedgers(*db, months);
        rebuildOn(*db);
        t.commit();
    }
    if (yearFolders) {
        if (!nendoNames(next)) PathFiles::writeItem(dbAccess::ProgramFolder(), QStringLiteral("NENDO"), QString::number(next));
        reached(Step::Nendo);
    } else if (!advancedAlready) {
        writeCompany(lock.db(), newCompany);
    }
    lock.release();
    return taken;
}

}  // namespace zv
