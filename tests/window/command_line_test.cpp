// The command line: what each argument asks, and what an unknown one is told.
#include <QByteArray>
#include <QStringList>
#include <QTest>
#include <string>
#include <vector>

#include "command_line.h"

using namespace porukano;

// Runs argument lists through readCommandLine and compares the two flags and the unknown argument
// it hands back, then checks the texts made for the user. commandLines_data supplies the rows and
// commandLines turns each into a C-style argument array, so the function is called just as main
// would call it. The message and usage texts are tested apart from the parsing.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void commandLines_data();
    void commandLines();
    void unknownArgumentsAreNamed();
};

void CommandLineTest::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("marks");
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("unknown");  // "-" for none
    QTest::newRow("none") << QStringList{} << false << false << "-";
    QTest::newRow("marks") << QStringList{"--marks"} << true << false << "-";
    QTest::newRow("marks twice") << QStringList{"--marks", "--marks"} << true << false << "-";
    QTest::newRow("help") << QStringList{"--help"} << false << true << "-";
    QTest::newRow("short help") << QStringList{"-h"} << false << true << "-";
    QTest::newRow("marks and help") << QStringList{"--help", "--marks"} << true << true << "-";
    // Two arguments here are unknown, and the first of them is the one reported. The flag read
    // before it still counts.
    QTest::newRow("unknown option") << QStringList{"--marks", "--colours", "-x"} << true << false << "--colours";
    QTest::newRow("one dash") << QStringList{"-marks"} << false << false << "-marks";
    QTest::newRow("an argument") << QStringList{"3", "--help"} << false << true << "3";
    // An empty argument is unknown too, which is why the rows write "-" and not an empty string
    // for none.
    QTest::newRow("empty argument") << QStringList{""} << false << false << "";
    // The toolkit takes its own options out before the game reads the rest.
    QTest::newRow("toolkit option left in") << QStringList{"-platform", "xcb"} << false << false << "-platform";
}

void CommandLineTest::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, marks);
    QFETCH(bool, help);
    QFETCH(QString, unknown);
    // The program's own name comes first, as in main's array, and must not be reported as unknown.
    std::vector<QByteArray> texts{"porukano"};
    for (const QString& argument : arguments) texts.push_back(argument.toUtf8());
    std::vector<const char*> argv;
    // These pointers lead into the byte arrays, so texts must stay unchanged and alive until the
    // results are compared.
    for (const QByteArray& text : texts) argv.push_back(text.constData());
    const CommandLine read = readCommandLine(static_cast<int>(argv.size()), argv.data());
    QCOMPARE(read.marks, marks);
    QCOMPARE(read.help, help);
    QCOMPARE(read.unknown.has_value(), unknown != "-");
    // The length is passed along because the text is not assumed to end in a null byte.
    if (read.unknown) QCOMPARE(QString::fromUtf8(read.unknown->data(), static_cast<qsizetype>(read.unknown->size())), unknown);
}

void CommandLineTest::unknownArgumentsAreNamed()
{
    // A leading dash decides between the words "unknown option" and "unexpected argument".
    QCOMPARE(unknownArgumentMessage("--colours"),
             std::string("porukano: unknown option '--colours'\nTry 'porukano --help' for the options.\n"));
    QCOMPARE(unknownArgumentMessage("3"),
             std::string("porukano: unexpected argument '3'\nTry 'porukano --help' for the options.\n"));
    QVERIFY(usageText().find("--marks") != std::string_view::npos);
    QVERIFY(usageText().find("--help") != std::string_view::npos);
}

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
