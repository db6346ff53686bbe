#pragma once
// What a test of a screen's function keys walks over: the keys its
// buttons name, and the controls the keys can be in.

#include <QList>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <functional>

namespace zv::test {

// The function keys the screen's shown buttons name ("保存(F10)"), each
// with its button's caption.
inline QMap<int, QString> functionKeysOfButtons(const QWidget &screen) {
    QMap<int, QString> keys;
    const QRegularExpression named(QStringLiteral("\\(F(\\d+)\\)"));
    for (const QPushButton *b : screen.findChildren<QPushButton *>()) {
        const QRegularExpressionMatch m = named.match(b->text());
        if (m.hasMatch() && b->isVisibleTo(&screen)) keys.insert(Qt::Key_F1 + m.captured(1).toInt() - 1, b->text());
    }
    return keys;
}

// Every control of the screen a click puts the keys in (shown, enabled, no
// button), of those `taken` keeps.
inline QList<QWidget *> keyBoxes(const QWidget &screen, const std::function<bool(const QWidget &)> &taken) {
    QList<QWidget *> boxes;
    for (QWidget *w : screen.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&screen) || !w->isEnabled() || !(w->focusPolicy() & Qt::ClickFocus)) continue;
        if (w->focusProxy() || qobject_cast<QPushButton *>(w)) continue;
        if (taken(*w)) boxes << w;
    }
    return boxes;
}

}  // namespace zv::test
