#pragma once
// Answers modal windows as they appear, also those that open while the
// answer to another one is still running (the product search opens the
// shared lookup, which is answered while the search waits for it). Each
// look for a window is a timer of its own, armed before an answer runs,
// so a window opened by that answer is found as well. The offscreen
// platform gives the keyboard back to no window afterwards: the test
// hands it back (backTo).

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace zv::test {

class NestedModals : public QObject {
public:
    using Answer = std::function<void(QWidget *window)>;

    explicit NestedModals(Answer answer) : answer_(std::move(answer)) { lookAgain(); }
    ~NestedModals() override { stopped_ = true; }

    void setAnswer(Answer answer) { answer_ = std::move(answer); }
    // How many windows were answered.
    int count() const { return count_; }

private:
    void lookAgain() {
        QTimer::singleShot(5, this, [this] { look(); });
    }
    void look() {
        if (stopped_) return;
        lookAgain();
        QWidget *window = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || answering_.contains(window)) return;
        answering_.insert(window);
        QPointer<QWidget> guard = window;
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            QApplication::setActiveWindow(window);
            EXPECT_TRUE(QTest::qWaitForWindowActive(window, 5000));
        }
        ++count_;
        answer_(window);
        answering_.remove(window);
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the window was left open";
            guard->close();
        }
    }

    Answer answer_;
    QSet<QWidget *> answering_;
    int count_ = 0;
    bool stopped_ = false;
};

}  // namespace zv::test
