#include "app/startup.h"

#include "app/main_frame.h"
#include "framework/command_line.h"
#include "framework/document_controller.h"
#include "framework/prompter.h"

namespace zorvex {
namespace {

StartupOutcome printFile(CMainFrame& frame, const StartupRequest& request, const PrintHook& print)
{
    // Printing changes nothing, so a file open in another copy prints as it is.
    if (!frame.documentController().loadFile(request.file, DocumentController::OpenCopy::ReadOnly))
        return StartupOutcome::Failed;
    if (!print) {
        frame.prompter().inform(
            &frame, QStringLiteral("无法打印“%1”。").arg(request.file), {}, Prompter::Icon::Exclamation);
        return StartupOutcome::Failed;
    }
    // A failed print has already said why; a second box would only repeat it.
    return print(frame, request.printer) ? StartupOutcome::Finished : StartupOutcome::Failed;
}

} // namespace

StartupOutcome carryOutStartupRequest(
    CMainFrame& frame, const StartupRequest& request, const PrintHook& print)
{
    DocumentController& controller = frame.documentController();
    controller.startNewDocument();
    switch (request.action) {
    case StartupRequest::Action::NewDocument:
        controller.offerRecovery();
        break;
    case StartupRequest::Action::OpenFile:
        // A file that cannot be read was named in its message; the user goes
        // on with the new, empty school rather than losing the window.
        controller.loadFile(request.file);
        if (!controller.handedToOtherCopy())
            controller.offerRecovery();
        break;
    case StartupRequest::Action::Print:
    case StartupRequest::Action::PrintTo:
        return printFile(frame, request, print);
    }
    // The user went on in the window of a copy already running: this one
    // was started only for that.
    return controller.handedToOtherCopy() ? StartupOutcome::Finished : StartupOutcome::ShowWindow;
}

} // namespace zorvex
