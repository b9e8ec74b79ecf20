#include "view/layout/lesson_text.h"

#include "view/layout/page_content.h"

#include <algorithm>
#include <string>

namespace zorvex::layout {

void addLessonText(std::vector<FittedText>& texts, std::string_view text, const Rect& rect, Face face)
{
    if (text.empty())
        return;
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), kLineBreak)) + 1;
    for (int line = 0; line < lines; ++line) {
        const size_t end = std::min(text.find(kLineBreak), text.size());
        texts.push_back({ std::string(text.substr(0, end)),
            { rect.left, rect.top + rect.height() * line / lines, rect.right,
                rect.top + rect.height() * (line + 1) / lines },
            face });
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

} // namespace zorvex::layout
