#include "foundation/TextBox.h"

#include "foundation/FigureBox.h"
#include "foundation/KanaWidth.h"
#include "foundation/NumberMask.h"
#include "foundation/NumberRefusals.h"
#include "foundation/Values.h"
#include "platform/Cp932.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <algorithm>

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
    if (NumberRefusals::plainTypedText(text).isEmpty()) {
        *out = Currency();
        return true;
    }
    const std::optional<Currency> figure = NumberRefusals::typedFigure(text);
    if (figure) *out = *figure;
    return figure.has_value();
}

Currency TextBox::number(bool *ok) const {
    Currency v;
    const bool read = readNumberText(text(), &v);
    if (ok) *ok = read;
    return read ? v : Currency();
}

void TextBox::setNumber(const Currency &value) {
    setText(Utility::RightFormat(value, mask_));
    showWholeText(this);
}

namespace {

// The widget's font made smaller, as far as needed, for `text` to fit in
// `room` pixels; its own size again when the text fits.
void fitFont(QWidget *w, const QString &text, int room) {
    constexpr char OwnSize[] = "zvOwnPointSize";
    constexpr double SmallestPoints = 4.0;
    QFont f = w->font();
    if (!w->property(OwnSize).isValid()) w->setProperty(OwnSize, f.pointSizeF());
    const double own = w->property(OwnSize).toDouble();
    if (own <= 0) return;  // a font sized in pixels is left as it is
    double points = own;
    for (;;) {
        f.setPointSizeF(points);
        if (QFontMetrics(f).horizontalAdvance(text) <= room || points <= SmallestPoints) break;
        points = std::max(SmallestPoints, points - 0.5);
    }
    if (f.pointSizeF() != w->font().pointSizeF()) w->setFont(f);
}

}  // namespace

void showWholeText(QLineEdit *box) {
    // Room for text: the box less its frame, the line edit's own margins
    // of two pixels a side and the text margins.
    const int frame = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const QMargins m = box->textMargins();
    fitFont(box, box->text(), box->width() - 2 * frame - 4 - m.left() - m.right() - 1);
    box->setCursorPosition(0);
}

void showWholeText(QLabel *label) {
    const int margin = 2 * label->margin() + std::max(label->indent(), 0);
    fitFont(label, label->text(), label->contentsRect().width() - margin - 1);
}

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

namespace {

// The decimals a typed figure carries beyond its trailing zeros, read from
// the text: the reading of a figure keeps four and rounds any further one.
int typedDecimals(const QString &text) {
    const QString plain = NumberRefusals::plainTypedText(text);
    const qsizetype point = plain.indexOf(u'.');
    if (point < 0) return 0;
    qsizetype end = plain.size();
    while (end > point + 1 && plain.at(end - 1) == u'0') --end;
    return int(end - point - 1);
}

}  // namespace

QString numberRefusal(const QString &caption, const QString &text, const QString &mask, Currency *value) {
    Currency v;
    if (!readNumberText(text, &v)) return FigureBox::notANumber(caption);
    const int decimals = Utility::MaskDecimals(mask);
    if (typedDecimals(text) > decimals || Utility::HasMoreDecimals(v, decimals)) {
        if (decimals == 0) return QStringLiteral("%1には整数を入力してください。").arg(caption);
        return QStringLiteral("%1は小数点以下%2桁までで入力してください。").arg(caption).arg(decimals);
    }
    if (!Utility::FitsMask(v, mask))
        return QStringLiteral("%1は%2までの数値で入力してください。").arg(caption, Utility::MaskLimitText(mask));
    *value = v;
    return {};
}

}  // namespace zv
