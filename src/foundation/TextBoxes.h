#pragma once
// Helpers for entry boxes. A box's byte limit is its maxLength(), counted
// in bytes of the Japanese code page (the forms set it to the byte limit
// of the field behind the box).

class QLineEdit;
class QString;

namespace zv::Utility {

// The box's text cut to its byte limit, never half a character; a box
// whose limit is 0 yields the empty text.
QString BoxTextByBytes(const QLineEdit *box);
// When the target holds nothing but blanks, it takes the source's text,
// cut to the target's byte limit; a target holding text is left alone.
void CopyIntoEmptyBox(const QLineEdit *source, QLineEdit *target);
// A visible box takes the focus with its whole text selected; an
// invisible one is left alone. Never fails.
void FocusSelectAll(QLineEdit *box);

}  // namespace zv::Utility
