/*
 * Looks up labels by 1-based day or period; at() throws outside the range.
 */
#include "model/calendar.h"

namespace zorvex {

std::string_view weekdayLabel(int day)
{
    return weekdayLabels.at(day - 1);
}
std::string_view periodLabel(int period)
{
    return periodLabels.at(period - 1);
}

} // namespace zorvex
