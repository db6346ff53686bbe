#pragma once
// A text file for other programs is written in CP932, one record a line.
// What the file cannot give back as it was typed is written as near as it
// can be: a character the code page lacks (𠮷, for one) as "?", one whose
// bytes read back as another ("¥" as "\", "〜" as "～") as those bytes, a
// line break or a tab inside a text as a blank (a tab parts the fields of
// many a reader as a comma does). The file is still written: what the
// other program keys and sums on (codes, dates, amounts) always survives,
// and one name should not withhold every other record. The operator is
// told, place by place, which record and field changed and how, to mend
// them there or in the other program: every place in the notice when they
// are few; else the first ones there, and every one of them in a list
// beside the file written, which the notice names. The list is UTF-8 (with
// the mark that says so), since it shows the characters the code page of
// the file could not carry.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zv {

class LostCharacters {
public:
    // Notes what of `text`, as typed, the file gives back otherwise, if
    // anything, at the record and field given.
    void note(const QString &record, const QString &field, QStringView text);
    bool isEmpty() const { return count_ == 0; }
    int count() const { return count_; }
    // The places for the operator, of the file `written` that was just
    // written (see above; the list of many is written here); empty when
    // nothing changed.
    QString report(const QString &written) const;
    // The list's file beside the file `written`: "NAME_書換箇所.txt".
    static QString listBeside(const QString &written);
    // Why the list beside `written` could not be written (a link at its
    // name), for a writer to ask before it writes anything; "" when it could.
    static QString listRefusal(const QString &written);

    // A text as a line of such a file holds it: each line break (CR LF
    // counted as one) and each tab a blank.
    static QString onOneLine(QStringView text);
    // Whether onOneLine gives the text back as it is.
    static bool staysOnOneLine(QStringView text);

private:
    QStringList places_;
    int count_ = 0;
};

}  // namespace zv
