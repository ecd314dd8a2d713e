// The built game's answer to its command line: the exit status, and what
// the standard output and error hold, for the runs that end by themselves.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "command_line.h"

using namespace porukano;

namespace {

// Where the game runs: with no display at all, or on the toolkit's
// offscreen screen.
enum class Screen { None, Offscreen };

QByteArray bytesOf(std::string_view text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

const QByteArray kUsage = bytesOf(usageText());
QByteArray refusal(std::string_view argument) { return bytesOf(unknownArgumentMessage(argument)); }

}  // namespace

Q_DECLARE_METATYPE(Screen)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};

void CommandLineTest::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("output");  // the whole standard output
    QTest::addColumn<QByteArray>("error");   // in the standard error; empty: it stays empty

    const Screen none = Screen::None;
    const Screen offscreen = Screen::Offscreen;
    QTest::newRow("help without a display") << QStringList{"--help"} << none << 0 << kUsage << QByteArray();
    QTest::newRow("short help") << QStringList{"-h"} << none << 0 << kUsage << QByteArray();
    QTest::newRow("help after marks") << QStringList{"--marks", "--help"} << none << 0 << kUsage << QByteArray();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << offscreen << kUsageError << QByteArray()
                                    << refusal("--bogus");
    QTest::newRow("help and an unknown option") << QStringList{"--help", "--bogus"} << offscreen << kUsageError
                                                << QByteArray() << refusal("--bogus");
    QTest::newRow("an argument") << QStringList{"--marks", "problem3"} << offscreen << kUsageError << QByteArray()
                                 << refusal("problem3");
    QTest::newRow("one dash") << QStringList{"-marks"} << offscreen << kUsageError << QByteArray()
                              << refusal("-marks");
    // The toolkit's own options are the toolkit's, taken before the game reads the rest.
    QTest::newRow("unknown option after the toolkit's")
        << QStringList{"-platform", "offscreen", "--bogus"} << none << kUsageError << QByteArray()
        << refusal("--bogus");
    QTest::newRow("help after the toolkit's") << QStringList{"-platform", "offscreen", "--help"} << none << 0
                                              << kUsage << QByteArray();
}

void CommandLineTest::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(Screen, screen);
    QFETCH(int, status);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, error);

    // A runtime folder of the run's own, as the toolkit wants one.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(variable));
    }
    if (screen == Screen::Offscreen) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(QStringLiteral(PORUKANO_EXECUTABLE), arguments);
    // A run that opens the window would never end by itself.
    if (!game.waitForFinished(30000)) {
        game.kill();
        game.waitForFinished();
        QFAIL("the game was still running");
    }
    const QByteArray seenError = game.readAllStandardError();
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), status);
    QCOMPARE(game.readAllStandardOutput(), output);
    if (error.isEmpty()) {
        QCOMPARE(seenError, QByteArray());
    } else {
        QVERIFY2(seenError.count(error) == 1, seenError.constData());
    }
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "game_command_line_test.moc"
