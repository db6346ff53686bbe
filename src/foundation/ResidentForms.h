#pragma once
// Forms that are loaded once at start, hidden and scaled, and stay
// loaded for the whole run (the lookup windows Help_frm and HinFnd_frm).
// Each is scaled by whoever shows it, at the scale of that session.
// A subsystem registers its form's maker from a static initialiser; the
// start-up loads them by name, and their callers find them by name.

#include <QString>

class QWidget;

namespace zv::ResidentForms {

using Maker = QWidget *(*)();

// Registers a form; returns true so it can initialise a static.
bool Register(const char *name, Maker make);
// Makes the form (once), hidden.
// Null when no form of that name is registered.
QWidget *Load(const QString &name);
// The loaded form, or null.
QWidget *Find(const QString &name);
// Deletes every loaded form (the end of the run).
void UnloadAll();

}  // namespace zv::ResidentForms
