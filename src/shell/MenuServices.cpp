/*
 * Answers the menu's questions and notices with Qt's own boxes, reached through dialogs(). A
 * replacement set by setDialogs takes their place from the next call of dialogs() on.
 */
#include "shell/MenuServices.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>

namespace zv::menu {

namespace {

class ProgramDialogs final : public MenuDialogs {
public:
    void alert(const QString &message) override {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zorvek"), message, QMessageBox::Ok);
        box.exec();
    }
    bool confirm(const QString &question, const QString &first, const QString &second) override {
        QMessageBox box(QMessageBox::Question, QStringLiteral("選択"), question);
        QAbstractButton *yes = box.addButton(first, QMessageBox::AcceptRole);
        box.addButton(second, QMessageBox::RejectRole);
        box.exec();
        // Leaving the box with Esc does not click the first button, so it counts as the second
        // choice.
        return box.clickedButton() == yes;
    }
    QString request(const QString &prompt, const QString &proposal) override {
        // Cancelling returns an empty string, just as confirming an empty field does.
        return QInputDialog::getText(nullptr, QStringLiteral("Zorvek"), prompt, QLineEdit::Normal, proposal);
    }
    void showMessage(const QString &text) override {
        if (!notice_) notice_ = new QLabel;
        notice_->setWindowTitle(QStringLiteral("Zorvek"));
        notice_->setText(text);
        notice_->show();
        // Draws the text without waiting for the event loop, so it can appear while the caller
        // keeps working.
        notice_->repaint();
    }
    void hideMessage() override {
        if (notice_) notice_->hide();
    }

private:
    // Made on first use and then reused; it turns null if the label is deleted elsewhere.
    QPointer<QLabel> notice_;
};

MenuDialogs *replaced = nullptr;

}  // namespace

MenuDialogs &dialogs() {
    static ProgramDialogs own;
    return replaced ? *replaced : own;
}

// Only the pointer is kept, so the replacement must outlive its use here.
void setDialogs(MenuDialogs *replacement) { replaced = replacement; }

void scaleForm(QWidget *) {}

}  // namespace zv::menu
