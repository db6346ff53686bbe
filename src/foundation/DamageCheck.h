#pragma once
// The check of every page of the year's files, run in the background
// while the operator logs in and works, so that the start does not grow
// with the year. Each file is read on a connection of its own, which holds
// up no other workstation; the end of each file's check is told on the
// thread that started it, with the way to repair a damaged file. The first
// file is checked at the program's own priority (the menu waits for it);
// the files after it at the lowest priority of processor and disk, so that
// reading them whole slows no screen the operator works in.

#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zv::db {
class Database;
}

namespace zv {

class DamageCheck : public QObject {
public:
    // Called once per file, in the order given, when its check has ended:
    // `damage` is the text for the operator, empty when the file is sound.
    using Report = std::function<void(const QString &file, const QString &damage)>;

    DamageCheck(QStringList files, Report report);
    // Stops a check still running and waits for it; nothing is reported after.
    ~DamageCheck() override;
    DamageCheck(const DamageCheck &) = delete;
    DamageCheck &operator=(const DamageCheck &) = delete;

    bool finished() const { return finished_; }

    // Shown for a file the check found damaged: what is wrong and what to
    // do, and under it the engine's words of what it found (when any).
    static QString DamageText(const QString &file, const QString &engineWords);

    // Puts the calling thread, and it alone, behind every other on the
    // processor and the disk (it runs only when they are idle).
    static void YieldToOtherWork();

private:
    void run(const QStringList &files);

    Report report_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::mutex current_mutex_;
    std::shared_ptr<db::Database> current_;
    std::thread worker_;
};

}  // namespace zv
