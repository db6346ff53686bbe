#pragma once
// The entry box of every bound form: a one-line text box that knows its
// limit, either a byte limit in the Japanese code page (text) or a
// display mask (number). Numbers are read from the typed digits and shown
// right-aligned in the mask's width; a number is never cut to fit.

#include "platform/Currency.h"

#include <QLineEdit>

class QLabel;

namespace zv {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    // How typed kana are kept: as typed, or turned into half-width
    // katakana (the readings the masters keep in their Kana fields).
    enum class KanaMode { AsTyped, HalfWidth };

    explicit TextBox(QWidget *parent = nullptr);

    // Text: at most `bytes` bytes of code page 932.
    void setByteLimit(int bytes);
    // Number: the display mask ("#####0", "#0.00"); the box turns to a
    // monospaced font so right-aligned numbers line up.
    void setNumberMask(const QString &mask);
    bool isNumberBox() const { return !mask_.isEmpty(); }

    void setKanaMode(KanaMode mode) { kanaMode_ = mode; }

    // The number the box holds: blanks read as 0. *ok is false when the
    // text is no number.
    Currency number(bool *ok = nullptr) const;
    // Shows a number right-aligned in the mask's width (wider numbers whole).
    void setNumber(const Currency &value);
    // Whether the number fits the mask.
    bool numberFits() const;

    // Cuts the text to the byte limit at a whole character, after turning
    // kana to half-width where the box keeps readings.
    void fitText();

private:
    int byteLimit_ = 0;
    QString mask_;
    KanaMode kanaMode_ = KanaMode::AsTyped;
};

// Reads typed number text as every figure box reads it (NumberRefusals::
// typedFigure): blanks around, a sign, thousands separators, a decimal
// point; full-width digits count as digits. False for anything else.
// Blank text reads as 0.
bool readNumberText(const QString &text, Currency *out);

// Shows the whole text of a one-line box: its font is made smaller, as
// far as needed, when the text is wider than the box, and is the box's
// own again when the text fits. A number is never seen cut to its
// rightmost digits.
void showWholeText(QLineEdit *box);
// The same for a label that shows a value.
void showWholeText(QLabel *label);

// Why typed text may not go into a number box with this mask, with the
// box's caption as the message names it ("「数量」"): text that is no
// number, more decimals than the mask shows (never rounded away), a value
// wider than the mask. Empty when the text is taken; *value then holds
// exactly the number the mask shows.
QString numberRefusal(const QString &caption, const QString &text, const QString &mask, Currency *value);

}  // namespace zv
