// Qt's own texts in the player's language: the menu a right click opens in
// a text box of the window, with Qt's translation for a locale loaded as the
// game loads it at start.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <memory>

#include "toolkit_translation.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

// The items of a text box's own menu as Qt writes them, without the
// shortcut after the tab.
const QStringList kEnglishItems = {QStringLiteral("&Undo"), QStringLiteral("&Redo"), QStringLiteral("Cu&t"),
                                   QStringLiteral("&Copy"), QStringLiteral("&Paste"), QStringLiteral("Delete"),
                                   QStringLiteral("Select All")};

bool isJapanese(QChar c)
{
    const QChar::Script script = c.script();
    return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana;
}

bool hasJapanese(const QString& text) { return std::any_of(text.begin(), text.end(), isJapanese); }

}  // namespace

class ToolkitTranslationTest : public QObject {
    Q_OBJECT

private slots:
    void init() { shown = std::make_unique<ShownForm>(); }
    void cleanup()
    {
        shown.reset();
        translation.reset();
    }

    void japaneseMenuInJapanese();
    void englishMenuInTheCLocale();

private:
    // The texts of the menu that a right click in the problem-number box
    // opens, closed again; none when it opens no menu.
    QStringList menuItemsOfRightClick();

    std::unique_ptr<ShownForm> shown;
    std::unique_ptr<QTranslator> translation;
};

QStringList ToolkitTranslationTest::menuItemsOfRightClick()
{
    click(*shown->form, centreOf(shown->require(QStringLiteral("Text1"))), Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return {};
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) items << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    menu->close();
    return items;
}

void ToolkitTranslationTest::japaneseMenuInJapanese()
{
    translation = installToolkitTranslation(QLocale(QLocale::Japanese, QLocale::Japan));
    QVERIFY2(translation, "Qt's Japanese translation (qt6-translations-l10n) did not load");
    const QStringList items = menuItemsOfRightClick();
    QCOMPARE(items.size(), kEnglishItems.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        QVERIFY2(hasJapanese(items[i]), qPrintable(QStringLiteral("item %1 is '%2'").arg(kEnglishItems[i], items[i])));
    }
}

void ToolkitTranslationTest::englishMenuInTheCLocale()
{
    translation = installToolkitTranslation(QLocale::c());
    QVERIFY(!translation);
    QCOMPARE(menuItemsOfRightClick(), kEnglishItems);
}

QTEST_MAIN(ToolkitTranslationTest)
#include "toolkit_translation_test.moc"
