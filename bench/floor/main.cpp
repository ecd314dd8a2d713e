// The least Qt Widgets program that shows what the game shows at its core:
// one window of the game's size with one Japanese label in the game's face.
// Whatever this costs to start, to hold in memory and to idle is what any
// Qt window pays; the game is measured against it.
//
// With --tick the label shows a clock text that changes once a second: the
// least a Qt window pays to redraw a changing text. That window stands
// beside the game's place, so that both can be measured at the same time.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    // 7800 x 9915 twips at 15 twips a pixel, placed where the game places its window.
    window.setGeometry(154, 131, 520, 661);

    auto* label = new QLabel(QStringLiteral("ポルカノ"), &window);
    label->setFont(QFont(QStringLiteral("IPAPGothic"), 14));
    label->setGeometry(280, 8, 217, 25);

    QTimer clock;
    int seconds = 0;
    if (QApplication::arguments().contains(QStringLiteral("--tick"))) {
        window.move(700, 131);  // beside the game, so that both can tick at once
        QObject::connect(&clock, &QTimer::timeout, label,
                         [label, &seconds] { label->setText(QStringLiteral(" 0: 0: %1").arg(++seconds)); });
        clock.start(1000);
    }

    window.show();
    return application.exec();
}
