/*
 * Turns a list of steps into key presses and stops at the first step whose place is not reached.
 * For each step the walker waits until the observer's report satisfies isAt and the display's
 * keyboard window is the program's active window, then presses the keys. A menu title becomes
 * arrow keys counted from the category the previous title left selected, so the titles must be
 * read before a title is looked up, and that category must be reset whenever the program starts
 * again.
 */
#include "display/OperatorWalk.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace zv::test {

int fiscalYearOfToday() {
    const QDate today = QDate::currentDate();
    // January to March belong to the year before: 31 March 2025 gives 2024, 1 April 2025 gives
    // 2025.
    return today.month() >= 4 ? today.year() : today.year() - 1;
}

Walk enters(const QString &window, std::initializer_list<const char *> boxes) {
    Walk walk;
    for (const char *box : boxes) walk << Step{window, QString::fromUtf8(box), enter};
    return walk;
}

bool isAt(const Seen &s, const Step &step) {
    if (s.active != step.window || s.focusWindow != step.window) return false;
    // Null accepts any content, while "" given in a step is not null and so demands an empty box.
    if (!step.holds.isNull() && s.text.trimmed() != step.holds) return false;
    const QString &box = step.box;
    if (box.isEmpty()) return true;
    if (box.startsWith(QLatin1Char('#'))) return s.focusClass.endsWith(box.mid(1));
    const int slash = int(box.indexOf(QLatin1Char('/')));
    if (slash < 0) return s.box == box;
    if (slash == 0) return s.head == box.mid(1);
    return s.box == box.left(slash) && s.head == box.mid(slash + 1);
}

void MenuKeys::read(db::Database &db) {
    titles_ = QVector<QStringList>(7);
    db.forEachRow(QStringLiteral("SELECT Contents FROM zSysFunc WHERE Code>20000 AND Code<21000 ORDER BY Code"), {},
                  [this](const db::Recordset &row) {
                      const QString text = row.text(QStringLiteral("Contents"));
                      // The first character is the category and the rest the title; a row that
                      // does not begin with a digit from 0 to 6 is left out.
                      const int group = text.isEmpty() ? -1 : text.at(0).digitValue();
                      if (group >= 0 && group < titles_.size()) titles_[group] << text.mid(1);
                  });
}

QString MenuKeys::keysFor(const QString &title) {
    for (int g = 0; g < titles_.size(); ++g) {
        const int slot = int(titles_[g].indexOf(title));
        if (slot < 0) continue;
        // Adding 7 keeps the remainder from going negative: from category 5 to 1 it is (1 - 5 + 7)
        // % 7 = 3 Downs, which counts on the selection wrapping past the last category.
        const QString keys = QStringLiteral("{Left}") + QStringLiteral("{Down}").repeated((g - group_ + 7) % 7) +
                             QStringLiteral("{Right}") + QStringLiteral("{Down}").repeated(slot) + enter;
        // The position moves when the keys are made, not when they are pressed, so each result
        // must be pressed exactly once.
        group_ = g;
        return keys;
    }
    return {};
}

void Walker::walk(ObservedProgram &program, const Walk &steps) {
    for (int i = 1; i < steps.size(); ++i)
        ASSERT_FALSE(steps[i].window == steps[i - 1].window && steps[i].box == steps[i - 1].box &&
                     steps[i].holds == steps[i - 1].holds)
            << "two steps in a row on " << steps[i].box.toStdString() << ": the second could not tell whether "
            << "the keys of the first were taken";
    // The window system sends the keys to the window the program has active.
    const auto keysGoTo = [this](const Seen &s) { return s.activeId != 0 && display_.keyboardWindow() == s.activeId; };
    for (const Step &step : steps) {
        const Seen seen = program.waitFor([&](const Seen &s) { return isAt(s, step) && keysGoTo(s); });
        // waitFor also returns when its limit passes, so the condition is tested again; the
        // keyboard window is asked afresh here.
        ASSERT_TRUE(isAt(seen, step) && keysGoTo(seen))
            << "expected the keys in \"" << step.window.toStdString() << "\" on \"" << step.box.toStdString() << "\""
            << (step.holds.isNull() ? "" : " holding \"") << step.holds.toStdString() << (step.holds.isNull() ? "" : "\"")
            << " after " << last_.toStdString() << ", but: " << seen.describe().toStdString()
            << (isAt(seen, step) ? " (the window system sends the keys elsewhere)" : "");
        QString keys = step.keys;
        if (keys.startsWith(QLatin1Char('['))) {
            keys = menu.keysFor(keys.mid(1, keys.size() - 2));
            ASSERT_FALSE(keys.isEmpty()) << "no such title on the menu: " << step.keys.toStdString();
        }
        display_.press(keys);
        last_ = QStringLiteral("%1 in \"%2\" on \"%3\"").arg(step.keys, step.window, step.box);
    }
}

}  // namespace zv::test
