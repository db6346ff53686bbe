#pragma once
// The menu's own small commands: the invoice remark ("摘要"), the screen
// scale ("画面スケール"), the login password ("パスワード"), handing over
// to another program ("サブメニュー"), and the repair and compaction of
// the year's databases ("データ最適化").

namespace zv::db {
class Database;
}

namespace zv {

class ExitActions;
struct Session;

namespace AdminCommands {

// Asks "摘要を入力します。" with the remark of the first Tek row; a
// non-empty answer is stored (its first 18 characters), an empty one
// changes nothing.
void EditTekiyo(db::Database &masterDb);
// Asks "画面スケールを入力します。(標準=1)" and stores the answer, kept
// between 0.7 and 2, in settings row 1; it applies from the next start.
// An empty answer changes nothing; one that is no number is refused.
void SetScreenScale(db::Database &settings);
// Asks the new password twice, masked, and stores it (settings row 123,
// as a salted hash) when both agree and the operator confirms
// "パスワードを更新します。". The stored password is never shown.
void ChangePassword(db::Database &settings);
// Starts the program of settings rows 26 (folder) and 27 (file) in that
// folder and ends this one. Without both rows it says so and nothing
// happens; a work form that refuses to close keeps the program running.
void RunSubMenu(db::Database &settings, ExitActions &exits);
// Repairs and compacts the working year's master and slip files, keeping
// the previous files as .BAK, then ends the program. A database another
// connection is using, or a link standing at a .BAK name, is reported and
// nothing is touched; the program then goes on.
void RepairAndCompact(const Session &session, ExitActions &exits);

}  // namespace AdminCommands
}  // namespace zv
