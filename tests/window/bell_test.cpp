// The bell where the desktop's sound theme cannot play.
#include <QTest>
#include <dlfcn.h>

#include "bell.h"

using namespace porukano;

namespace {

// Whether the sound library is mapped into this process, without loading it.
bool soundLibraryLoaded()
{
    void* library = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (library != nullptr) dlclose(library);
    return library != nullptr;
}

}  // namespace

class BellTest : public QObject {
    Q_OBJECT

private slots:
    void bellFallsBackWithoutSoundTheme();
};

void BellTest::bellFallsBackWithoutSoundTheme()
{
    // No such sound driver: the theme cannot play, so the toolkit's bell rings.
    qputenv("CANBERRA_DRIVER", "no-such-driver");
    int fallbacks = 0;
    {
        QVERIFY(!soundLibraryLoaded());
        Bell bell([&fallbacks] { ++fallbacks; });
        QCOMPARE(fallbacks, 0);  // making the bell plays nothing and loads nothing
        QVERIFY(!soundLibraryLoaded());
        bell.ring();
        QVERIFY(soundLibraryLoaded());
        QCOMPARE(fallbacks, 1);
        bell.ring();
        QCOMPARE(fallbacks, 2);
    }
    qunsetenv("CANBERRA_DRIVER");
}

QTEST_MAIN(BellTest)
#include "bell_test.moc"
