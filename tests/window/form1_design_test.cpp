// The window as it stands when it opens: every control of the layout with
// its place, colours, font, text, border, stacking, focus and name.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "box.h"
#include "colour.h"
#include "colour_mapping.h"
#include "fonts.h"
#include "window_test_support.h"

using namespace porukano;
using namespace porukano::test;

namespace {

// Compares the opened window, control by control, with a table of what the design asks for. Most
// tests take a row from that table, find the widget by its object name and check one side of it:
// place, colours, font, text or accessible name. The rest look at what no single row can show,
// such as stacking, the tab order, borders, the picture and the timer. A new form is built for
// every test and every row, so a test may change it freely. The order of the table's rows does not
// matter to the tests, since the making order and the focus order are written out separately.
enum class Kind { Picture, TextBox, Button, Box, Label };

// Colour words hold blue, green and red from the high byte down, so 0x000000FF is red and
// 0x000080FF is orange. The high bit lies outside those three and can mark a default.
constexpr quint32 kDefault = 0x80000000;  // any word with the high bit: the toolkit's colour
constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;

// One control as the design lays it out, in twips from the inside of its parent.
struct Expected {
    // The object name, which for a control in an array includes its index, as in "Picture1(5)".
    QString name;
    Kind kind;
    // Also decides where left and top are measured from: for a control in a box, from within the
    // box's border.
    QString inside;  // the box holding it, or empty for the window
    int left, top, width, height;
    quint32 back = kDefault;
    quint32 fore = kDefault;
    // In pixels, unlike the measures above, which are in twips.
    int fontPixels = 0;  // 0: the toolkit's font
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = kLeft;
    QString text;
    // Stays empty for the labels, which are named by their text.
    QString accessibleName;
};

QString cellName(const char* array, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i); }

// Counts rows and columns from 1 for the listener. Square 6 is in row 6 / 4 + 1 = 2 and column 6 %
// 4 + 1 = 3.
QString place(int i) { return QStringLiteral(u"%1ぎょう %2れつ").arg(i / 4 + 1).arg(i % 4 + 1); }

// Row equals column on one diagonal (0, 5, 10, 15); row and column add up to 3 on the other (3, 6,
// 9, 12). With four rows no square lies on both.
bool onEitherDiagonal(int i) { return i / 4 == i % 4 || i / 4 + i % 4 == 3; }

// The design's table, written out again here so that the window's own
// table is checked against it rather than against itself.
std::vector<Expected> designControls()
{
    using K = Kind;
    // Names are spelled out in full here because each one must match an object name exactly: a row
    // with a wrong name finds no widget and fails.
    std::vector<Expected> rows{
        {"Picture4", K::Picture, {}, 5760, 4080, 1455, 1935, kDefault, kDefault, 0, false, false, kLeft, {}, "かざりのえ"},
        {"Text3", K::TextBox, {}, 5400, 3240, 1935, 495, kDefault, kDefault, 24, true, false, kCentre, {}, "じかん"},
        {"Text2", K::TextBox, {}, 5400, 1440, 375, 375, kDefault, kDefault, 15, false, false, kCentre, {},
         "おてつきかいすう"},
        {"Text1", K::TextBox, {}, 4560, 720, 735, 420, kDefault, kDefault, 19, false, false, kCentre, "1",
         "もんだいばんごう"},
        {"Command4", K::Button, {}, 5760, 945, 255, 255, kDefault, kDefault, 0, false, false, kCentre, "▼",
         "もんだいばんごうを ひとつ へらす"},
        {"Command3", K::Button, {}, 5760, 645, 255, 255, kDefault, kDefault, 0, false, false, kCentre, "▲",
         "もんだいばんごうを ひとつ ふやす"},
        {"Command2", K::Button, {}, 6240, 1440, 1095, 615, kDefault, kDefault, 0, false, false, kCentre,
         "解答を見る", "かいとうをみる"},
        {"Picture2(4)", K::Box, {}, 3360, 4560, 495, 495, 0x00C0C0C0, kDefault, 0, false, false, kLeft, {},
         "せんたくしょく"},
        {"Picture2(3)", K::Box, {}, 2280, 4560, 495, 495, 0x0000C000, kDefault, 0, false, false, kLeft, {}, "みどり"},
        {"Picture2(2)", K::Box, {}, 1680, 4560, 495, 495, 0x0000FFFF, kDefault, 0, false, false, kLeft, {}, "きいろ"},
        {"Picture2(1)", K::Box, {}, 1080, 4560, 495, 495, 0x00FF0000, kDefault, 0, false, false, kLeft, {}, "あお"},
        {"Picture2(0)", K::Box, {}, 480, 4560, 495, 495, 0x000000FF, kDefault, 0, false, false, kLeft, {}, "あか"},
        {"Command1", K::Button, {}, 6240, 600, 1095, 735, 0x000000FF, kDefault, 0, false, false, kCentre,
         "問題セット", "もんだいセット"},
    };
    // Squares run left to right, then down. Square 6 lies at 480 + 840 * 2 = 2160 and 360 + 840 *
    // 1 = 1200. At 855 wide and 840 apart, neighbours overlap by 15 twips, so their borders share
    // a line.
    for (int i = 0; i < 16; ++i) {
        rows.push_back({cellName("Picture1", i), K::Box, {}, 480 + 840 * (i % 4), 360 + 840 * (i / 4), 855, 855,
                        kDefault, kDefault, 0, false, false, kLeft, {}, QStringLiteral(u"マス ") + place(i)});
    }
    // Each of these lies inside the cell with the same index, 120 twips in from its left and top.
    // The light green on the diagonals is what the window shows before a problem is set.
    for (int i = 0; i < 16; ++i) {
        rows.push_back({cellName("Picture3", i), K::Box, cellName("Picture1", i), 120, 120, 615, 615,
                        onEitherDiagonal(i) ? 0x00C0FFC0 : kDefault, kDefault, 0, false, false, kLeft, {},
                        QStringLiteral(u"かいとう ") + place(i)});
    }
    // An empty text means two things here. Label3 really starts empty, while Label10, Label11 and
    // Label13 do have a text, which textsAndAlignment checks only for being there.
    const std::vector<Expected> labels{
        {"Label13", K::Label, {}, 240, 9000, 7215, 735, kDefault, 0x00008080, 15, false, false, kLeft, {}, {}},
        {"Label12", K::Label, {}, 360, 8040, 3255, 375, kDefault, 0x000080FF, 15, false, false, kLeft,
         "ご意見ご感想はこちらまで", {}},
        {"Label11", K::Label, {}, 360, 8520, 7095, 375, kDefault, 0x00008000, 15, false, false, kLeft, {}, {}},
        {"Label10", K::Label, {}, 360, 5400, 5295, 855, kDefault, 0x0000C000, 15, false, false, kLeft, {}, {}},
        {"Label9", K::Label, {}, 4200, 120, 3255, 375, 0x0000C0C0, 0x000000FF, 19, false, true, kCentre,
         "ポルカノ", {}},
        {"Label8", K::Label, {}, 360, 6360, 7095, 375, 0x0000C0C0, 0x0000C000, 24, false, false, kCentre,
         "hoshizu8ギャラリー　パズルコーナー", {}},
        {"Label7", K::Label, {}, 4560, 3350, 855, 495, kDefault, kDefault, 21, false, false, kCentre, "時間", {}},
        {"Label6", K::Label, {}, 360, 6840, 7095, 1095, 0x00C0FFC0, 0x00FF8080, 19, true, false, kLeft,
         "　ポルカノ　（全１０問）　　　　　　　　　　　　ルール　　４Ｘ４の１６個のコマの縦・横・対角線の"
         "４コマに４色の色が重複しないように１色ずつ入ります。",
         {}},
        {"Label5", K::Label, {}, 3120, 4200, 975, 255, kDefault, kDefault, 15, false, false, kLeft, "　選択色", {}},
        {"Label2", K::Label, {}, 480, 4200, 2295, 255, kDefault, kDefault, 15, false, false, kCentre,
         "使用する色（４色）", {}},
        {"Label4", K::Label, {}, 3960, 1500, 2295, 495, kDefault, kDefault, 15, false, false, kLeft,
         "お手つき回数　　　　回", {}},
        {"Label3", K::Label, {}, 4560, 2400, 2775, 735, 0x00FFC0C0, 0x000000C0, 15, true, false, kCentre, {}, {}},
        {"Label1", K::Label, {}, 4200, 765, 1695, 495, kDefault, kDefault, 21, false, false, kLeft,
         "第　　　　問", {}},
    };
    rows.insert(rows.end(), labels.begin(), labels.end());
    return rows;
}

// The palette roles a kind of control paints its back and its text with, and
// the toolkit's colour it shows where the design says "default".
struct Roles {
    // The fore role needs no default of its own, because a default text colour is looked up under
    // the same role.
    QPalette::ColorRole back, fore, defaultBack;
};

Roles rolesOf(Kind kind)
{
    switch (kind) {
    case Kind::TextBox: return {QPalette::Base, QPalette::Text, QPalette::Base};
    case Kind::Button: return {QPalette::Button, QPalette::ButtonText, QPalette::Button};
    case Kind::Label: return {QPalette::Window, QPalette::WindowText, QPalette::Window};
    // Both kinds leave the switch for the return below it. They are listed so that the switch
    // names every kind and a compiler can warn when a new one is left out.
    case Kind::Picture:
    case Kind::Box: break;
    }
    return {QPalette::Window, QPalette::WindowText, QPalette::Window};
}

// Built before main runs, which is possible because it uses only strings and no widgets. It has 16
// + 1 + 5 + 16 + 7 = 45 entries. Labels are left out, as they take no focus.
const QStringList kFocusOrder = [] {
    QStringList order;
    for (int i = 0; i < 16; ++i) order << cellName("Picture1", i);
    order << "Command1";
    for (int k = 0; k < 5; ++k) order << cellName("Picture2", k);
    for (int i = 0; i < 16; ++i) order << cellName("Picture3", i);
    order << "Command2" << "Command3" << "Command4" << "Text1" << "Text2" << "Text3" << "Picture4";
    return order;
}();

}  // namespace

// Needed for a whole row to travel through QTest's table as one column. The macro specialises a Qt
// template and so has to stand outside any namespace.
Q_DECLARE_METATYPE(Expected)

class Form1DesignTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each row as well as before each test without rows, so a text
    // changed or a load() done in one cannot leak into the next.
    void init() { shown = std::make_unique<ShownForm>(false); }
    void cleanup() { shown.reset(); }

    void windowCaptionPlaceAndColours();
    void windowHoldsEveryControlWhole();
    void controlsAreMadeInDesignOrderWithLabelsBeneath();

    // The tests by row share one table, and each picks from it the fields it checks.
    void geometry_data() { controlRows(); }
    void geometry();
    void colours_data() { controlRows(); }
    void colours();
    void fonts_data() { controlRows(); }
    void fonts();
    void textsAndAlignment_data() { controlRows(); }
    void textsAndAlignment();
    void accessibleNames_data() { controlRows(); }
    void accessibleNames();

    void windowForeColourReachesNoControl();
    void labelsAreOpaqueWrappedAndStayInTheirRectangle();
    void boxesAndTextBoxesHaveSunkenBorders();
    void overlappingLabelsLieBeneath();
    void tabWalksTheDesignFocusOrder();
    void firstCellHasTheFocus();
    void noButtonIsADefaultButton();
    void boardBeforeTheFirstEvent();
    void accessibleDescriptionsNameTheColours();
    void pictureBoxShowsThePictureFromItsCorner();
    void timerRunsItsDesignPeriodUntilLoad();

private:
    void controlRows();
    QWidget* widget(const QString& name) const { return shown->control(name); }

    // Reset in cleanup() and not left to the destructor, so the window is gone while the
    // application still exists.
    std::unique_ptr<ShownForm> shown;
};

void Form1DesignTest::controlRows()
{
    QTest::addColumn<Expected>("expected");
    // The control's name becomes the row's tag, so a failure says which control it was.
    for (const Expected& row : designControls()) QTest::newRow(qPrintable(row.name)) << row;
}

void Form1DesignTest::windowCaptionPlaceAndColours()
{
    Form1& form = *shown->form;
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral(u"hoshizu8ギャラリー　ポルカノ　"));
    QCOMPARE(form.pos(), QPoint(px(2310), px(1965)));
    QCOMPARE(form.size(), QSize(px(7800), px(9915)));
    // The background is compared with the palette Qt would give this widget, not with fixed
    // numbers, so the test holds under any desktop theme. The text colour below is the design's
    // own.
    QCOMPARE(form.palette().color(QPalette::Window), QApplication::palette(&form).color(QPalette::Window));
    QCOMPARE(form.palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
}

void Form1DesignTest::windowHoldsEveryControlWhole()
{
    const QRect inside = shown->form->rect();
    // QRect's bottom() is the last row inside, one less than top plus height, hence the + 1.
    QVERIFY(inside.bottom() + 1 >= px(9000 + 735));  // Label13, the lowest control
    for (const Expected& row : designControls()) {
        QWidget* control = widget(row.name);
        QVERIFY2(control != nullptr, qPrintable(row.name));
        // Rebuilds the control's rectangle in window coordinates from its centre. geometry() would
        // not do, because for a square inside a cell it is measured from that cell.
        const QRect inWindow(centreOf(*control) - control->rect().center(), control->size());
        QVERIFY2(inside.contains(inWindow), qPrintable(row.name));
    }
}

void Form1DesignTest::controlsAreMadeInDesignOrderWithLabelsBeneath()
{
    // Qt keeps child widgets in stacking order, the lowest first, so this one list shows both the
    // making order and what lies beneath.
    QStringList seen;
    // The controls: widgets and the timer, not the window's helpers.
    for (QObject* child : shown->form->children()) {
        if (child->isWidgetType() || qobject_cast<QTimer*>(child) != nullptr) seen << child->objectName();
    }
    // Each label was lowered as it was made, so the last made lies lowest.
    QStringList expected{"Label1", "Label3", "Label4", "Label2", "Label5", "Label6", "Label7",
                         "Label8", "Label9", "Label10", "Label11", "Label12", "Label13"};
    // Timer1 stands between the controls made before and after it, although it has no place on the
    // screen. Those made later lie higher, which puts the cells on top.
    expected << "Picture4" << "Timer1" << "Text3" << "Text2" << "Text1" << "Command4" << "Command3" << "Command2"
             << "Picture2(4)" << "Picture2(3)" << "Picture2(2)" << "Picture2(1)" << "Picture2(0)" << "Command1";
    for (int i = 0; i < 16; ++i) expected << cellName("Picture1", i);
    QCOMPARE(seen, expected);
    // The inner squares are not the window's own children and so are missing from the list above;
    // their parents are checked here instead.
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(widget(cellName("Picture3", i))->parentWidget(), widget(cellName("Picture1", i)));
    }
}

void Form1DesignTest::geometry()
{
    QFETCH(Expected, expected);
    QWidget* control = widget(expected.name);
    QVERIFY(control != nullptr);
    QWidget* parent = expected.inside.isEmpty() ? shown->form.get() : widget(expected.inside);
    QCOMPARE(control->parentWidget(), parent);
    // Measured from the parent's inside: a box's two-pixel border for an overlay square.
    const QPoint origin = expected.inside.isEmpty() ? QPoint(0, 0) : QPoint(2, 2);
    // Position and size are converted separately, each from its own twips. For Picture1(5) the
    // corner is px(1320), px(1200), and for Picture3(5) it is two pixels more than px(120) each
    // way.
    QCOMPARE(control->geometry(), QRect(origin + QPoint(px(expected.left), px(expected.top)),
                                        QSize(px(expected.width), px(expected.height))));
    QVERIFY(control->isVisible());
}

void Form1DesignTest::colours()
{
    QFETCH(Expected, expected);
    QWidget* control = widget(expected.name);
    QVERIFY(control != nullptr);
    const Roles roles = rolesOf(expected.kind);
    // The palette Qt holds for this class of widget, before the window sets colours of its own.
    const QPalette defaults = QApplication::palette(control);
    // The second argument is what to show when the word asks for a default; for a design colour it
    // plays no part.
    QCOMPARE(control->palette().color(roles.back), toQColor(expected.back, defaults.color(roles.defaultBack)));
    QCOMPARE(control->backgroundRole(), expected.kind == Kind::TextBox ? QPalette::Base
                                        : expected.kind == Kind::Button ? QPalette::Button
                                                                        : QPalette::Window);
    // Boxes and the picture show no text, so their text colour is left open.
    if (expected.kind != Kind::Box && expected.kind != Kind::Picture) {
        QCOMPARE(control->palette().color(roles.fore), toQColor(expected.fore, defaults.color(roles.fore)));
    }
    if (auto* box = qobject_cast<Box*>(control)) {
        // The palette shows just the resulting colour, so a box is also asked for the word it
        // keeps. Two default words may differ in their lower bits, so for those only being a
        // default is compared.
        QCOMPARE(isSystemColour(box->backColour()), isSystemColour(expected.back));
        if (!isSystemColour(expected.back)) QCOMPARE(box->backColour(), expected.back);
        QVERIFY(box->autoFillBackground());
    }
}

void Form1DesignTest::fonts()
{
    QFETCH(Expected, expected);
    QWidget* control = widget(expected.name);
    QVERIFY(control != nullptr);
    if (expected.kind == Kind::Button) {
        // Buttons keep the toolkit's font for their class, so their fontPixels of 0 is not looked
        // at.
        QCOMPARE(control->font(), QApplication::font(control));
        return;
    }
    if (expected.fontPixels == 0) return;  // boxes show no text
    const QFont font = control->font();
    // A single family in the list means that no second face is named to fall back on.
    QCOMPARE(font.families(), QStringList{designFace().family});
    QCOMPARE(font.pixelSize(), expected.fontPixels);
    QCOMPARE(font.bold(), expected.bold);
    QCOMPARE(font.italic(), expected.italic);
}

void Form1DesignTest::textsAndAlignment()
{
    QFETCH(Expected, expected);
    QWidget* control = widget(expected.name);
    QVERIFY(control != nullptr);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // The table holds no text for these three, so comparing with it would ask for empty
        // labels.
        if (expected.name == "Label10" || expected.name == "Label11" || expected.name == "Label13") {
            QVERIFY(!label->text().isEmpty());
        } else {
            QCOMPARE(label->text(), expected.text);
        }
        // A QLabel keeps both directions in one value. Each mask takes out one of them, so a
        // vertical flag cannot upset the comparison of the horizontal one.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, expected.alignment);
        QCOMPARE(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
    } else if (auto* textBox = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(textBox->text(), expected.text);
        QCOMPARE(textBox->alignment() & Qt::AlignHorizontal_Mask, expected.alignment);
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        // The alignment in a button's row is not compared, as QPushButton has no such property.
        QCOMPARE(button->text(), expected.text);
    }
}

void Form1DesignTest::accessibleNames()
{
    QFETCH(Expected, expected);
    QWidget* control = widget(expected.name);
    QVERIFY(control != nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible != nullptr);
    if (expected.kind != Kind::Label) {
        QCOMPARE(accessible->text(QAccessible::Name), expected.accessibleName);
        return;
    }
    // A label is named by its text as it is heard, which a reader's review
    // reads through its text too; one with a text says something.
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(0, text->characterCount()), accessible->text(QAccessible::Name));
    QCOMPARE(accessible->text(QAccessible::Name).isEmpty(), qobject_cast<QLabel*>(control)->text().isEmpty());
    // ... and tells a reader that switches voices by language that it is Japanese.
    int start = -1;
    // Both begin at -1, which is no valid position, so the checks below show that the call really
    // filled them in. The run has to cover the whole text, from 0 to its character count.
    int end = -1;
    QCOMPARE(text->attributes(0, &start, &end), QStringLiteral("language:ja;"));
    QCOMPARE(start, 0);
    QCOMPARE(end, text->characterCount());
}

void Form1DesignTest::windowForeColourReachesNoControl()
{
    const QColor windowFore(0x80, 0, 0);
    // Child widgets inherit palette colours from their parent unless they set them. The search
    // goes through all levels, so the squares inside the cells are covered too.
    for (QWidget* control : shown->form->findChildren<QWidget*>()) {
        const QPalette palette = control->palette();
        // All three roles are checked whatever the kind of control, as the dark red could arrive
        // through any of them.
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            QVERIFY2(palette.color(role) != windowFore, qPrintable(control->objectName()));
        }
    }
}

void Form1DesignTest::labelsAreOpaqueWrappedAndStayInTheirRectangle()
{
    for (QLabel* label : shown->form->findChildren<QLabel*>()) {
        const QString name = label->objectName();
        QVERIFY2(label->autoFillBackground(), qPrintable(name));
        QVERIFY2(label->wordWrap(), qPrintable(name));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    // Long texts do not make a label grow.
    auto* rules = shown->control<QLabel>("Label6");
    const QSize before = rules->size();
    // Five times the text needs more lines than the label has room for. The events are then run so
    // that a pending resize would have happened before the size is compared.
    rules->setText(rules->text().repeated(5));
    QApplication::processEvents();
    QCOMPARE(rules->size(), before);
}

void Form1DesignTest::boxesAndTextBoxesHaveSunkenBorders()
{
    for (Box* box : shown->form->findChildren<Box*>()) {
        QCOMPARE(box->frameShape(), QFrame::WinPanel);
        QCOMPARE(box->frameShadow(), QFrame::Sunken);
        // Other tests rely on this width: the inner squares and the picture are expected two
        // pixels in from the corner.
        QCOMPARE(box->frameWidth(), 2);
    }
    for (QLineEdit* textBox : shown->form->findChildren<QLineEdit*>()) QVERIFY(textBox->hasFrame());
}

void Form1DesignTest::overlappingLabelsLieBeneath()
{
    Form1& form = *shown->form;
    // Where a label and another control share pixels, the other control is seen.
    QStringList pairs;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        // Only direct children are taken, because two geometries can be compared only when they
        // are measured from the same parent.
        for (QWidget* other : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Labels overlapping each other are passed over; the rule is about a label and another
            // kind of control.
            if (qobject_cast<QLabel*>(other) != nullptr) continue;
            const QRect shared = label->geometry() & other->geometry();
            if (shared.isEmpty()) continue;
            pairs << label->objectName() + "/" + other->objectName();
            // childAt gives the topmost widget at a point, so the centre of the shared area tells
            // which of the two is seen.
            QCOMPARE(form.childAt(shared.center()), other);
        }
    }
    // Without these names the loop would pass even if nothing overlapped. Label1, for one, runs
    // from 4200 to 4200 + 1695 = 5895 twips, and Command3 begins at 5760.
    for (const char* pair : {"Label1/Text1", "Label4/Text2", "Label7/Text3", "Label1/Command3", "Label4/Command2"}) {
        QVERIFY2(pairs.contains(QLatin1String(pair)), pair);
    }
}

void Form1DesignTest::tabWalksTheDesignFocusOrder()
{
    Form1& form = *shown->form;
    // Until the window is active there may be no focus widget, and the next line would use a null
    // pointer.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QStringList seen{QApplication::focusWidget()->objectName()};
    // The first name is already in the list, so 44 presses of Tab visit the remaining ones of the
    // 45.
    for (int step = 1; step < kFocusOrder.size(); ++step) {
        keyClick(form, Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, kFocusOrder);
    // One press more goes round from Picture4 to the first cell, and a step back returns to
    // Picture4, so the chain is closed in both directions.
    keyClick(form, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), kFocusOrder.first());
    keyClick(form, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), kFocusOrder.last());
}

void Form1DesignTest::firstCellHasTheFocus()
{
    QVERIFY(QTest::qWaitForWindowActive(shown->form.get()));
    QCOMPARE(QApplication::focusWidget(), widget("Picture1(0)"));
}

void Form1DesignTest::noButtonIsADefaultButton()
{
    for (QPushButton* button : shown->form->findChildren<QPushButton*>()) {
        QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
        // An auto-default button can become the default one by taking the focus in a dialog, so
        // this is checked beside the present state.
        QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
    }
}

void Form1DesignTest::boardBeforeTheFirstEvent()
{
    // The cells and the plain squares are compared with the desktop's window colour, so that only
    // the diagonals have fixed numbers.
    const QColor face = QApplication::palette(widget("Picture1(0)")).color(QPalette::Window);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(backOf(*widget(cellName("Picture1", i))), face);
        QWidget* overlay = widget(cellName("Picture3", i));
        QVERIFY(overlay->isVisible());
        QCOMPARE(backOf(*overlay), onEitherDiagonal(i) ? QColor(192, 255, 192) : face);
        // The square's geometry is measured from its cell, so it is moved by the cell's position
        // before being compared with the cell's geometry in the window.
        QVERIFY(overlay->geometry().translated(overlay->parentWidget()->pos()).intersects(
            overlay->parentWidget()->geometry()));
        QVERIFY(overlay->parentWidget()->rect().contains(overlay->geometry()));
    }
    // Fixed positions beside the computed ones: square 5 lies at 480 + 840 = 1320, square 6 one
    // step of 840 further at 2160, both in the second row at 360 + 840 = 1200.
    QCOMPARE(widget("Picture1(5)")->pos(), QPoint(px(1320), px(1200)));
    QCOMPARE(widget("Picture1(6)")->pos(), QPoint(px(2160), px(1200)));
    QCOMPARE(backOf(*widget("Picture2(4)")), QColor(192, 192, 192));
    QCOMPARE(shown->control<QLineEdit>("Text1")->text(), QStringLiteral("1"));
    QVERIFY(shown->control<QLineEdit>("Text2")->text().isEmpty());
    QVERIFY(shown->control<QLabel>("Label3")->text().isEmpty());
}

void Form1DesignTest::accessibleDescriptionsNameTheColours()
{
    const auto description = [this](const QString& name) {
        return QAccessible::queryAccessibleInterface(widget(name))->text(QAccessible::Description);
    };
    QCOMPARE(description("Picture2(4)"), QStringLiteral(u"はいいろ"));
    QCOMPARE(description("Picture2(0)"), QStringLiteral(u"あか"));
    // Before the first problem: the default face, with the light green square
    // on the diagonals and a square of the face elsewhere.
    for (int i = 0; i < 16; ++i) {
        const QString square = onEitherDiagonal(i) ? QStringLiteral(u"うすみどり") : QStringLiteral(u"じいろ");
        // A cell is described by its own colour and then by that of the square within it, while
        // the square gives its colour alone. Square 1, off the diagonals, therefore names the face
        // colour twice.
        QCOMPARE(description(cellName("Picture1", i)), QStringLiteral(u"じいろ なかに ") + square);
        QCOMPARE(description(cellName("Picture3", i)), square);
    }
    QVERIFY(description("Picture4").isEmpty());  // a picture, no colour
}

void Form1DesignTest::pictureBoxShowsThePictureFromItsCorner()
{
    auto* pictureBox = shown->control<Box>("Picture4");
    QVERIFY(pictureBox != nullptr);
    const QImage picture = pictureBox->picture();
    QCOMPARE(picture.size(), QSize(95, 134));
    QCOMPARE(picture.depth(), 24);
    const QImage drawn = pictureBox->grab().toImage();
    // Three points at different distances from the corner: a picture that was scaled or centred
    // might still match at one of them, but hardly at all three.
    for (const QPoint at : {QPoint(0, 0), QPoint(15, 15), QPoint(60, 110)}) {
        // The grab includes the border, so the picture's point (15, 15) is looked for at (17, 17).
        QCOMPARE(drawn.pixelColor(at + QPoint(2, 2)), picture.pixelColor(at));
    }
}

void Form1DesignTest::timerRunsItsDesignPeriodUntilLoad()
{
    auto* timer = shown->form->findChild<QTimer*>("Timer1");
    QVERIFY(timer != nullptr);
    QVERIFY(timer->isActive());
    // In milliseconds, so the timer fires ten times a second.
    QCOMPARE(timer->interval(), 100);
    // The field is checked before load() so that the text found afterwards is known to come from
    // it. No events are run in between, so the timer has no chance to write there first.
    QVERIFY(shown->control<QLineEdit>("Text3")->text().isEmpty());
    shown->form->load();
    QVERIFY(!timer->isActive());
    QCOMPARE(shown->control<QLineEdit>("Text3")->text(), QStringLiteral("-1:-1:-1"));
}

QTEST_MAIN(Form1DesignTest)
#include "form1_design_test.moc"
