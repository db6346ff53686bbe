/*
 * Carries out five commands of the menu, each a free function working on the database or session
 * handed to it. The three that edit a value ask first and return before any write when the answer
 * is refused or given up. The two that end the program close the work forms before the databases,
 * since a form can still refuse, and call endProgram last. Settings are rows of zSysFunc, found by
 * Code and holding text in Contents.
 */
#include "shell/AdminCommands.h"

#include "foundation/Dialogs.h"
#include "foundation/NumberRefusals.h"
#include "foundation/Session.h"
#include "foundation/RepairCompact.h"
#include "foundation/Values.h"
#include "foundation/dbAccess.h"
#include "platform/SafeFiles.h"
#include "platform/db/Recordset.h"
#include "shell/ExitActions.h"
#include "shell/PasswordRow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>

namespace zv::AdminCommands {

namespace {

// The first n characters, never half of a surrogate pair.
QString leftChars(const QString &text, int n) {
    if (text.size() <= n) return text;
    // With n = 18, a high surrogate at index 17 has its partner at index 18, so the cut moves back
    // and 17 units are kept. Reading n - 1 needs n to be at least 1.
    if (text.at(n - 1).isHighSurrogate()) --n;
    return text.left(n);
}

// A missing row and a blank one both give empty text; found tells them apart.
QString settingText(db::Database &settings, int code, bool *found) {
    const db::Recordset rs = settings.openRecordset(QStringLiteral("SELECT Contents FROM zSysFunc WHERE Code=?"), {code});
    *found = !rs.isEmpty();
    return *found ? rs.text(QStringLiteral("Contents")) : QString();
}

}  // namespace

void EditTekiyo(db::Database &masterDb) {
    db::Recordset rs = masterDb.openTable(QStringLiteral("Tek"));
    const bool adding = rs.isEmpty();
    const QString proposal = adding ? QString() : rs.text(QStringLiteral("Tekiyo"));
    const QString answer = Utility::Request(QStringLiteral("摘要を入力します。"), proposal);
    // Leaving before addNew or edit means no row is left half written. It also means a stored
    // remark can be replaced here but not emptied.
    if (answer.isEmpty()) return;
    if (adding) rs.addNew();
    else rs.edit();
    rs.setValue(QStringLiteral("Tekiyo"), leftChars(answer, 18));
    rs.update();
}

void SetScreenScale(db::Database &settings) {
    db::Recordset rs = settings.openTable(QStringLiteral("zSysFunc"), QStringLiteral("Code=1"));
    // A missing row proposes the standard 1, a row without a value proposes 0.
    const QString proposal = rs.isEmpty()                              ? QStringLiteral("1")
                             : rs.isNull(QStringLiteral("Contents")) ? QStringLiteral("0")
                                                                     : rs.text(QStringLiteral("Contents")).trimmed();
    const QString answer = Utility::Request(QStringLiteral("画面スケールを入力します。(標準=1)"), proposal);
    if (NumberRefusals::plainTypedText(answer).isEmpty()) return;
    // Read as a figure box reads what is typed; a scale has no sign.
    const std::optional<Currency> typed = NumberRefusals::typedFigure(answer);
    // Zero passes this test and is raised to 0.7 below; a negative figure is refused.
    if (!typed || *typed < Currency()) {
        Utility::Alert(QStringLiteral("画面スケールには数値を入力してください。"));
        return;
    }
    // An answer of 3 is stored as 2 and one of 0.5 as 0.7, without a message.
    const double scale = std::clamp(typed->toDouble(), 0.7, 2.0);
    if (rs.isEmpty()) {
        rs.addNew();
        rs.setValue(QStringLiteral("Code"), 1);
    } else {
        rs.edit();
    }
    // QString::number writes a decimal point whatever the system's locale, so the stored text does
    // not vary between machines.
    rs.setValue(QStringLiteral("Contents"), QString::number(scale));
    rs.update();
}

void ChangePassword(db::Database &settings) {
    // Neither the stored password nor the new one is ever shown: the new
    // one is typed twice, masked, and stored as a salted hash.
    const QString answer = Utility::RequestPassword(QStringLiteral("新しいパスワードを入力します。"));
    const QString again = Utility::RequestPassword(QStringLiteral("確認のため、もう一度入力してください。"));
    if (answer != again) {
        Utility::Alert(QStringLiteral("パスワードが一致しません。変更しませんでした。"));
        return;
    }
    // An empty answer (both prompts left with Esc give one too) takes the
    // password away: that question opens on "いいえ".
    const bool updated = answer.isEmpty()
                             ? Utility::ConfirmRisky(QStringLiteral("パスワードを解除します。\n次回からパスワードを入力せずに起動します。"),
                                                     QStringLiteral("はい"), QStringLiteral("いいえ"))
                             : Utility::Confirm(QStringLiteral("パスワードを更新します。"), QStringLiteral("はい"),
                                                QStringLiteral("いいえ"));
    if (!updated) return;
    // The only write, reached after a yes; an empty answer comes this way too.
    PasswordRow::Store(settings, answer);
}

void RunSubMenu(db::Database &settings, ExitActions &exits) {
    bool hasFolder = false;
    bool hasFile = false;
    QString folder = settingText(settings, 26, &hasFolder).trimmed();
    const QString file = settingText(settings, 27, &hasFile).trimmed();
    if (!hasFolder || !hasFile || folder.isEmpty() || file.isEmpty()) {
        Utility::Alert(QStringLiteral("サブメニューのプログラムが設定されていません。"));
        return;
    }
    // QDir separates folders with a slash on every platform. A stored C:\Sub with the file
    // Menu.exe becomes C:/Sub/Menu.exe.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString program = QDir(folder).filePath(file);
    // Told while the data is still open: the run goes on.
    if (const QFileInfo found(program); !found.isFile() || !found.isExecutable()) {
        Utility::Alert(QStringLiteral("サブメニューのプログラム '%1' を起動できません。\n設定画面「System Function」のコード26と27を確かめてください。")
                           .arg(program));
        return;
    }
    // A refusal returns while the databases are still open, so the operator can carry on in the
    // form.
    if (!exits.closeWorkForms()) return;
    exits.closeDatabases();
    // The started program outlives this one and has folder as its working directory. With the
    // databases already closed, a failed start is reported and the program still ends.
    if (!QProcess::startDetached(program, {}, folder))
        Utility::Alert(QStringLiteral("プログラム '%1' を起動できません。").arg(program));
    exits.endProgram();
}

void RepairAndCompact(const Session &session, ExitActions &exits) {
    // The forms close before the checks, so a check that fails returns to a running program whose
    // work forms are gone.
    if (!exits.closeWorkForms()) return;
    // The working year's files, after a year switch the chosen year's.
    const dbAccess::CompactFiles years[] = {
        dbAccess::compactFilesOf(dbAccess::MasterDbPath(session, session.gNendo), QStringLiteral("MASTER")),
        dbAccess::compactFilesOf(dbAccess::SlipDbPath(session.gNendo), QStringLiteral("SLIP"))};
    QString why;
    // Both files are checked before either is repaired: a busy slip file also keeps the master
    // file from being touched.
    for (const dbAccess::CompactFiles &files : years) {
        if (SafeFiles::isLink(files.backup, &why)) {
            Utility::Alert(QStringLiteral("データベースを修復できません。\n%1").arg(why));
            return;
        }
        if (!dbAccess::databaseIsFree(files.database, &why)) {
            Utility::Alert(QStringLiteral("データベースがほかで使用されているため、修復できません。\n%1\n%2").arg(files.database, why));
            return;
        }
    }
    // From here the databases are closed, so a repair that succeeds, is left undone or throws
    // DbError ends in endProgram alike.
    exits.closeDatabases();
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Utility::ShowMessage(QStringLiteral("データベース修復中です。"));
    try {
        // A false result still lets the slip file be tried, while a DbError here skips it.
        const bool masterDone = dbAccess::RepairAndCompactFile(years[0]);
        QApplication::processEvents();
        const bool slipDone = dbAccess::RepairAndCompactFile(years[1]);
        if (!masterDone || !slipDone)
            Utility::Alert(QStringLiteral("修復しなかったデータベースは、壊れたまま残っています。"));
    } catch (const db::DbError &e) {
        // The wait cursor goes before the message box opens, so the operator does not face it
        // there.
        QApplication::restoreOverrideCursor();
        Utility::Alert(QStringLiteral("データベースの修復に失敗しました。\n%1").arg(e.description()));
    }
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    Utility::Alert(QStringLiteral("Zorvekを終了します。"));
    exits.endProgram();
}

}  // namespace zv::AdminCommands
