#include "toolkit_translation.h"

#include <QGuiApplication>
#include <QLibraryInfo>

namespace porukano {

std::unique_ptr<QTranslator> installToolkitTranslation(const QLocale& locale)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    // A right-to-left language's translation would mirror the whole window;
    // the window keeps its one layout in every language.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    if (!QCoreApplication::installTranslator(translator.get())) return nullptr;
    return translator;
}

}  // namespace porukano
