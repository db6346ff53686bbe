/*
 * Checks a list of database files for damage on one worker thread and hands each result to a
 * callback on the object's own thread. The constructor starts run(), which opens the files in
 * turn, publishes the open connection in current_ and queues a report after each. The destructor
 * raises stop_, interrupts the published connection and joins the worker. Both threads touch
 * current_ only under current_mutex_.
 */
#include "foundation/DamageCheck.h"

#include "platform/db/Database.h"
#include "platform/db/Repair.h"

#include <QDir>
#include <sqlite3.h>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace zv {

DamageCheck::DamageCheck(QStringList files, Report report) : report_(std::move(report)) {
    // Started in the body, when the members run() uses are already built.
    worker_ = std::thread([this, files = std::move(files)] { run(files); });
}

DamageCheck::~DamageCheck() {
    // Set before the lock is taken: a worker that publishes its connection later finds the flag up
    // and skips the check.
    stop_ = true;
    {
        std::lock_guard<std::mutex> lock(current_mutex_);
        if (current_) sqlite3_interrupt(current_->handle());
    }
    worker_.join();
}

QString DamageCheck::DamageText(const QString &file, const QString &engineWords) {
    return QStringLiteral("データベース '%1' が壊れています。ほかの方の作業を終えてから、メニューの「データ最適化」で修復してください。")
               .arg(QDir::toNativeSeparators(file)) +
           (engineWords.isEmpty() ? QString() : QLatin1Char('\n') + engineWords);
}

void DamageCheck::YieldToOtherWork() {
#ifdef Q_OS_LINUX
    // Linux keeps a nice value and an I/O class per thread.
    constexpr int LowestNice = 19;
    constexpr int IoprioClassIdle = 3, IoprioClassShift = 13, IoprioWhoProcess = 1;
    const auto thread = pid_t(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, id_t(thread), LowestNice);
    syscall(SYS_ioprio_set, IoprioWhoProcess, thread, IoprioClassIdle << IoprioClassShift);
#endif
}

void DamageCheck::run(const QStringList &files) {
    for (const QString &file : files) {
        if (stop_) break;
        if (file != files.first()) YieldToOtherWork();
        bool damaged = false;
        QString engineWords;
        try {
            auto db = db::Database::open(file, db::OpenMode::ReadOnly);
            {
                std::lock_guard<std::mutex> lock(current_mutex_);
                current_ = db;
            }
            if (!stop_) engineWords = db::integrityProblem(*db);
            damaged = !engineWords.isEmpty();
        } catch (const db::DbError &e) {
            // A catalogue the engine cannot read: damaged all the same.
            damaged = e.number() == db::err::UnrecognizedFormat;
        }
        {
            // Cleared under the lock, so that the destructor cannot interrupt a connection already
            // let go.
            std::lock_guard<std::mutex> lock(current_mutex_);
            current_.reset();
        }
        if (stop_) break;
        const QString damage = damaged ? DamageText(file, engineWords) : QString();
        // Qt drops calls still queued for a destroyed object, so report_ is not called once the
        // object is gone.
        QMetaObject::invokeMethod(this, [this, file, damage] { report_(file, damage); }, Qt::QueuedConnection);
    }
    finished_ = true;
}

}  // namespace zv
