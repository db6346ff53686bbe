#include "foundation/WorkAtHand.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace zv {

namespace Utility {

namespace {

// The work under way in this thread, innermost last (the windows' thread
// has it; another thread works with the program's own services).
std::vector<const AtWork *> &works() {
    static thread_local std::vector<const AtWork *> list;
    return list;
}

// What WorksWith leaves on a window.
const char *const TagName = "zvServices";

class ServicesTag : public QObject {
public:
    ServicesTag(QWidget *window, Services s) : QObject(window), services(std::move(s)) {
        setObjectName(QLatin1String(TagName));
    }
    static ServicesTag *of(const QWidget *window) {
        return static_cast<ServicesTag *>(window->findChild<QObject *>(QLatin1String(TagName), Qt::FindDirectChildrenOnly));
    }
    Services services;
};

// A popup, tooltip or notice is no window of its own to work for: it
// belongs to the window under it.
bool standsForAnother(const QWidget *w) {
    const Qt::WindowType type = w->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
           (w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
}

// The window a widget's work is for.
QWidget *workingWindow(QWidget *w) {
    QWidget *window = w->window();
    while (window && standsForAnother(window)) window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

// Each member `into` leaves empty, taken from `from`.
void fillFrom(Services &into, const Services &from) {
    if (!into.dialogs) into.dialogs = from.dialogs;
    if (!into.printers) into.printers = from.printers;
    if (!into.spreadsheets) into.spreadsheets = from.spreadsheets;
    if (!into.printed) into.printed = from.printed;
    if (into.settingsFolder.isEmpty()) into.settingsFolder = from.settingsFolder;
    if (into.pdfFolder.isEmpty()) into.pdfFolder = from.pdfFolder;
    if (!into.programEnd) into.programEnd = from.programEnd;
    if (!into.ledgerRun) into.ledgerRun = from.ledgerRun;
    if (!into.monthRebuild) into.monthRebuild = from.monthRebuild;
    if (!into.logDump) into.logDump = from.logDump;
    if (!into.tableBackup) into.tableBackup = from.tableBackup;
    if (!into.zipAddress) into.zipAddress = from.zipAddress;
    if (!into.periodRecount) into.periodRecount = from.periodRecount;
    if (!into.slipPrinting) into.slipPrinting = from.slipPrinting;
    if (!into.screens) into.screens = from.screens;
    if (!into.invoiceForms) into.invoiceForms = from.invoiceForms;
    if (!into.slipSheets) into.slipSheets = from.slipSheets;
    if (!into.addressSheets) into.addressSheets = from.addressSheets;
}

// The widget an event is for, or the one its object belongs to (a
// screen's timer); none for an object of no window.
QWidget *widgetOf(QObject *receiver) {
    for (QObject *o = receiver; o; o = o->parent())
        if (o->isWidgetType()) return static_cast<QWidget *>(o);
    return nullptr;
}

}  // namespace

AtWork::AtWork(QWidget *window) : window_(window) { works().push_back(this); }

AtWork::AtWork(const Services &services, QWidget *window) : window_(window), services_(services) {
    works().push_back(this);
}

AtWork::~AtWork() {
    std::vector<const AtWork *> &list = works();
    // Pieces of work end in the reverse order they began, but a test's may not.
    if (const auto it = std::find(list.rbegin(), list.rend(), this); it != list.rend()) list.erase(std::next(it).base());
}

QWidget *AtWork::window() const { return window_; }

Services AtWork::services() const {
    Services s = services_;
    for (QWidget *w = window_; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (const ServicesTag *tag = ServicesTag::of(w)) fillFrom(s, tag->services);
    return s;
}

void WorksWith(QWidget *window, const Services &services) {
    delete ServicesTag::of(window);
    new ServicesTag(window, services);
}

QWidget *WindowAtWork(const QWidget *except) {
    const std::vector<const AtWork *> &list = works();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        QWidget *w = (*it)->window();
        if (w && w != except && w->isVisible()) return w;
    }
    return nullptr;
}

Services ServicesAtWork() {
    Services s;
    const std::vector<const AtWork *> &list = works();
    for (auto it = list.rbegin(); it != list.rend(); ++it) fillFrom(s, (*it)->services());
    return s;
}

}  // namespace Utility

bool WorkingApplication::notify(QObject *receiver, QEvent *event) {
    QWidget *widget = event->type() == QEvent::DeferredDelete ? nullptr : Utility::widgetOf(receiver);
    QWidget *window = widget ? Utility::workingWindow(widget) : nullptr;
    if (!window) return deliver(receiver, event);
    const Utility::AtWork work(window);
    return deliver(receiver, event);
}

}  // namespace zv
