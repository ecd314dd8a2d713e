// The decorative picture: its size and depth, and the board it shows.
#include <QTest>
#include <set>

#include "colour.h"
#include "colour_mapping.h"
#include "picture.h"

using namespace porukano;

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    // Format_RGB888 stores three bytes a pixel with no alpha, so the depth of 24 follows from the
    // format.
    void pictureIsThe24BitDesignSize();
    void pictureShowsASolvedBoard();
};

void PictureTest::pictureIsThe24BitDesignSize()
{
    // A picture is made afresh here and in the other test, so neither depends on the order they
    // run in.
    const QImage picture = makeDecorativePicture();
    QCOMPARE(picture.size(), QSize(95, 134));
    QCOMPARE(picture.format(), QImage::Format_RGB888);
    QCOMPARE(picture.depth(), 24);
}

// The small board in the picture is a filling the game's own rule accepts.
void PictureTest::pictureShowsASolvedBoard()
{
    const QImage picture = makeDecorativePicture();
    int board[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Squares repeat every 21 pixels from a margin of 5, and 9 more lands inside one:
            // column 3 is read at x = 5 + 63 + 9 = 77, within the width of 95.
            const QColor seen = picture.pixelColor(5 + 21 * column + 9, 5 + 21 * row + 9);
            board[row][column] = -1;
            for (int k = 0; k < 4; ++k) {
                if (seen == toQColor(kPalette[k], {})) board[row][column] = k;
            }
            QVERIFY2(board[row][column] >= 0, "a board square shows no palette colour");
        }
    }
    // A set drops duplicates, so four entries remain only when all differ; 0, 1, 1, 3 leaves three
    // and fails.
    const auto allFour = [](std::set<int> line) { return line.size() == 4; };
    for (int i = 0; i < 4; ++i) {
        QVERIFY(allFour({board[i][0], board[i][1], board[i][2], board[i][3]}));
        QVERIFY(allFour({board[0][i], board[1][i], board[2][i], board[3][i]}));
    }
    // Both diagonals must hold four different colours too.
    QVERIFY(allFour({board[0][0], board[1][1], board[2][2], board[3][3]}));
    QVERIFY(allFour({board[0][3], board[1][2], board[2][1], board[3][0]}));
}

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
