// ポルカノ: opens the one window, starts the game and plays until the window
// is closed. Nothing is read or written.
#include <QApplication>

#include "app_id.h"
#include "bell.h"
#include "fonts.h"
#include "form1.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(porukano::kAppId));
    porukano::installDesignFace();

    porukano::Bell bell;
    porukano::Form1 form([&bell] { bell.ring(); });
    form.load();
    form.show();
    return QApplication::exec();
}
