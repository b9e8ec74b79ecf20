/*
 * Runs the commands that concern the program rather than the open school. A command number arrives
 * at handleCommand, which opens a modal dialog, closes the frame or passes an address to the
 * launcher; commandState tells the caller beforehand which numbers are handled here. The manual
 * and the home page both end in open(), which tells the user the address when the launcher cannot
 * open it.
 */
#include "app/app_commands.h"

#include "app/about_dialog.h"
#include "app/author_picture_dialog.h"
#include "app/command_texts.h"
#include "app/desktop_launcher.h"
#include "app/manual_location.h"
#include "framework/app_settings.h"
#include "framework/command_ids.h"
#include "framework/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>
#include <QUrl>
#include <QWidget>

namespace zorvex {

// printer_ starts out pointing at ownPrinter_, so ownPrinter_ has to stay declared before it in
// the class. setPrinter only redirects the pointer; the own printer lives on unused.
AppCommands::AppCommands(
    QWidget& frame, DesktopLauncher& launcher, const QSettings& settings, Prompter& prompter)
    : frame_(frame)
    , launcher_(launcher)
    , settings_(settings)
    , prompter_(prompter)
    , programFolder_(QCoreApplication::applicationDirPath())
    , ownPrinter_(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , printer_(ownPrinter_.get())
{
}

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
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
        showHomePage();
        return true;
    case CommandId::kTutorial:
        showManual();
        return true;
    case CommandId::kFilePrintSetup: {
        QPageSetupDialog setup(printer_, &frame_);
        setup.exec();
        return true;
    }
    case CommandId::kAppExit:
        // close() may be refused by the frame's close event, for example when saving is cancelled.
        // The command still counts as handled.
        frame_.close();
        return true;
    default:
        return false;
    }
}

// Has to list the same numbers as handleCommand: CMainFrame asks for the state first and never
// passes on a command whose state is nullopt.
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

void AppCommands::setProgramFolder(const QString& folder)
{
    programFolder_ = folder;
}

void AppCommands::showManual()
{
    // An empty result means no start page was found; the message then names the folder where it
    // was expected, as a cleaned native path.
    const QString page = findManualStartPage(programFolder_);
    if (page.isEmpty()) {
        prompter_.inform(&frame_,
            QStringLiteral("找不到使用教程。\n它应在“%1”，请重新安装朗序排课王。")
                .arg(QDir::toNativeSeparators(
                    QDir::cleanPath(programFolder_ + QStringLiteral("/" ZORVEX_MANUAL_FROM_BINDIR)))),
            {}, Prompter::Icon::Exclamation);
        return;
    }
    open(QUrl::fromLocalFile(page));
}

void AppCommands::showHomePage()
{
    // With no address in the settings, the command falls back to the manual.
    const QString address = AppSettings::homePage(settings_);
    if (address.isEmpty()) {
        showManual();
        return;
    }
    // fromUserInput also accepts an address written without a scheme, which the plain QUrl
    // constructor would treat as a relative path.
    open(QUrl::fromUserInput(address));
}

void AppCommands::open(const QUrl& url)
{
    if (launcher_.openUrl(url))
        return;
    const QString shown = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
    prompter_.inform(&frame_, QStringLiteral("没有找到可以打开它的浏览器。\n请在浏览器中打开：%1").arg(shown),
        {}, Prompter::Icon::Exclamation);
}

} // namespace zorvex
