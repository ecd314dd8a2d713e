// The command button's solid face: the button's colour inside the style's
// frame, shaded while pressed.
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include "command_button.h"
#include "fonts.h"

using namespace porukano;

namespace {

// A red button the size of the set-problem button, drawn.
struct RedButton {
    QWidget window;
    CommandButton* button = new CommandButton(&window);

    explicit RedButton(bool solid)
    {
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, Qt::red);
        button->setPalette(palette);
        button->setText(QStringLiteral(u"問題セット"));
        button->setSolidFace(solid);
        button->setGeometry(0, 0, 73, 49);
        window.resize(100, 100);
    }
    int frame() const { return button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button); }
    // The face's colours just inside the frame, where the caption never
    // reaches, but for the corners that the frame's rounding reaches into.
    QSet<QRgb> faceEdge() const
    {
        const QImage drawn = button->grab().toImage();
        const QRect face = button->rect().adjusted(frame(), frame(), -frame() - 1, -frame() - 1);
        QSet<QRgb> colours;
        for (int x = face.left() + 1; x < face.right(); ++x) {
            colours << drawn.pixel(x, face.top()) << drawn.pixel(x, face.bottom());
        }
        for (int y = face.top() + 1; y < face.bottom(); ++y) {
            colours << drawn.pixel(face.left(), y) << drawn.pixel(face.right(), y);
        }
        return colours;
    }
};

}  // namespace

class CommandButtonTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installDesignFace(); }

    void solidFaceShowsTheButtonColourInsideTheFrame();
    void solidFaceShadesWhilePressed();
};

void CommandButtonTest::solidFaceShowsTheButtonColourInsideTheFrame()
{
    RedButton solid(true);
    QVERIFY(solid.button->hasSolidFace());
    QCOMPARE(solid.faceEdge(), QSet<QRgb>{qRgb(255, 0, 0)});
    // The style's frame is drawn around it, as on a button of its own.
    RedButton styled(false);
    const QImage drawn = solid.button->grab().toImage();
    const QImage style = styled.button->grab().toImage();
    for (const QPoint at : {QPoint(36, 0), QPoint(0, 24), QPoint(72, 24), QPoint(36, 48)}) {
        QCOMPARE(drawn.pixelColor(at), style.pixelColor(at));
    }
    // The style alone shades the colour into a face of its own.
    QVERIFY(!styled.faceEdge().contains(qRgb(255, 0, 0)));
}

void CommandButtonTest::solidFaceShadesWhilePressed()
{
    RedButton solid(true);
    QSignalSpy clicked(solid.button, &QPushButton::clicked);
    solid.button->setDown(true);
    const QSet<QRgb> pressed = solid.faceEdge();
    QCOMPARE(pressed.size(), 1);
    QVERIFY(*pressed.begin() != qRgb(255, 0, 0));
    QCOMPARE(QColor(*pressed.begin()).red(), 232);  // a tenth darker
    solid.button->setDown(false);
    QCOMPARE(solid.faceEdge(), QSet<QRgb>{qRgb(255, 0, 0)});
    // Drawing leaves the button's clicks as they are.
    QTest::mouseClick(solid.button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(CommandButtonTest)
#include "command_button_test.moc"
