// An observer for the real program, loaded into it by a test with
// LD_PRELOAD: it listens on the local socket named by ZORVEK_OBSERVER and
// answers each line "state" with one line of JSON that says where the
// operator's keys go now:
//   active   the active window: title, class, object name, the window
//            system's id of it
//   focus    the control with the keyboard focus: class, object name,
//            accessible name, the label beside it (to its left, else to
//            its right, else above it) and the one above it, the text it
//            holds (of a grid: "row R from T", its current row and the
//            first row in view; of a scroll bar: its place), the window it
//            is in (title and class), its place in that window
//   modal    the modal window on top, when one shows: title, class and
//            the texts of its labels and buttons
//   windows  the titles of the windows on show
// and each line "spot" with the point of the screen ({"x", "y"}) where a
// click reaches the control with the focus itself, not one of its
// children (the menu's background). It does nothing else: no key, no
// click. Nothing of the program knows of it; it answers between the
// program's own events, also inside a modal window's loop.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace {

QString classOf(const QObject *o) { return QString::fromLatin1(o->metaObject()->className()); }

QJsonObject windowOf(const QWidget *w) {
    if (!w) return {};
    return {{"title", w->windowTitle()}, {"class", classOf(w)}, {"name", w->objectName()},
            {"id", QString::number(w->internalWinId())}};
}

QRect placeIn(const QWidget *w, const QWidget *window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The labels beside a control: one made its buddy, else the nearest on
// the control's row to its left with no other control between them, else
// such a one to its right (`beside`); and the nearest above it that
// overlaps its width (`above`: the head of a column of boxes).
struct Labels {
    QString beside, above;
};

bool between(const QRect &a, const QRect &b, const QRect &c) {
    return c.center().y() >= a.top() && c.center().y() <= a.bottom() &&
           ((c.left() >= a.right() && c.right() <= b.left()) || (c.left() >= b.right() && c.right() <= a.left()));
}

Labels labelsBeside(const QWidget *control) {
    const QWidget *window = control->window();
    const QRect box = placeIn(control, window);
    QList<QRect> controls;
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (w != control && w->isVisibleTo(window) && w->focusPolicy() != Qt::NoFocus && !qobject_cast<const QLabel *>(w))
            controls << placeIn(w, window);
    const auto nothingBetween = [&](const QRect &label) {
        return std::none_of(controls.begin(), controls.end(), [&](const QRect &c) { return between(box, label, c); });
    };
    Labels found;
    QString right;
    int leftGap = INT_MAX, rightGap = INT_MAX, aboveGap = INT_MAX;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty()) continue;
        if (label->buddy() == control) return {label->text(), label->text()};
        const QRect at = placeIn(label, window);
        const bool onRow = at.center().y() >= box.top() && at.center().y() <= box.bottom();
        if (onRow && at.right() <= box.left() + 2 && nothingBetween(at)) {
            if (const int gap = box.left() - at.right(); gap < leftGap) leftGap = gap, found.beside = label->text();
        } else if (onRow && at.left() >= box.right() - 2 && nothingBetween(at)) {
            if (const int gap = at.left() - box.right(); gap < rightGap) rightGap = gap, right = label->text();
        } else if (at.bottom() <= box.top() + 2 && at.left() < box.right() && at.right() > box.left()) {
            if (const int gap = box.top() - at.bottom(); gap < aboveGap) aboveGap = gap, found.above = label->text();
        }
    }
    if (found.beside.isEmpty()) found.beside = right;
    return found;
}

QString textOf(const QWidget *w) {
    if (const auto *box = qobject_cast<const QLineEdit *>(w)) return box->text();
    // Where a list stands: a grid's current row and its first row in view,
    // a scroll bar's place.
    if (const auto *grid = qobject_cast<const QAbstractItemView *>(w))
        return QStringLiteral("row %1 from %2").arg(grid->currentIndex().row()).arg(grid->indexAt(QPoint(0, 0)).row());
    if (const auto *bar = qobject_cast<const QAbstractSlider *>(w)) return QString::number(bar->value());
    if (const auto *combo = qobject_cast<const QComboBox *>(w)) return combo->currentText();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w)) return button->text();
    return {};
}

QJsonObject focusOf(const QWidget *w) {
    if (!w) return {};
    const QRect at = placeIn(w, w->window());
    const Labels labels = labelsBeside(w);
    return {{"class", classOf(w)},
            {"name", w->objectName()},
            {"accessible", w->accessibleName()},
            {"label", labels.beside.isEmpty() ? labels.above : labels.beside},
            {"head", labels.above},
            {"text", textOf(w)},
            {"window", windowOf(w->window())},
            {"x", at.x()},
            {"y", at.y()}};
}

QJsonObject modalOf(const QWidget *dialog) {
    if (!dialog || !dialog->isVisible()) return {};
    QJsonArray texts;
    for (const QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(dialog)) continue;
        if (const auto *label = qobject_cast<const QLabel *>(w); label && !label->text().isEmpty()) texts << label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(w)) texts << button->text();
    }
    QJsonObject modal = windowOf(dialog);
    modal.insert("texts", texts);
    return modal;
}

QByteArray state() {
    QJsonArray shown;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) shown << w->windowTitle();
    const QJsonObject all{{"active", windowOf(QApplication::activeWindow())},
                          {"focus", focusOf(QApplication::focusWidget())},
                          {"modal", modalOf(QApplication::activeModalWidget())},
                          {"windows", shown}};
    return QJsonDocument(all).toJson(QJsonDocument::Compact) + '\n';
}

// Scans the control from its right edge inwards, row by row from its
// middle, for a point no child covers.
QByteArray spot() {
    QJsonObject at;
    if (const QWidget *w = QApplication::focusWidget()) {
        for (int dy = 0; dy < w->height() / 2 && at.isEmpty(); dy += 4)
            for (const int y : {w->height() / 2 + dy, w->height() / 2 - dy})
                for (int x = w->width() - 4; x > 0 && at.isEmpty(); x -= 4)
                    if (!w->childAt(x, y)) {
                        const QPoint global = w->mapToGlobal(QPoint(x, y));
                        at = {{"x", global.x()}, {"y", global.y()}};
                    }
    }
    return QJsonDocument(at).toJson(QJsonDocument::Compact) + '\n';
}

void answer(QLocalSocket *socket) {
    while (socket->canReadLine()) {
        const QByteArray question = socket->readLine().trimmed();
        if (question == "state") socket->write(state());
        else if (question == "spot") socket->write(spot());
        else socket->write("{\"error\":\"unknown question\"}\n");
    }
    socket->flush();
}

void startObserving() {
    const QString name = qEnvironmentVariable("ZORVEK_OBSERVER");
    if (name.isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance())) return;
    auto *server = new QLocalServer(qApp);
    QLocalServer::removeServer(name);  // a socket left by an earlier run
    if (!server->listen(name)) {
        qWarning("observer: cannot listen on %s: %s", qPrintable(name), qPrintable(server->errorString()));
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket *socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] { answer(socket); });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startObserving)
