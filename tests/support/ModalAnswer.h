#pragma once
// Answers the modal dialogs a widget test runs into: while one of these
// lives, every modal window that appears is read (its texts are kept in
// order) and answered by pressing the button with the given caption, or
// by a function of the test's own. A radio-button choice is taken with
// Enter, as the program's confirmation dialog wants it.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace zv::test {

class ModalAnswer : public QObject {
public:
    using Answer = std::function<void(QWidget *dialog)>;

    // Answers each dialog by pressing the button captioned `choices[i]`
    // (the last one again once they run out).
    explicit ModalAnswer(QStringList choices = {QStringLiteral("OK")}) : choices_(std::move(choices)) { start(); }
    explicit ModalAnswer(Answer answer) : answer_(std::move(answer)) { start(); }

    // The captions of the buttons that answer the next dialogs.
    void setChoices(QStringList choices) {
        choices_ = std::move(choices);
        answer_ = nullptr;
        firstOfChoices_ = int(texts_.size());
    }
    void setAnswer(Answer answer) { answer_ = std::move(answer); }

    // The texts of each dialog seen, labels and frame titles joined by "\n".
    const QStringList &texts() const { return texts_; }
    int count() const { return int(texts_.size()); }
    QString last() const { return texts_.isEmpty() ? QString() : texts_.last(); }

    // Presses the button with that caption in `dialog`.
    static void press(QWidget *dialog, const QString &caption) {
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) {
            if (b->text().remove('&') != caption) continue;
            if (b->isCheckable()) {
                b->setChecked(true);
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Return);
            } else {
                b->click();
            }
            return;
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
        dialog->close();
    }

private:
    // Keeps the last window that had the keyboard before a dialog took it.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Hide && watched == handled_) handled_ = nullptr;  // answered; may come again
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && !w->isModal()) underneath_ = w;
        }
        return false;
    }
    void start() {
        qApp->installEventFilter(this);
        underneath_ = QApplication::activeWindow();
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    void poll() {
        if (handled_ && !handled_->isVisible()) handled_ = nullptr;
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        if (dialog == handled_ || !dialog->isVisible()) return;
        handled_ = dialog;
        QStringList parts;
        for (QGroupBox *g : dialog->findChildren<QGroupBox *>())
            if (g->isVisible() && !g->title().isEmpty()) parts << g->title();
        for (QLabel *l : dialog->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty()) parts << l->text();
        texts_ << parts.join('\n');
        // A dialog answered from the keyboard must have it first (the
        // offscreen platform activates nothing by itself).
        if (QApplication::activeWindow() != dialog) {
            dialog->activateWindow();
            QApplication::setActiveWindow(dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, 5000));
        }
        if (answer_) {
            answer_(dialog);
        } else {
            const int i = qMin(int(texts_.size()) - 1 - firstOfChoices_, int(choices_.size()) - 1);
            press(dialog, choices_.value(i));
        }
        // An answer that did not end the dialog would leave the test waiting.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog->close();
        }
        // The window manager gives the keyboard back to the window below;
        // the offscreen platform has none.
        if (!dialog->isVisible() && underneath_) {
            underneath_->activateWindow();
            QApplication::setActiveWindow(underneath_);
        }
    }

    QStringList choices_;
    Answer answer_;
    QStringList texts_;
    int firstOfChoices_ = 0;
    QPointer<QWidget> handled_;
    QPointer<QWidget> underneath_;
    QTimer timer_;
};

}  // namespace zv::test
