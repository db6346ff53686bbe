#pragma once
// The change notes of the history viewer: thirteen topics, each with its
// date and text. A note shows its date, an empty line and its text; its
// line breaks are carriage returns.

#include <QString>

namespace zv::ChangeNotes {

constexpr int Count = 13;
QString topic(int index);
QString note(int index);

}  // namespace zv::ChangeNotes
