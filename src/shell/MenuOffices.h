#pragma once
// The Space key of the menu: the offices of Eig take turns, in code order,
// as the office of the menu's session (gEigCode, gEigName). Screens open
// already keep the office they were opened for.

namespace zv {
struct Session;
}

namespace zv::Utility {

// Makes the office after the session's the session's office, the last
// followed by the first; with fewer than two offices nothing changes.
// When the session's office is no longer among them, the first office
// becomes its office. Returns whether the office changed.
bool NextOffice(Session &session);

// After the session's year changed: its office stays where the year has
// an office of that code (with the name it has there); otherwise the
// year's first office in code order becomes its office (none when the
// year has no office). Returns how many offices the year has.
int KeepOfficeInYear(Session &session);

}  // namespace zv::Utility
