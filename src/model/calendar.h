#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zorvex {

// The school calendar: how much of the 9 x 7 grid is in use. morningPeriods
// only shapes the presentation (morning/afternoon split), never the placing.
struct Calendar {
    int32_t periodsPerDay = 6;
    int32_t daysPerWeek = 5;
    int32_t morningPeriods = 3;

    bool contains(int period, int day) const
    {
        return period >= 1 && period <= periodsPerDay && day >= 1 && day <= daysPerWeek;
    }
    // The most lessons one teacher or one class can be given in a week.
    int weeklyCapacity() const { return periodsPerDay * daysPerWeek; }
    bool operator==(const Calendar&) const = default;
};

// Labels shared by the drawing and the arrangement workspace (UTF-8).
inline constexpr std::array<std::string_view, 7> weekdayLabels
    = { "星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日" };
inline constexpr std::array<std::string_view, 9> periodLabels
    = { "第一节", "第二节", "第三节", "第四节", "第五节", "第六节", "第七节", "第八节", "第九节" };
inline constexpr std::string_view kMorningLabel = "上午";
inline constexpr std::string_view kAfternoonLabel = "下午";

std::string_view weekdayLabel(int day);
std::string_view periodLabel(int period);

} // namespace zorvex
