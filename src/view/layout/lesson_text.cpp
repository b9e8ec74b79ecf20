/*
 * Splits a lesson's text at its line breaks and stacks the lines as separate fitted texts in one
 * rectangle. The lines are views into the caller's text until each is copied into its FittedText.
 */
#include "view/layout/lesson_text.h"

#include "view/layout/page_content.h"

#include <string>

namespace zorvex::layout {

void addLessonText(std::vector<FittedText>& texts, std::string_view text, const Rect& rect, Face face)
{
    if (text.empty())
        return;
    std::vector<std::string_view> lines;
    for (size_t end = text.find(kLineBreak); end != std::string_view::npos; end = text.find(kLineBreak)) {
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + kLineBreak.size());
    }
    lines.push_back(text);
    const auto count = static_cast<int>(lines.size());
    // Multiplying before dividing lets the bands meet without gaps and end exactly at the bottom:
    // a height of 10 for three lines gives 0-3, 3-6 and 6-10.
    for (int line = 0; line < count; ++line)
        texts.push_back({ std::string(lines[static_cast<size_t>(line)]),
            { rect.left, rect.top + rect.height() * line / count, rect.right,
                rect.top + rect.height() * (line + 1) / count },
            face });
}

} // namespace zorvex::layout
