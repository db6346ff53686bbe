#include "foundation/TextBox.h"

#include "foundation/KanaWidth.h"
#include "foundation/NumberMask.h"
#include "foundation/Values.h"
#include "platform/Cp932.h"

#include <QFont>

namespace zv {

TextBox::TextBox(QWidget *parent) : QLineEdit(parent) {}

void TextBox::setByteLimit(int bytes) {
    byteLimit_ = bytes;
    mask_.clear();
    // A text never has more characters than bytes; the byte count itself
    // is kept when the box is left.
    setMaxLength(bytes > 0 ? bytes : 32767);
}

void TextBox::setNumberMask(const QString &mask) {
    mask_ = mask;
    byteLimit_ = 0;
    // No character limit: a number wider than the mask is shown whole and
    // refused with a message, never cut by the box.
    setMaxLength(32767);
    QFont f(QStringLiteral("IPAMincho"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(font().pointSizeF());
    setFont(f);
    setInputMethodHints(Qt::ImhPreferNumbers);
}

bool readNumberText(const QString &text, Currency *out) {
    QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    t.remove(',');
    if (t.isEmpty()) {
        *out = Currency();
        return true;
    }
    return Currency::parse(t, out);
}

Currency TextBox::number(bool *ok) const {
    Currency v;
    const bool read = readNumberText(text(), &v);
    if (ok) *ok = read;
    return read ? v : Currency();
}

void TextBox::setNumber(const Currency &value) { setText(Utility::RightFormat(value, mask_)); }

bool TextBox::numberFits() const {
    bool ok = false;
    const Currency v = number(&ok);
    return ok && Utility::FitsMask(v, mask_);
}

void TextBox::fitText() {
    if (isNumberBox() || byteLimit_ <= 0) return;
    QString t = text();
    if (kanaMode_ == KanaMode::HalfWidth) t = toHalfWidthKana(t);
    t = cp932::leftBytes(t, byteLimit_);
    if (t != text()) setText(t);
}

QString maskLimitText(const QString &mask) {
    QString out;
    for (QChar c : mask) {
        if (c == '#' || c == '0') out += '9';
        else if (c == ',' || c == '.') out += c;
    }
    return out;
}

}  // namespace zv
