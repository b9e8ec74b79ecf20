#include "app/app_commands.h"

#include "app/about_dialog.h"
#include "app/author_picture_dialog.h"
#include "app/command_texts.h"
#include "app/desktop_launcher.h"
#include "framework/command_ids.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QWidget>

namespace zorvex {

AppCommands::AppCommands(QWidget& frame, DesktopLauncher& launcher)
    : frame_(frame)
    , launcher_(launcher)
    , ownPrinter_(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , printer_(ownPrinter_.get())
{
}

AppCommands::~AppCommands() = default;

bool AppCommands::handleCommand(int id)
{
    switch (id) {
    case CommandId::kAppAbout: {
        CAboutDlg about(&frame_);
        about.exec();
        return true;
    }
    case CommandId::kAuthorProfile: {
        NotTitleDlg picture(&frame_);
        picture.exec();
        return true;
    }
    case CommandId::kHomePage:
        launcher_.openUrl(QUrl(QString::fromUtf8(kHomePageUrl)));
        return true;
    case CommandId::kTutorial:
        showTutorial();
        return true;
    case CommandId::kFilePrintSetup: {
        QPageSetupDialog setup(printer_, &frame_);
        setup.exec();
        return true;
    }
    case CommandId::kAppExit:
        frame_.close();
        return true;
    default:
        return false;
    }
}

std::optional<CommandState> AppCommands::commandState(int id) const
{
    switch (id) {
    case CommandId::kAppAbout:
    case CommandId::kAuthorProfile:
    case CommandId::kHomePage:
    case CommandId::kTutorial:
    case CommandId::kFilePrintSetup:
    case CommandId::kAppExit:
        return CommandState {};
    default:
        return std::nullopt;
    }
}

void AppCommands::showTutorial()
{
    // Nothing is shown when the help program is missing.
    const QString program = findHelpProgram(QCoreApplication::applicationDirPath());
    if (!program.isEmpty())
        launcher_.startProgram(program);
}

} // namespace zorvex
