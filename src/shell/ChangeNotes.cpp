/*
 * Holds the history viewer's texts as one fixed table and hands them out by index. The topic and
 * the note of an index come from the same row, so a list filled in index order can use its
 * position to ask for the note. An index outside the table gives an empty text.
 */
#include "shell/ChangeNotes.h"

namespace zv::ChangeNotes {

namespace {

struct Note {
    const char *topic;
    const char *date;
    const char *text;  // "\r" for a line break
};

// The size is Count from the header: a row too many does not compile, but a row too few leaves
// null pointers at the end, which read as empty texts.
const Note Notes[Count] = {
    {"売上明細表", "98/11/26",
     " 売上明細表、仕れ明細表、担当者別売上に粗利を加えたので、テンプレートであるMeiTに,フィールドを追加\r"
     "ＳＧａｋｕ、Ａｒａｒｉ どちらも通貨型"},
    {"仕入先元帳", "98/11/28",
     " 仕入先元帳で、支払いの並びが、調整、振込みとなってしまう。Ｍｅｉを作成する際に仕入伝票などはＥｄａで並び替えるが"
     "支払伝票は、ｋｕｂｕｎをＥｄａに入れる。 "},
    {"年次更新", "99/1/8", " 年次更新で、旧年度が１２月までなら繰越がおかしくなってしまう。旧年度の伝票も１３月は転記する。"},
    {"台帳処理", "99/7/12", " 台帳処理を大幅に変更\r一気に多くのレコードセットを開く"},
    {"単品棚卸", "99/7/30", " 単品棚卸\r月末で在庫するが、締日で処理を行っていた。"},
    {"カウント", "99/8/6", " Ｔｋａにカウントを書込む。"},
    {"現金の請求書ごと消費税", "99/8/11",
     " 消費税ごとの税通知で、現金で取引した場合に消費税が現金分も加算されてしまう。\r 消費税は入れない。"},
    {"修正時の単価", "99/8/12", "伝票を修正または削除すると、先別単価がマイナスで入ってしまう。伝票番号が<0は対象としない。"},
    {"売上明細表など", "99/8/20", " 売上明細表などで、オーバーフローが発生。iif関数では、条件でないものでも組み入れた。"},
    {"ＳＱＬ７", "99/9/13", " ＳＱＬ７に対応\rHizuke=#' & aDate & '#' より\rHizuke=CDATE(' & aDate & ')"},
    {"商品名の桁数", "99/10/16", " 長い商品名に合わせて商品名を伸ばしたために\r商品ヘルプ、商品マスタ、売上伝票を変更した。"},
    {"他システム向け出力", "01/02/20", " 他システムとの連携向け\r得意先マスタ、商品マスタ、売上明細"},
    {"得意先別単価マスター印刷", "01/03/31", " 得意先別単価マスターを印刷する。"},
};

}  // namespace

QString topic(int index) { return index >= 0 && index < Count ? QString::fromUtf8(Notes[index].topic) : QString(); }

QString note(int index) {
    if (index < 0 || index >= Count) return {};
    return QString::fromUtf8(Notes[index].date) + QStringLiteral("\r\r") + QString::fromUtf8(Notes[index].text);
}

}  // namespace zv::ChangeNotes
