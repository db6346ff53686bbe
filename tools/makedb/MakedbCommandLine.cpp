/*
 * Turns the program's words into a CommandLine, with one table of forms behind parsing, usage
 * lines and help alike. The parser learns an option for each form but the plain one, and that
 * option's value is the connection string, so the positional words left over are the command's own
 * arguments. One form is then chosen and its argument count checked against the table. Nothing is
 * printed here: a problem comes back as text for the caller to show.
 */
#include "MakedbCommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

namespace zv::makedb {

namespace {

// One form of the command line: the option that chooses it (none for the
// plain form), the names of its arguments after the connection string,
// and what it does.
struct CommandForm {
    Command command;
    QString option;
    QStringList required;
    QStringList optional;  // each given only with the one before it
    QString description;
};

// Kept out of the forms' required lists, since the parser takes it as the option's value; argument
// counts therefore leave it out.
const QString Connection = QStringLiteral("接続文字列");

// The plain form must stay first: readCommandLine starts from the first entry and reads its empty
// option as no command option met yet.
const QList<CommandForm> &forms() {
    static const QList<CommandForm> all = {
        {Command::Files,
         {},
         {QStringLiteral("データフォルダー")},
         {QStringLiteral("スキーマフォルダー"), QStringLiteral("郵便番号データフォルダー")},
         QStringLiteral("空のデータベースを作ります。MASTER.MDB と SLIP.MDB をデータフォルダーに（初めて起動した"
                        "ときにそこから年度のフォルダーへ移ります）、設定データベース MOKREL.MDB を利用者の設定"
                        "フォルダーに作ります。新しい MASTER.MDB には郵便番号データフォルダーの郵便番号を入れます。"
                        "すでにあるファイルはそのままにします。")},
        {Command::Server,
         QStringLiteral("server"),
         {QStringLiteral("年度")},
         {QStringLiteral("スキーマフォルダー")},
         QStringLiteral("サーバーに空の年度を作ります。年度の期間と最初の営業所を入れ、すぐに伝票を受け付けます。")},
        {Command::Copy,
         QStringLiteral("copy"),
         {QStringLiteral("年度"), QStringLiteral("MASTER.MDB"), QStringLiteral("SLIP.MDB")},
         {QStringLiteral("スキーマフォルダー")},
         QStringLiteral("年度のファイルをサーバーに載せます（ひとつのトランザクションで）。サーバーにその年度が"
                        "なければ作ります。サーバーの年度にすでに行があるとき、またはファイルの年度が指定の年度と"
                        "違うときは載せません。")},
        {Command::Drop, QStringLiteral("drop"), {QStringLiteral("年度")}, {}, QStringLiteral("サーバーから年度を消します。")},
        {Command::Workstation,
         QStringLiteral("workstation"),
         {QStringLiteral("フォルダー")},
         {QStringLiteral("年度")},
         QStringLiteral("この端末をサーバーの端末にします。設定データベース（なければ作ります）の行 384 に接続文字列を、"
                        "フォルダーの NENDO に年度（省略するとサーバーの最新の年度）を書きます。パスワードを含む"
                        "接続文字列は受け付けません（パスワードは ~/.pgpass か PGPASSWORD に置きます）。書き込む前に"
                        "すべてを確かめ、受け付けないときは何も書き込みません。")},
    };
    return all;
}

QString placeholder(const QString &name) { return QLatin1Char('<') + name + QLatin1Char('>'); }

// The usage line of a form: "zorvek-makedb --copy <接続文字列> <年度> ... [<スキーマフォルダー>]".
QString usageOf(const CommandForm &form) {
    QStringList words = {QStringLiteral("zorvek-makedb")};
    if (!form.option.isEmpty()) words << QStringLiteral("--") + form.option << placeholder(Connection);
    for (const QString &name : form.required) words << placeholder(name);
    QString optional;
    // Runs from the last name to the first so that each bracket closes around the ones after it:
    // for names A and B it builds [<B>], then [<A> [<B>]].
    for (auto name = form.optional.crbegin(); name != form.optional.crend(); ++name)
        optional = QStringLiteral("[") + placeholder(*name) + (optional.isEmpty() ? QString() : QLatin1Char(' ') + optional) +
                   QStringLiteral("]");
    if (!optional.isEmpty()) words << optional;
    return words.join(QLatin1Char(' '));
}

// What the parser refused, in Japanese: an option it does not know, an
// option given without its connection string (the last word), or a value
// given to --help; anything else with the parser's own words under it.
QString refusal(const QCommandLineParser &parser, const QStringList &arguments) {
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        return QStringLiteral("知らないオプションです: %1").arg((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    // An option that needs a value fails to parse when no word follows it, so it must be the last
    // word: --copy alone is told that <接続文字列> is missing after it.
    const QString last = arguments.isEmpty() ? QString() : arguments.constLast();
    for (const CommandForm &form : forms())
        if (!form.option.isEmpty() && last == QStringLiteral("--") + form.option)
            return QStringLiteral("%1 の後に %2 がありません。").arg(last, placeholder(Connection));
    for (const QString &argument : arguments.mid(1))
        if (const QString name = argument.section(QLatin1Char('='), 0, 0);
            argument.contains(QLatin1Char('=')) && (name == QLatin1String("--help") || name == QLatin1String("-h")))
            return QStringLiteral("%1 には値を付けられません。").arg(name);
    return QStringLiteral("コマンドラインを読めません。\n") + parser.errorText();
}

}  // namespace

// On an early return command is still Files and arguments is empty, so the caller must look at
// help and error first. With neither set, arguments holds at least the required ones, which can
// then be indexed without a check.
CommandLine readCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    parser.addOption(help);
    for (const CommandForm &form : forms())
        if (!form.option.isEmpty()) parser.addOption(QCommandLineOption(form.option, form.description, Connection));

    CommandLine line;
    // parse() only reports failure, where process() would print the parser's own message and end
    // the program.
    if (!parser.parse(arguments)) {
        line.error = refusal(parser, arguments);
        return line;
    }
    // Asked before a form is chosen, so --help wins over clashing commands and missing arguments,
    // though not over a line the parser refuses.
    if (parser.isSet(help)) {
        line.help = true;
        return line;
    }
    const CommandForm *chosen = &forms().constFirst();
    for (const CommandForm &form : forms()) {
        if (form.option.isEmpty() || !parser.isSet(form.option)) continue;
        // A chosen form with an option means this is a second command option. Forms are met in
        // table order, so --drop X --copy Y is reported as --copy and --drop.
        if (!chosen->option.isEmpty()) {
            line.error = QStringLiteral("--%1 と --%2 は一緒に使えません。").arg(chosen->option, form.option);
            return line;
        }
        chosen = &form;
    }
    line.command = chosen->command;
    if (!chosen->option.isEmpty()) line.connection = parser.value(chosen->option);
    line.arguments = parser.positionalArguments();
    const qsizetype given = line.arguments.size();
    // The count is also the index of the first missing name: --copy with only a year gives 1, so
    // MASTER.MDB is named. A fifth argument to --copy, past its three required and one optional,
    // is reported as extra.
    if (given < chosen->required.size())
        line.error = QStringLiteral("%1 がありません。").arg(placeholder(chosen->required[given]));
    else if (given > chosen->required.size() + chosen->optional.size())
        line.error = QStringLiteral("余分な引数があります: %1")
                         .arg(line.arguments.mid(chosen->required.size() + chosen->optional.size()).join(QLatin1Char(' ')));
    return line;
}

// Ends with a newline, so a caller can put its own line right after it.
QString usageText() {
    QStringList lines = {QStringLiteral("使い方:")};
    for (const CommandForm &form : forms()) lines << QStringLiteral("  ") + usageOf(form);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString helpText() {
    QString text = QStringLiteral("zorvek-makedb: Zorvek のデータベースを作ります。\n\n");
    for (const CommandForm &form : forms())
        text += usageOf(form) + QStringLiteral("\n    ") + form.description + QStringLiteral("\n\n");
    text += QStringLiteral("<スキーマフォルダー> を省略すると、プログラムと一緒に入っているスキーマを使います。\n"
                           "-h, --help    この使い方を表示します。\n");
    return text;
}

}  // namespace zv::makedb
