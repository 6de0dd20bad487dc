// The hours form's definition table.
#include "diet/hours_form.h"

namespace {
// Lays out a form as constant data: a caption in row 1, then nine numeric fields of two
// characters.
constexpr FormRow kHoursRows[] = {
    {3, 15, "CONSUMI", 0, 0, 0},
    {5, 7, "Ore di sonno ", 3, 2, 1},
    {7, 7, "Ore di guida ", 3, 2, 1},
    {10, 5, "Ore di lav. leggero ", 3, 2, 1},
    {11, 5, "Ore di lav. medio   ", 3, 2, 1},
    {12, 5, "Ore di lav. pesante ", 3, 2, 1},
    {15, 7, "Ore di riposo  ", 3, 2, 1},
    {17, 7, "Ore di cammino ", 3, 2, 1},
    {19, 7, "Ore di corsa   ", 3, 2, 1},
    {21, 7, "Ore di bici    ", 3, 2, 1},
};
}  // namespace

// The count 10 has to match the table's entries, since rows are read up to rows[rowCount - 1].
const FormSpec kHoursForm = {40, 10, kHoursRows};
