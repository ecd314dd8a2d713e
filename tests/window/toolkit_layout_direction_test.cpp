// The window keeps its one layout under a right-to-left language: Qt's
// Arabic translation, loaded as the game loads the player's at start, asks
// the toolkit to lay every widget out right to left. A program of its own,
// since the first translation installed settles the direction for good.
#include <QApplication>
#include <QTest>
#include <memory>

#include "toolkit_translation.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

class ToolkitLayoutDirectionTest : public QObject {
    Q_OBJECT

private slots:
    void rightToLeftLanguageKeepsTheLayout();
};

void ToolkitLayoutDirectionTest::rightToLeftLanguageKeepsTheLayout()
{
    const auto translation = installToolkitTranslation(QLocale(QLocale::Arabic, QLocale::Egypt));
    QVERIFY2(translation, "Qt's Arabic translation (qt6-translations-l10n) did not load");
    QCOMPARE(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"), QStringLiteral("RTL"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    const ShownForm shown;
    QCOMPARE(shown.form->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(shown.require(QStringLiteral("Text1")).layoutDirection(), Qt::LeftToRight);
    QCOMPARE(shown.require(QStringLiteral("Label2")).layoutDirection(), Qt::LeftToRight);
}

QTEST_MAIN(ToolkitLayoutDirectionTest)
#include "toolkit_layout_direction_test.moc"
