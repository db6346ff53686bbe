/*
 * Runs a private X server with a window manager on it and drives it through xdotool. The server
 * comes first because it chooses the display number that the window manager, xdotool and the
 * program under test all receive through DISPLAY. Once both are up, one lasting connection answers
 * where the keyboard's keys go, while waiting for the window manager and changing the keyboard use
 * short connections of their own. A failed start leaves its reason and both logs in the failure
 * text.
 */
#include "display/RealDisplay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

// The X headers come last: their macros (None, KeyPress, Status, ...)
// would rename the words of any header after them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace zv::test {

namespace {

// Limits the start of the server and of the window manager separately, and also each run of
// xdotool.
constexpr int StartLimitMs = 20000;

// A connection to the display for the test's own questions.
class Connection {
public:
    // XOpenDisplay gives null when the display cannot be reached, so users of the connection test
    // get() first.
    explicit Connection(const QString &name) : display_(XOpenDisplay(name.toLocal8Bit().constData())) {}
    ~Connection() {
        if (display_) XCloseDisplay(display_);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ::Display *get() const { return display_; }

private:
    ::Display *display_;
};

// The window manager is up once it has named its check window on the root
// window (as a manager following the desktop conventions does).
bool windowManagerIsUp(::Display *display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *value = nullptr;
    const int read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &value);
    // Reading a property that does not exist also returns Success, with a count of 0, so success
    // alone does not show that the manager is up.
    const bool up = read == Success && value && count == 1;
    if (value) XFree(value);
    return up;
}

// A key the operator never presses: one that no modifier uses and that
// carries nothing but function keys beyond F12 and the vendors' keys
// (media, launchers), if anything.
bool spare(const KeySym *syms, int perKey, bool modifier) {
    // A modifier key is refused even if its symbols look unused, since typing a character with it
    // would change the modifier state.
    if (modifier) return false;
    for (int i = 0; i < perKey; ++i) {
        const KeySym s = syms[i];
        const bool unused = s == NoSymbol || (s >= XK_F13 && s <= XK_F35) || (s >= 0x10080000 && s <= 0x1008FFFF);
        if (!unused) return false;
    }
    return true;
}

// The key a character is typed with: Latin-1 as itself, the rest as
// Unicode.
KeySym keySymOf(char32_t c) { return c < 0x100 ? KeySym(c) : KeySym(0x01000000 | c); }

}  // namespace

void endWithTheTest(QProcess &process) {
    // The modifier runs in the child between fork and exec, so this must be called before the
    // process is started. Linux ties the signal to the thread that started the child, so that
    // thread has to outlive the process.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

RealDisplay::RealDisplay(const QString &home) {
    // What the two say goes into files: a pipe nobody reads would stop them once full.
    QDir().mkpath(home);
    server_.setStandardErrorFile(QDir(home).filePath(QStringLiteral("xvfb.log")));
    windowManager_.setStandardOutputFile(QDir(home).filePath(QStringLiteral("openbox.log")));
    // Append, because opening the same file a second time with truncation would empty it.
    windowManager_.setStandardErrorFile(QDir(home).filePath(QStringLiteral("openbox.log")), QIODevice::Append);
    // The window manager is tried only when the server has given its number, and questions_ stays
    // null unless both are up.
    if (startServer() && startWindowManager(home)) {
        questions_ = XOpenDisplay(name_.toLocal8Bit().constData());
        return;
    }
    for (const char *log : {"xvfb.log", "openbox.log"}) {
        QFile said(QDir(home).filePath(QString::fromLatin1(log)));
        if (said.open(QIODevice::ReadOnly))
            failure_ += QStringLiteral("\n%1: %2").arg(QString::fromLatin1(log), QString::fromLocal8Bit(said.readAll()));
    }
}

RealDisplay::~RealDisplay() {
    // The connection is closed while its server still runs; an Xlib call on a lost connection ends
    // the whole process by default. The window manager, itself a client, likewise stops before the
    // server.
    if (questions_) XCloseDisplay(questions_);
    for (QProcess *p : {&windowManager_, &server_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished();
        }
    }
}

bool RealDisplay::startServer() {
    // The server takes the first free display number and writes it out.
    endWithTheTest(server_);
    // With -displayfd 1 the number arrives on standard output, which is why only standard error
    // goes to the log. -noreset keeps the server from resetting itself when its last client
    // disconnects.
    server_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp",
                                           "-noreset"});
    const QDeadlineTimer limit(StartLimitMs);
    QByteArray said;
    // The number may arrive in pieces, so only the line end shows that it is complete; the one
    // deadline covers all the reads together.
    while (!said.contains('\n') && server_.waitForReadyRead(int(limit.remainingTime())))
        said += server_.readAllStandardOutput();
    if (!said.contains('\n')) {
        failure_ = QStringLiteral("Xvfb did not start: %1").arg(server_.errorString());
        return false;
    }
    name_ = QLatin1Char(':') + QString::fromLatin1(said.trimmed());
    return true;
}

bool RealDisplay::startWindowManager(const QString &home) {
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    windowManager_.setProcessEnvironment(env);
    endWithTheTest(windowManager_);
    windowManager_.start(QStringLiteral("openbox"), {"--sm-disable"});
    // A started process does not yet manage windows, so the test watches the root window for the
    // manager's mark.
    const Connection connection(name_);
    if (!connection.get()) {
        failure_ = QStringLiteral("cannot open the display %1").arg(name_);
        return false;
    }
    const QDeadlineTimer limit(StartLimitMs);
    while (!windowManagerIsUp(connection.get())) {
        if (limit.hasExpired() || windowManager_.state() == QProcess::NotRunning) {
            failure_ = QStringLiteral("openbox did not start: %1").arg(windowManager_.errorString());
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

// Works on a copy of the whole keyboard map: finds the symbols already there, puts the lacking
// ones on spare keys and sends the map back in one request.
bool RealDisplay::addKeysFor(const QString &text) const {
    const Connection connection(name_);
    ::Display *display = connection.get();
    if (!display) return false;
    int first = 0, last = 0, perKey = 0;
    XDisplayKeycodes(display, &first, &last);
    // Both ends count: key codes 8 to 255 make 248 keys.
    const int count = last - first + 1;
    KeySym *map = XGetKeyboardMapping(display, KeyCode(first), count, &perKey);
    XModifierKeymap *modifiers = XGetModifierMapping(display);
    QSet<int> modifierKeys;
    // The table has max_keypermod places for each of the eight modifiers; an unused place holds 0,
    // which is no valid key code.
    for (int i = 0; i < 8 * modifiers->max_keypermod; ++i) modifierKeys.insert(modifiers->modifiermap[i]);
    XFreeModifiermap(modifiers);

    QSet<KeySym> present;
    for (int i = 0; i < count * perKey; ++i) present.insert(map[i]);
    int key = 0;
    bool room = true;
    for (const char32_t c : text.toUcs4()) {
        const KeySym sym = keySymOf(c);
        // Symbols given a key earlier in this loop count too, so a character that occurs twice
        // takes one key.
        if (present.contains(sym)) continue;
        while (key < count && !spare(map + key * perKey, perKey, modifierKeys.contains(first + key))) ++key;
        // When the spare keys run out, the characters placed so far are still sent to the server
        // below, and the result is false.
        if (key == count) {
            room = false;
            break;
        }
        // The character on the key alone and with Shift.
        for (int i = 0; i < perKey; ++i) map[key * perKey + i] = i < 2 ? sym : NoSymbol;
        present.insert(sym);
        ++key;
    }
    XChangeKeyboardMapping(display, first, perKey, map, count);
    // Waits until the server has handled the change, so a program started after this call reads
    // the new map.
    XSync(display, False);
    XFree(map);
    return room;
}

void RealDisplay::press(const QString &keys) const {
    QStringList names;
    for (int i = 0; i < keys.size(); ++i) {
        if (keys[i] == QLatin1Char('{')) {
            const int end = int(keys.indexOf(QLatin1Char('}'), i + 1));
            names << keys.mid(i + 1, end - i - 1);
            i = end;
            continue;
        }
        // Reads a whole code point, and a surrogate pair moves the index on by one more. "1{F6}あ"
        // becomes the names U0031, F6 and U3042.
        const char32_t c = QStringView(keys).mid(i).toUcs4().value(0);
        if (QChar::requiresSurrogates(c)) ++i;
        names << QStringLiteral("U%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    }
    if (!names.isEmpty()) xdotool(QStringList{"key", "--delay", "0"} + names);
}

void RealDisplay::click(QPoint at, const QString &modifiers) const {
    QStringList arguments{"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())};
    const QStringList held = modifiers.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    // For "shift+ctrl" xdotool gets keydown shift, keydown ctrl, click 1, keyup shift, keyup ctrl
    // in one run, so the keys are released again before the call returns.
    for (const QString &m : held) arguments << "keydown" << m;
    arguments << "click" << "1";
    for (const QString &m : held) arguments << "keyup" << m;
    xdotool(arguments);
}

QProcessEnvironment RealDisplay::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    return env;
}

unsigned long RealDisplay::keyboardWindow() const {
    if (!questions_) return 0;
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(questions_, &focus, &revertTo);
    // PointerRoot means the keys follow the pointer, which names no window, so it is reported as 0
    // like no focus at all.
    return focus == PointerRoot ? 0 : focus;
}

void RealDisplay::xdotool(const QStringList &arguments) const {
    QProcess tool;
    tool.setProcessEnvironment(environment());
    endWithTheTest(tool);
    tool.start(QStringLiteral("xdotool"), arguments);
    // Waiting for xdotool to finish keeps the input of successive calls in order.
    tool.waitForFinished(StartLimitMs);
}

}  // namespace zv::test
