#pragma once

#include <QLocale>
#include <QTranslator>
#include <memory>

namespace porukano {

// Qt's own texts, such as a text box's context menu, in the language of
// `locale`: Qt's translation installed on the running application for as
// long as the returned translator lives. Empty where Qt has no translation
// for that language (the C locale, or none installed); Qt's texts then stay
// English.
std::unique_ptr<QTranslator> installToolkitTranslation(const QLocale& locale = QLocale());

}  // namespace porukano
