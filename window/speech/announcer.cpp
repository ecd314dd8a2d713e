#include "announcer.h"

#include <QAccessible>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "spoken_notice.h"

namespace porukano {

namespace {

// Between the texts of one utterance: a pause, and no punctuation that a
// speech server might read out as a word.
constexpr QChar kBetweenTexts = u' ';

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

// Before Qt 6.8 the toolkit has no announcement event; what a screen reader
// (Orca 43) does speak away from the focus is a notification that appears.
void tellScreenReader(QWidget& window, SpokenNotice*& notice, const QString& utterance)
{
    if (notice == nullptr) notice = new SpokenNotice(window);
    notice->present(utterance);
}

#else

void tellScreenReader(QWidget& window, SpokenNotice*& /*notice*/, const QString& utterance)
{
    QAccessibleAnnouncementEvent announcement(&window, utterance);
    QAccessible::updateAccessibility(&announcement);
}

#endif

}  // namespace

Announcer::Announcer(QWidget& window) : QObject(&window), window_(window) {}

void Announcer::say(const QObject* source, const QString& text)
{
    if (pending_.empty()) QTimer::singleShot(0, this, &Announcer::speak);
    for (auto& [said, saying] : pending_) {
        if (said == source) {
            saying = text;
            return;
        }
    }
    pending_.emplace_back(source, text);
}

void Announcer::sayFocusedChange(const QObject* source, const QString& text)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    say(source, text);
#else
    (void)source;
    (void)text;
#endif
}

void Announcer::speak()
{
    QStringList parts;
    for (const auto& [source, text] : pending_) parts.append(text);
    pending_.clear();
    const QString utterance = parts.join(kBetweenTexts);
    tellScreenReader(window_, notice_, utterance);
    emit spoken(utterance);
}

}  // namespace porukano
