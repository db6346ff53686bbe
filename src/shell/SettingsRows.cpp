/*
 * Reads, writes and deletes the editor's settings rows, keeping a few of them in step with a text
 * file named after the code. Reading, saving and deleting a row each ask databaseOf which database
 * holds it and outOfReach whether the editor may handle it at all. A save makes its refusals
 * first, then writes row and file inside one transaction, and only after the commit changes the
 * running program's settings.
 */
#include "shell/SettingsRows.h"

#include "foundation/Session.h"
#include "foundation/Values.h"
#include "foundation/LastOpenedYear.h"
#include "foundation/dbAccess.h"
#include "platform/ConnectionSecrets.h"
#include "platform/Cp932.h"
#include "platform/SafeFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/PasswordRow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace zv {

namespace {
const QString CrLf = QStringLiteral("\r\n");

// The text files are CP932, read back by the forms that print them: a
// character the code page cannot carry is refused where the operator can
// choose another, naming the line it stands in.
QString uncarriedRefusal(long code, const QString &text, const QString &file) {
    // Splitting by line lets the message give the line's number, counted from 1.
    const QStringList lines = text.split(CrLf);
    for (int i = 0; i < lines.size(); ++i)
        if (const QString lost = cp932::uncarried(lines[i]); !lost.isEmpty())
            return QStringLiteral("%1内容の %2 行目の「%3」はシフトJIS にない文字のため、ファイル「%4」に書けません。\n"
                                  "保存しませんでした。")
                .arg(code)
                .arg(i + 1)
                .arg(lost, file);
    return {};
}
}

SettingsRows::SettingsRows(db::Database &db, QString folder, Settings &running)
    : db_(db), folder_(std::move(folder)), running_(running) {
    // Looked up once, here: without the file workstation_ stays null, and row 384 can then be
    // neither read, saved nor deleted through this object.
    if (const QString settings = dbAccess::SettingsDbPath(); QFileInfo::exists(settings))
        workstation_ = db::Database::open(settings);
}

int SettingsRows::contentsBytes(long code) {
    // A connection string, a folder or a file name is taken whole: cut
    // short it names another server or file.
    static const long whole[] = {ServerConnectionCode, 26, 27, 653};
    // 0 means no limit: code 26 gives 0, code 2 gives 50.
    return std::find(std::begin(whole), std::end(whole), code) != std::end(whole) ? 0 : ContentsBytes;
}

db::Database *SettingsRows::databaseOf(long code) const {
    // May be null, for row 384 only, so callers check before use.
    return code == ServerConnectionCode ? workstation_.get() : &db_;
}

SettingsRows::Extra SettingsRows::extraOf(long code) {
    if (code == 401 || code == 403) return Extra::OneLine;
    return code == 404 ? Extra::Lines : Extra::None;
}

QString SettingsRows::fixedWord(long code) {
    static const char *const words[] = {"NouA", "NouB", "SeiC", "SeiD", "SeiE"};
    // The words are indexed from 400: code 402 takes words[2], "SeiC".
    return code >= 400 && code <= 404 ? QString::fromLatin1(words[code - 400]) : QString();
}

QString SettingsRows::outOfReach(long code) {
    if (code != PasswordRow::Code) return {};
    return QStringLiteral("コード%1（パスワード）はここでは扱えません。\nメニューの「パスワード」で変更してください。")
        .arg(code);
}

QVector<long> SettingsRows::codes() const {
    QVector<long> out;
    db_.forEachRow(QStringLiteral("SELECT Code FROM zSysFunc WHERE Code NOT IN (?, ?) ORDER BY Code"),
                   {qlonglong(PasswordRow::Code), qlonglong(ServerConnectionCode)},
                   [&](const db::Recordset &r) { out << long(r.integer(QStringLiteral("Code"))); });
    // Row 384 comes from the workstation's database, so the query leaves out any such row in db_
    // and the code is put in at its sorted place: 2, 401 becomes 2, 384, 401.
    if (contents(ServerConnectionCode))
        out.insert(std::lower_bound(out.begin(), out.end(), ServerConnectionCode), ServerConnectionCode);
    return out;
}

// Nothing is returned for a missing row, a missing database and a row the editor does not keep
// alike; a stored Null gives empty text instead.
std::optional<QString> SettingsRows::contents(long code) const {
    db::Database *db = databaseOf(code);
    if (!db || !outOfReach(code).isEmpty()) return std::nullopt;
    const db::Recordset rs = db->openRecordset(QStringLiteral("SELECT contents FROM zSysFunc WHERE Code = ?"),
                                               {qlonglong(code)});
    if (rs.isEmpty()) return std::nullopt;
    return rs.text(QStringLiteral("contents"));
}

QString SettingsRows::fileOf(long code) const { return QDir(folder_).filePath(QString::number(code)); }

QString SettingsRows::extraText(long code) const {
    if (extraOf(code) == Extra::None) return {};
    QFile f(fileOf(code));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // save ends the text with CR LF, so splitting "a\r\nb\r\n" gives "a", "b" and an empty piece;
    // dropping that piece keeps each load and save from adding a line.
    QStringList lines = cp932::decode(f.readAll()).split(CrLf);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the last line's end
    if (extraOf(code) == Extra::OneLine) return lines.value(0);
    return lines.join(CrLf);
}

QString SettingsRows::save(long code, const QString &contents, const QString &extra) {
    if (const QString why = outOfReach(code); !why.isEmpty()) return why;
    if (code == ServerConnectionCode)
        if (const QString refusal = ConnectionSecrets::Refusal(contents); !refusal.isEmpty())
            return refusal + QStringLiteral("\n保存しませんでした。");
    QString text = extra;
    // Line ends are first all brought to LF; replacing LF directly would turn an existing CR LF
    // into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\n', CrLf);
    if (extraOf(code) == Extra::OneLine) text = text.section(CrLf, 0, 0);
    if (extraOf(code) != Extra::None)
        if (const QString why = uncarriedRefusal(code, text, fileOf(code)); !why.isEmpty()) return why;
    db::Database *db = databaseOf(code);
    if (!db)
        return QStringLiteral("この端末の設定データベース %1 がありません。保存しませんでした。\n"
                              "zorvek-makedb --workstation で作ってください。")
            .arg(dbAccess::SettingsDbPath());
    // Leaving before the commit rolls the row back, so a file that cannot be written leaves the
    // old row in place. The file is written after the row because the transaction cannot undo it:
    // a failing statement must come first.
    db::Transaction tx(*db);
    db->execute(QStringLiteral("INSERT INTO zSysFunc (Code, contents) VALUES (?, ?) "
                               "ON CONFLICT (Code) DO UPDATE SET contents = excluded.contents"),
                {qlonglong(code), contents.isEmpty() ? QStringLiteral(" ") : contents});
    if (extraOf(code) != Extra::None) {
        QString reason;
        if (!SafeFiles::replace(fileOf(code), cp932::encode(text + CrLf), &reason))
            return QStringLiteral("ファイル「%1」に書き込めません。保存しませんでした。\n%2").arg(fileOf(code), reason);
    }
    tx.commit();
    // Contents 1 sets the flag to -1, anything else to 0.
    if (code == 2) running_.gPrintPreview = Utility::NumVal(contents) == 1 ? -1 : 0;
    return {};
}

// False covers a row the editor does not keep and a missing database as well as a code that had no
// row.
bool SettingsRows::remove(long code) {
    db::Database *db = databaseOf(code);
    if (!db || !outOfReach(code).isEmpty()) return false;
    const bool removed = db->execute(QStringLiteral("DELETE FROM zSysFunc WHERE Code = ?"), {qlonglong(code)}) > 0;
    // Without its server the workstation works with files from its next
    // start on, as the operator chose here: it no longer counts as a server's.
    if (removed && code == ServerConnectionCode) LastOpenedYear::Forget();
    return removed;
}

}  // namespace zv
