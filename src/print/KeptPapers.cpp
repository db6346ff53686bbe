/*
 * Remembers a paper and orientation for each print in an ini file, opened afresh by each call and
 * written back at the latest when the settings object goes out of scope.
 */
#include "print/KeptPapers.h"

#include "foundation/dbAccess.h"

#include <QDir>
#include <QSettings>

namespace zv::print {

namespace {

// One group per print: its paper number and orientation.
std::unique_ptr<QSettings> keptPapers() {
    return std::make_unique<QSettings>(QDir(dbAccess::SettingsFolder()).filePath(QStringLiteral("PrintPapers.ini")),
                                       QSettings::IniFormat);
}

QString paperKey(const QString &print) { return print + QStringLiteral("/paper"); }
QString orientationKey(const QString &print) { return print + QStringLiteral("/orientation"); }

}  // namespace

std::optional<LayoutPaper> KeptPaper(const QString &print) {
    const auto kept = keptPapers();
    const int paper = kept->value(paperKey(print)).toInt();
    // A missing or unreadable entry converts to 0, so it counts as no choice.
    if (paper <= 0) return std::nullopt;
    // Any stored value other than Landscape, a missing one included, gives Portrait.
    return LayoutPaper{paper, kept->value(orientationKey(print)).toInt() == LayoutPaper::Landscape
                                  ? LayoutPaper::Landscape
                                  : LayoutPaper::Portrait};
}

void KeepPaper(const QString &print, std::optional<LayoutPaper> paper) {
    const auto kept = keptPapers();
    if (paper) {
        kept->setValue(paperKey(print), paper->paper);
        kept->setValue(orientationKey(print), paper->orientation);
    } else {
        // Removing the group drops both of its keys, paper and orientation.
        kept->remove(print);
    }
}

}  // namespace zv::print
