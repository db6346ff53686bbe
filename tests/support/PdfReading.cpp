#include "support/PdfReading.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace zv::test {

namespace {

// qpdf's exit status when it found nothing wrong.
constexpr int Clean = 0;
constexpr int ToolTimeMs = 60000;

// What qpdf's check of the file reports: empty when it checks clean.
QString checkedByQpdf(const QString &pdf) {
    QProcess qpdf;
    qpdf.setProcessChannelMode(QProcess::MergedChannels);
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    if (!qpdf.waitForFinished(ToolTimeMs)) return QStringLiteral("qpdf did not finish");
    const QString report = QString::fromLocal8Bit(qpdf.readAll());
    const bool clean = qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == Clean &&
                       !report.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive);
    return clean ? QString() : QStringLiteral("exit status %1\n%2").arg(qpdf.exitCode()).arg(report);
}

// Fails the test with qpdf's report when the file does not check clean.
void checkWithQpdf(const QString &pdf) {
    const QString faults = qpdfFaults(pdf);
    if (!faults.isEmpty()) ADD_FAILURE() << "qpdf --check " << pdf.toStdString() << ":\n" << faults.toStdString();
}

}  // namespace

QString qpdfFaults(const QString &pdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        return QStringLiteral("qpdf is not installed (scripts/install-deps.sh installs it)");
    // A test reads one file several ways, each after the check: the same
    // bytes are checked once.
    static QHash<QByteArray, QString> checked;
    QFile file(pdf);
    const QByteArray bytes =
        file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
    if (!bytes.isEmpty() && checked.contains(bytes)) return checked.value(bytes);
    const QString faults = checkedByQpdf(pdf);
    if (!bytes.isEmpty()) checked.insert(bytes, faults);
    return faults;
}

QStringList pdfFilesIn(const QString &folder, QDir::SortFlags order) {
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.pdf")}, QDir::Files, order);
    for (const QString &name : names) checkWithQpdf(dir.filePath(name));
    return names;
}

QString pdfToText(const QString &pdf, const QStringList &options) {
    checkWithQpdf(pdf);
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), QStringList(options) << pdf << QStringLiteral("-"));
    EXPECT_TRUE(tool.waitForFinished(ToolTimeMs)) << "pdftotext " << pdf.toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

#ifdef ZORVEK_HAVE_POPPLER
std::unique_ptr<Poppler::Document> openPdf(const QString &pdf) {
    checkWithQpdf(pdf);
    return Poppler::Document::load(pdf);
}
#endif

}  // namespace zv::test
