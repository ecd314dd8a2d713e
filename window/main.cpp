// ポルカノ: opens the one window, starts the game and plays until the window
// is closed. Nothing is read or written.
#include <QApplication>
#include <fontconfig/fontconfig.h>
#include <thread>

#include "app_id.h"
#include "bell.h"
#include "fonts.h"
#include "form1.h"

int main(int argc, char* argv[])
{
    // Reading the font configuration and the font caches is the longest step
    // before the first frame and needs nothing from the toolkit, so it runs
    // while the toolkit connects to the display. The toolkit then finds it
    // done.
    std::jthread fontConfiguration([] { FcInit(); });
    QApplication application(argc, argv);
    fontConfiguration.join();
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(porukano::kAppId));
    porukano::installDesignFace();

    porukano::Bell bell;
    porukano::Form1 form([&bell] { bell.ring(); });
    form.load();
    form.show();
    return QApplication::exec();
}
