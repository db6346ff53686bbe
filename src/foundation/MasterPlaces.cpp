/*
 * Maps the short name of a master table to the screen that registers its rows, and extends a
 * refusal message with the way there. The wording comes from a function handed to setDirections;
 * until one is installed, registerFirst returns the message unchanged.
 */
#include "foundation/MasterPlaces.h"

#include <initializer_list>

namespace zv::MasterPlaces {

namespace {

struct Row {
    std::initializer_list<const char *> tables;
    const char *form;
    bool takesTable;  // the screen is opened for the table as its kind
};

// clang-format off
const Row Rows[] = {
    {{"Bgr", "Bum"}, "Bum_frm", true},
    {{"Dai", "Chu", "Sho"}, "Bunnrui_frm", true},
    {{"Mak"}, "Maker_frm", true},
    {{"Hin"}, "Hin_frm", true},
    {{"Mas"}, "Set_frm", false},
    {{"Tni", "Tn1", "Tn2", "Tbn", "Sbn", "Cku", "Chi"}, "ms_frm", true},
    {{"Tor", "Sir"}, "Deal_frm", true},
    {{"Nou"}, "Nou_frm", true},
    {{"Tak"}, "Tak_frm", true},
    {{"Tan"}, "Tan_frm", false},
    {{"Tka", "Ska"}, "Price_frm", true},
    {{"Rk1"}, "Rk1_frm", false},
    {{"Eig"}, "Eigyo_frm", true},
};
// clang-format on

Directions &installed() {
    // A local static is initialised no later than the first call, so setDirections may run from a
    // static initialiser in another source file.
    static Directions directions = nullptr;
    return directions;
}

}  // namespace

// Case-sensitive. "Tn1" gives "ms_frm" with kind "Tn1"; "Tan" gives "Tan_frm" with an empty kind.
std::optional<Screen> screenOf(const QString &table) {
    for (const Row &row : Rows)
        for (const char *t : row.tables)
            if (table == QLatin1String(t))
                return Screen{QString::fromLatin1(row.form), row.takesTable ? QString::fromLatin1(t) : QString()};
    return std::nullopt;
}

bool setDirections(Directions directions) {
    installed() = directions;
    return true;
}

QString registerFirst(const QString &missing, const QString &table) {
    const std::optional<Screen> screen = screenOf(table);
    if (!screen || !installed()) return missing;
    return installed()(missing, screen->form, screen->kind);
}

}  // namespace zv::MasterPlaces
