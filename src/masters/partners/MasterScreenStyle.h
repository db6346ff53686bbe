#pragma once
// The look the partner master screens share: field captions in white on
// green, the title in white on teal, the mode label black on yellow, the
// hint line white on orange; windows without minimise and maximise buttons.

#include <QString>

class QLabel;
class QWidget;

namespace zv::masterStyle {

void caption(QLabel *label);
void title(QLabel *label);
void mode(QLabel *label);
void hint(QLabel *label);
// A screen window with a title bar and a close button only.
void window(QWidget *form, const QString &caption);
// Characters a bound box shows for its descriptor: "NN_S20" the byte
// limit, "NN_N###" the mask's width.
int boxWidth(const QString &descriptor);

}  // namespace zv::masterStyle
