/*
 * Starts both worker processes before waiting for either, so that they can run side by side, and
 * checks the second even when the first has failed.
 */
#include "support/Workers.h"

#include "support/BuildPaths.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace zv::test::workers {

void runTwo(const QString &worker, const QProcessEnvironment &environment, int timeoutMs) {
    QProcess workstations[2];
    for (QProcess &w : workstations) {
        w.setProcessEnvironment(environment);
        // Merged, so the output quoted on failure holds standard error too.
        w.setProcessChannelMode(QProcess::MergedChannels);
        w.start(workerPath(), {worker});
    }
    for (QProcess &w : workstations) {
        EXPECT_TRUE(w.waitForFinished(timeoutMs)) << worker.toStdString() << " did not end";
        EXPECT_EQ(w.exitStatus(), QProcess::NormalExit) << worker.toStdString();
        EXPECT_EQ(w.exitCode(), 0) << w.readAll().right(2000).toStdString();
    }
}

}  // namespace zv::test::workers
