/*
 * Lists forms from the live registry, but finds a form's class by searching the program's source
 * text for its registration.
 */
#include "support/RegisteredScreens.h"

#include "shell/DispatchRegistry.h"
#include "support/MapDocument.h"

#include <QRegularExpression>

namespace zv::test {

QStringList registeredForms() {
    QStringList forms = ScreenRegistry::registered().keys();
    forms.sort();
    return forms;
}

QString registeredClass(const QString &form) {
    // The registration, then the first class its factory makes.
    const QRegularExpression registration(
        QStringLiteral("ScreenRegistry::add\\(\\s*QStringLiteral\\(\"%1\"\\)").arg(QRegularExpression::escape(form)));
    // Qualifiers are skipped, so "new zv::Slip_frm(o)" gives "Slip_frm".
    static const QRegularExpression made(QStringLiteral("\\bnew\\s+(?:\\w+::)*(\\w+)\\b"));
    for (const QString &path : programFiles()) {
        if (!path.endsWith(QLatin1String(".cpp"))) continue;
        const QString code = codeOf(path, true);
        // The search for "new" starts where the registration's match ends, so a class made earlier
        // in the file is not taken.
        if (const QRegularExpressionMatch at = registration.match(code); at.hasMatch())
            if (const QRegularExpressionMatch m = made.match(code, at.capturedEnd()); m.hasMatch()) return m.captured(1);
    }
    return {};
}

}  // namespace zv::test
