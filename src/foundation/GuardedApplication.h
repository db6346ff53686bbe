#pragma once
// The program's application object: the last line against an error that
// a screen did not turn into its own message. An exception that leaves an
// event handler is told in Japanese and the window stays as it was, with
// what the operator typed; Qt would otherwise end the program.

#include "foundation/WorkAtHand.h"

#include <QString>
#include <exception>
#include <functional>

namespace zv {

// What the screens say when money leaves the range a currency value can
// hold (a product of quantity and price above all).
QString MoneyOutOfRangeText();

// The message for an error no screen caught.
QString UncaughtErrorText(const std::exception &e);

// Runs `deliver`; an exception it throws is told with Utility::Alert and
// gives false.
bool DeliverGuarded(const std::function<bool()> &deliver);

class GuardedApplication : public WorkingApplication {
public:
    GuardedApplication(int &argc, char **argv) : WorkingApplication(argc, argv) {}

protected:
    bool deliver(QObject *receiver, QEvent *event) override;
};

}  // namespace zv
