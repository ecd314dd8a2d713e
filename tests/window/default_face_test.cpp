// The window's one default face under a desktop whose buttons are lighter
// than its windows, as KDE's Breeze colours them: the window, its labels
// and its boxes share the window's face, while a button the layout leaves
// at default keeps the desktop's button colour.
#include <QApplication>
#include <QTest>
#include <memory>

#include "control_builder.h"
#include "control_table.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

const QColor kWindowFace(239, 240, 241);
const QColor kButtonFace(252, 252, 252);
const QColor kField(255, 255, 255);

QPalette lighterButtonsPalette()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, kWindowFace);
    palette.setColor(QPalette::Button, kButtonFace);
    palette.setColor(QPalette::Base, kField);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(role, QColor(35, 38, 41));
    }
    return palette;
}

// What a control whose back colour is the default shows.
QColor defaultBackOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button: return kButtonFace;
    case ControlKind::TextBox: return kField;
    default: return kWindowFace;
    }
}

}  // namespace

class DefaultFaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        desktop = QApplication::palette();
        QApplication::setPalette(lighterButtonsPalette());
        QVERIFY(QApplication::palette().color(QPalette::Button) != QApplication::palette().color(QPalette::Window));
        shown = std::make_unique<ShownForm>();
    }
    void cleanupTestCase()
    {
        shown.reset();
        QApplication::setPalette(desktop);
    }

    void defaultBackColours_data();
    void defaultBackColours();
    void windowLabelsAndBoxesAreDrawnInOneFace();
    void designColoursStayAsTheyAre();

private:
    QPalette desktop;
    std::unique_ptr<ShownForm> shown;
};

void DefaultFaceTest::defaultBackColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("expected");
    for (const ControlRow& row : kControls) {
        if (row.kind == ControlKind::Timer || row.back != kDefaultFace) continue;
        const QString name = controlName(row.name, row.index);
        QTest::newRow(qPrintable(name)) << name << defaultBackOf(row.kind);
    }
}

void DefaultFaceTest::defaultBackColours()
{
    QFETCH(QString, name);
    QFETCH(QColor, expected);
    QCOMPARE(backOf(shown->require(name)), expected);
}

void DefaultFaceTest::windowLabelsAndBoxesAreDrawnInOneFace()
{
    QCOMPARE(backOf(*shown->form), kWindowFace);
    const QImage drawn = shown->form->grab().toImage();
    const auto at = [this, &drawn](const char* name, QPoint inside) {
        return drawn.pixelColor(inWindow(shown->require(QLatin1String(name)), inside));
    };
    QCOMPARE(drawn.pixelColor(4, 4), kWindowFace);  // the window, left of the board
    QCOMPARE(at("Label2", QPoint(1, 1)), kWindowFace);   // left of its centred text
    QCOMPARE(at("Picture1(1)", QPoint(4, 4)), kWindowFace);     // the rim of a cell
    QCOMPARE(at("Picture3(1)", QPoint(20, 20)), kWindowFace);   // its square, off the diagonals
    QCOMPARE(at("Picture3(0)", QPoint(20, 20)), QColor(192, 255, 192));
}

void DefaultFaceTest::designColoursStayAsTheyAre()
{
    QCOMPARE(backOf(shown->require("Command1")), QColor(255, 0, 0));
    QCOMPARE(backOf(shown->require("Picture2(4)")), QColor(192, 192, 192));
    QCOMPARE(backOf(shown->require("Label6")), QColor(192, 255, 192));
}

QTEST_MAIN(DefaultFaceTest)
#include "default_face_test.moc"
