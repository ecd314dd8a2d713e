// Prints every text the window can have a screen reader say, one a line
// after a tab-separated note of where it comes from: each control's name and
// description and a label's reviewed text, as the accessibility tree gives
// them; every pair of colours a box can name; and every utterance the fault
// counts and the game's messages make, as the window puts them out. A check
// of how voices read the game runs over this list.
#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cstdint>
#include <cstdio>
#include <string>

#include "announcer.h"
#include "box.h"
#include "clock.h"
#include "form1.h"
#include "game_texts.h"
#include "spoken_forms.h"
#include "window_test_support.h"

using namespace porukano;

namespace {

void print(const QString& where, const QString& text)
{
    if (text.isEmpty()) return;
    QString line = text;
    line.replace(u'\n', u' ');
    std::printf("%s\t%s\n", qPrintable(where), line.toUtf8().constData());
}

void printControls(QWidget& form)
{
    QList<QWidget*> widgets = form.findChildren<QWidget*>();
    widgets.prepend(&form);
    for (QWidget* widget : widgets) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible == nullptr) continue;
        const QString name = widget->objectName();
        print(name + QStringLiteral(" name"), accessible->text(QAccessible::Name));
        print(name + QStringLiteral(" description"), accessible->text(QAccessible::Description));
        if (QAccessibleTextInterface* text = accessible->textInterface(); text != nullptr) {
            print(name + QStringLiteral(" text"), text->text(0, text->characterCount()));
        }
    }
}

void printColourPairs()
{
    for (const ColourWords& outer : kColourWords) {
        Box box;
        box.setBackColour(outer.colour);
        print(QStringLiteral("a box"), box.spokenColours());
        auto* inner = new Box(&box);
        for (const ColourWords& inside : kColourWords) {
            inner->setBackColour(inside.colour);
            print(QStringLiteral("a box with one inside"), box.spokenColours());
        }
    }
}

std::u16string fromAscii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// What the window puts out for each fault count and message the game shows,
// the solved message with a clock that had not started and with a few times.
void printUtterances(Form1& form)
{
    QSignalSpy spoken(form.findChild<Announcer*>(), &Announcer::spoken);
    GameView& view = form;
    const auto heard = [&spoken](const QString& where) {
        QTest::qWait(1);
        for (const QList<QVariant>& arguments : spoken) print(where, arguments.at(0).toString());
        spoken.clear();
    };
    for (int count = 10; count >= 0; --count) {
        view.showFaultsText(fromAscii(std::to_string(count)));
        heard(QStringLiteral("the fault count"));
    }
    view.showMessage(kRulesMessage);
    heard(QStringLiteral("the rules"));
    view.showMessage(kTooManyFaultsMessage);
    heard(QStringLiteral("the ten faults"));
    for (const int seconds : {-1, 0, 1, 2, 5, 59, 60, 61, 65, 120, 125, 300, 599, 600, 610, 3599, 3600, 3661, 7322,
                              32767}) {
        std::u16string message(kSolvedPrefix);
        message += formatClock(static_cast<std::int16_t>(seconds));
        message += kSolvedSuffix;
        view.showMessage(message);
        heard(QStringLiteral("solved in %1 s").arg(seconds));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    test::ShownForm shown;
    printControls(*shown.form);
    printColourPairs();
    printUtterances(*shown.form);
    return 0;
}
