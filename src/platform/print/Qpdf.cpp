/*
 * Runs qpdf as a child process, blocking the caller until it ends, and returns either its output
 * or a message.
 */
#include "platform/print/Qpdf.h"

#include <QProcess>
#include <QStandardPaths>

namespace zv::print::qpdf {

namespace {

// qpdf's exit codes: 0 done, 2 errors, 3 done with warnings.
constexpr int Done = 0;
constexpr int DoneWithWarnings = 3;
// Two minutes; a run that takes longer is killed and counts as failed.
constexpr int TimeLimitMs = 120000;

}  // namespace

std::optional<QByteArray> run(const QStringList &arguments, QString *error) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (program.isEmpty()) {
        *error = QStringLiteral("PDFファイルを扱うプログラム (qpdf) が見つかりません。");
        return std::nullopt;
    }
    QProcess process;
    process.start(program, arguments);
    // False also when the process could not be started at all, which takes the same way out.
    const bool finished = process.waitForFinished(TimeLimitMs);
    if (!finished) process.kill();
    const int code = process.exitCode();
    // The exit code means something only after a normal exit, so exitStatus is asked first.
    if (!finished || process.exitStatus() != QProcess::NormalExit || (code != Done && code != DoneWithWarnings)) {
        *error = QStringLiteral("PDFファイルを書き出せませんでした。\n") +
                 QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

}  // namespace zv::print::qpdf
