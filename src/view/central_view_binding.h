#pragma once

#include "framework/central_view.h"
#include "view/timetable_view.h"

namespace zorvex {

// What the main window needs to put the timetable view in its middle.
inline CentralView centralViewFor(CzorvexView& view)
{
    return CentralView { &view, &view, [&view] { view.initialUpdate(); },
        [&view] { view.viewport()->update(); }, [&view] { return view.pageCaption(); } };
}

} // namespace zorvex
