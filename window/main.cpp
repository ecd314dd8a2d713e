// ポルカノ: opens the one window, starts the game and plays until the window
// is closed. It keeps nothing between runs: it reads the font configuration
// and the toolkit's translation, as any Qt program does, but no settings,
// saves or scores, and it writes no file of its own.
#include <QApplication>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <thread>

#include "app_id.h"
#include "bell.h"
#include "command_line.h"
#include "fonts.h"
#include "form1.h"
#include "text_scaling.h"
#include "toolkit_translation.h"

namespace {

int printUsage()
{
    const std::string_view usage = porukano::usageText();
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // A command line of the game's own options is settled before the
    // toolkit starts, so that --help answers even without a display.
    porukano::CommandLine commandLine = porukano::readCommandLine(argc, argv);
    if (commandLine.help && !commandLine.unknown) return printUsage();

    // Reading the font configuration and the font caches is the longest step
    // before the first frame and needs nothing from the toolkit, so it runs
    // while the toolkit connects to the display. The toolkit then finds it
    // done.
    std::jthread fontConfiguration([] { FcInit(); });
    // On Wayland the desktop's larger text is asked for before the toolkit
    // starts, which is when it settles its scale; meanwhile the fonts load.
    porukano::followDesktopTextScaling(argc, argv);
    QApplication application(argc, argv);
    fontConfiguration.join();
    // The toolkit has taken its own options, such as -platform, out of argv:
    // what is left of an argument the game did not know is no option at all.
    if (commandLine.unknown) {
        commandLine = porukano::readCommandLine(argc, argv);
        if (commandLine.unknown) {
            std::fputs(porukano::unknownArgumentMessage(*commandLine.unknown).c_str(), stderr);
            return porukano::kUsageError;
        }
        if (commandLine.help) return printUsage();
    }
    // Lets the desktop match the window to its menu entry and icon: by the
    // entry's name on Wayland, by the window's class (the application's
    // name, whatever the program file is called) on X11.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(porukano::kAppId));
    QCoreApplication::setApplicationName(QString::fromLatin1(porukano::kWindowClass));
    porukano::installDesignFace();
    // The text boxes' own menu in the player's language.
    const auto toolkitTexts = porukano::installToolkitTranslation();

    porukano::Bell bell;
    porukano::Form1 form([&bell] { bell.ring(); });
    bell.ringFor(&form);
    if (commandLine.marks) form.showColourMarks();
    form.load();
    form.show();
    return QApplication::exec();
}
