#include "foundation/Dialogs.h"

#include "foundation/Alert_frm.h"
#include "foundation/Confirm_frm.h"
#include "foundation/Message_frm.h"
#include "foundation/PaintNow.h"
#include "foundation/Request_frm.h"
#include "foundation/SysFunc.h"
#include "foundation/WindowFocus.h"
#include "foundation/WindowPlacement.h"
#include "foundation/WorkAtHand.h"
#include "platform/ConnectionSecrets.h"
#include "platform/Currency.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

namespace zv {

namespace {

Currency *gDialogScale = nullptr;

Currency &scale() {
    static Currency unscaled(1);
    return gDialogScale ? *gDialogScale : unscaled;
}

// The program's own dialog forms, each placed over the window of the work
// at hand and a child of it while it shows, so that the keys go
// back there when it closes (WindowFocus.h). The alert and the
// confirmation are made for each use; the input dialog and the notice
// stay loaded, hidden between uses. The notice stays on top of every
// window, so a message, question or prompt would lie under it: the notice
// steps aside while one is open and comes back after it, unless the work
// ended meanwhile.
class FormDialogs : public DialogService {
    class NoticeAside {
    public:
        explicit NoticeAside(FormDialogs &d) : d_(d), aside_(d.message_ && d.message_->isVisible()) {
            if (aside_) d_.message_->hide();
        }
        ~NoticeAside() {
            if (!aside_ || !d_.noticeWanted_) return;
            d_.message_->show();
            Utility::PaintNow(d_.message_.get());
        }
        NoticeAside(const NoticeAside &) = delete;
        NoticeAside &operator=(const NoticeAside &) = delete;

    private:
        FormDialogs &d_;
        bool aside_;
    };

public:
    void alert(const QString &message) override {
        const NoticeAside aside(*this);
        Alert_frm form(Utility::OwnerWindow(nullptr));
        form.setMessage(message);
        SysFunc::ScaleForm(&form, scale());
        form.Command->setFocus();
        form.exec();
    }

    bool confirm(const QString &question, const QString &first, const QString &second, bool risky) override {
        const NoticeAside aside(*this);
        Confirm_frm form(Utility::OwnerWindow(nullptr));
        form.setQuestion(question, first, second, risky);
        SysFunc::ScaleForm(&form, scale());
        form.exec();
        return form.firstChosen();
    }

    QString request(const QString &prompt, const QString &defaultAnswer, bool masked) override {
        const NoticeAside aside(*this);
        if (!request_) request_ = std::make_unique<Request_frm>();
        request_->setPrompt(prompt, defaultAnswer, masked);
        SysFunc::ScaleForm(request_.get(), scale());
        Utility::ExecOver(*request_, Utility::OwnerWindow(nullptr));
        const QString answer = request_->answer();
        request_->setPrompt(QString(), QString(), false);  // a password does not stay in the box
        return answer;
    }

    void showMessage(const QString &text) override {
        if (!message_) message_ = std::make_unique<Message_frm>();
        SysFunc::ScaleForm(message_.get(), scale());
        message_->setText(text);  // sized to its text before it shows
        message_->show();
        noticeWanted_ = true;
        Utility::PaintNow(message_.get());
    }

    void updateMessage(const QString &text) override {
        if (message_ && message_->isVisible()) message_->setText(text);
    }

    void hideMessage() override {
        noticeWanted_ = false;
        if (message_) message_->hide();
    }

    void errorBox(const QString &title, const QString &text) override {
        const NoticeAside aside(*this);
        QMessageBox::critical(Utility::OwnerWindow(nullptr), title, text, QMessageBox::Ok);
    }

    QString saveFileName(QWidget *parent, const QStringList &nameFilters, const QString &defaultSuffix) override {
        const NoticeAside aside(*this);
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(nameFilters);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().first();
    }

private:
    std::unique_ptr<Request_frm> request_;
    std::unique_ptr<Message_frm> message_;
    bool noticeWanted_ = false;  // shown by the work, and not yet hidden by it
};

}  // namespace

DialogService &dialogs() {
    if (const std::shared_ptr<DialogService> atWork = Utility::ServicesAtWork().dialogs) return *atWork;
    // Made once and kept to the end: its forms must not outlive the
    // application object in a static destructor.
    static FormDialogs *forms = new FormDialogs;
    return *forms;
}

void setDialogScale(Currency *screenScale) { gDialogScale = screenScale; }

namespace Utility {

// Every message and question passes the masking of connection strings:
// an error of the server connection may quote the string it was given.
void Alert(const QString &message) { dialogs().alert(ConnectionSecrets::Masked(message)); }

bool Confirm(const QString &question, const QString &first, const QString &second) {
    return dialogs().confirm(ConnectionSecrets::Masked(question), first, second, false);
}

bool ConfirmRisky(const QString &question, const QString &first, const QString &second) {
    return dialogs().confirm(ConnectionSecrets::Masked(question), first, second, true);
}

QString Request(const QString &prompt, const QString &defaultAnswer) {
    return dialogs().request(prompt, defaultAnswer, false);
}

QString RequestPassword(const QString &prompt) { return dialogs().request(prompt, QString(), true); }

QString SaveFileName(QWidget *parent, const QStringList &nameFilters, const QString &defaultSuffix) {
    return dialogs().saveFileName(parent, nameFilters, defaultSuffix);
}

void ShowMessage(const QString &text) { dialogs().showMessage(text); }
void UpdateMessage(const QString &text) { dialogs().updateMessage(text); }
void HideMessage() { dialogs().hideMessage(); }

}  // namespace Utility

void SystemErrorBox(const QString &text) { dialogs().errorBox(QStringLiteral("エラー"), ConnectionSecrets::Masked(text)); }

}  // namespace zv
