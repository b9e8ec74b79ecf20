#include "view/layout/text_fitting.h"

#include "model/gbk_codec.h"

namespace zorvex::layout {

int textByteLength(std::string_view utf8)
{
    if (const auto length = gbk::byteLength(utf8))
        return static_cast<int>(*length);
    // Names are refused at entry when GBK cannot hold them, so this only guards
    // the drawing against text that came in another way.
    int length = 0;
    for (unsigned char byte : utf8)
        if (byte < 0x80)
            length += 1;
        else if (byte >= 0xC0)
            length += 2;
    return length;
}

FittedFont fitText(std::string_view utf8, const Rect& rect)
{
    FittedFont font;
    const int dx = rect.width() / 8;
    const int dy = rect.height() / 8;
    font.inner = { rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy };
    const int bytes = textByteLength(utf8);
    if (bytes == 0)
        return font;
    const double innerWidth = font.inner.width();
    const double innerHeight = font.inner.height();
    const double probeExtentX = static_cast<double>(kProbeWidth) * bytes;
    const double probeExtentY = kProbeHeight;
    font.wide = innerWidth > innerHeight;
    if (font.wide) {
        // The probe's size less one, so the line comes out a little inside the rectangle.
        font.width = static_cast<int>((kProbeWidth - 1) * innerWidth / probeExtentX);
        font.height = static_cast<int>((kProbeHeight - 1) * innerHeight / probeExtentY);
    } else {
        font.width = static_cast<int>((kProbeWidth - 1) * innerWidth / (2 * kProbeWidth));
        font.height = static_cast<int>(2 * innerHeight / bytes);
    }
    return font;
}

} // namespace zorvex::layout
