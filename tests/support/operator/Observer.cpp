// An observer for the real program, loaded into it by a test with
// LD_PRELOAD: it listens on the local socket named by ZORVEK_OBSERVER and
// answers each line "state" with one line of JSON that says where the
// operator's keys go now:
//   active   the active window: title, class, object name
//   focus    the control with the keyboard focus: class, object name,
//            accessible name, the label beside it, the text it holds, the
//            window it is in (title and class), its place in that window
//   modal    the modal window on top, when one shows: title, class and
//            the texts of its labels and buttons
//   windows  the titles of the windows on show
// It does nothing else: no key, no click. Nothing of the program knows of
// it; it answers between the program's own events, also inside a modal
// window's loop.

#include <QAbstractButton>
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
#include <climits>

namespace {

QString classOf(const QObject *o) { return QString::fromLatin1(o->metaObject()->className()); }

QJsonObject windowOf(const QWidget *w) {
    if (!w) return {};
    return {{"title", w->windowTitle()}, {"class", classOf(w)}, {"name", w->objectName()}};
}

QRect placeIn(const QWidget *w, const QWidget *window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The label that names a control: one made its buddy, else the nearest
// label on the control's row to its left, else the nearest one above it.
QString labelBeside(const QWidget *control) {
    const QWidget *window = control->window();
    const QRect box = placeIn(control, window);
    const QLabel *left = nullptr, *above = nullptr;
    int leftGap = INT_MAX, aboveGap = INT_MAX;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty()) continue;
        if (label->buddy() == control) return label->text();
        const QRect at = placeIn(label, window);
        if (at.center().y() >= box.top() && at.center().y() <= box.bottom() && at.right() <= box.left() + 2) {
            if (const int gap = box.left() - at.right(); gap < leftGap) leftGap = gap, left = label;
        } else if (at.bottom() <= box.top() + 2 && at.left() < box.right() && at.right() > box.left()) {
            if (const int gap = box.top() - at.bottom(); gap < aboveGap) aboveGap = gap, above = label;
        }
    }
    if (left) return left->text();
    return above ? above->text() : QString();
}

QString textOf(const QWidget *w) {
    if (const auto *box = qobject_cast<const QLineEdit *>(w)) return box->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(w)) return combo->currentText();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w)) return button->text();
    return {};
}

QJsonObject focusOf(const QWidget *w) {
    if (!w) return {};
    const QRect at = placeIn(w, w->window());
    return {{"class", classOf(w)},
            {"name", w->objectName()},
            {"accessible", w->accessibleName()},
            {"label", labelBeside(w)},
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

void answer(QLocalSocket *socket) {
    while (socket->canReadLine()) {
        const QByteArray question = socket->readLine().trimmed();
        socket->write(question == "state" ? state() : QByteArray("{\"error\":\"unknown question\"}\n"));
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
