/*
 * Builds a school in memory and puts a timetable view on its document, so that tests can send
 * commands and read their states without a file. Classes are added first because the lessons refer
 * to the first of them by name, and the view is made last, on the filled document.
 */
#pragma once

#include "view/layout/small_school.h"

#include "framework/command_ids.h"
#include "framework/recording_prompter.h"
#include "support/modal_windows.h"
#include "support/qt_controls.h"
#include "view/render/font_setup.h"
#include "view/timetable_view.h"

#include <memory>
#include <string>

namespace zorvex::testing {

// A view on a hand-built school of the given numbers of classes and teachers,
// initialised at a pinned full-screen size.
struct ViewFixture {
    // Declared before the view, so the document and prompter outlive it.
    SmallSchool school;
    RecordingPrompter prompter;
    std::unique_ptr<CzorvexView> view;

    explicit ViewFixture(int classes, int teachers = 1, QSize fullScreen = { 1200, 900 })
    {
        for (int c = 1; c <= classes; ++c)
            school.addClass("初一(" + std::to_string(c) + ")班");
        for (int t = 1; t <= teachers; ++t) {
            auto& teacher = school.addTeacher("老师" + std::to_string(t));
            // Every teacher takes the first class on day 1, in period t % 6 + 1: teacher 1 in
            // period 2, teacher 6 in period 1, teacher 7 in period 2 again. Without classes there
            // is no classList[0], so no lessons.
            if (classes > 0)
                SmallSchool::teach(
                    teacher, school.doc.school().classList[0]->name, "语文", { { t % 6 + 1, 1 } });
        }
        view = std::make_unique<CzorvexView>(school.doc, prompter);
        view->setFullScreenClientSize(fullScreen);
        view->resize(640, 480);
        view->initialUpdate();
    }
    bool enabled(int id) const { return view->commandState(id)->enabled; }
    bool checked(int id) const { return view->commandState(id)->checked; }
};

} // namespace zorvex::testing
