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
    worker_ = std::thread([this, files = std::move(files)] { run(files); });
}

DamageCheck::~DamageCheck() {
    stop_ = true;
    {
        std::lock_guard<std::mutex> lock(current_mutex_);
        if (current_) sqlite3_interrupt(current_->handle());
    }
    worker_.join();
}

QString DamageCheck::DamageText(const QString &file, const QString &problem) {
    return QStringLiteral("データベース '%1' が壊れています。\n%2\nほかの方の作業を終えてから、メニューの「データ最適化」で修復してください。")
        .arg(QDir::toNativeSeparators(file), problem);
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
        QString problem;
        try {
            auto db = db::Database::open(file, db::OpenMode::ReadOnly);
            {
                std::lock_guard<std::mutex> lock(current_mutex_);
                current_ = db;
            }
            if (!stop_) db::checkIntegrity(*db);
        } catch (const db::DbError &e) {
            if (e.number() == db::err::UnrecognizedFormat) problem = e.description();
        }
        {
            std::lock_guard<std::mutex> lock(current_mutex_);
            current_.reset();
        }
        if (stop_) break;
        const QString damage = problem.isEmpty() ? QString() : DamageText(file, problem);
        QMetaObject::invokeMethod(this, [this, file, damage] { report_(file, damage); }, Qt::QueuedConnection);
    }
    finished_ = true;
}

}  // namespace zv
