/*
 * Builds the window's starting layout as constant data: the form itself and one row for each
 * control. Small builders stack up, single giving kind, name and place, focusable adding the
 * spoken name and tab index, and the builders for each kind adding fonts, colours and captions.
 * makeControls then appends the rows in creation order, which also settles what lies above what,
 * while the tab indices give the keyboard an order of its own. Everything is worked out by the
 * compiler, so a table of the wrong length stops the build.
 */
#include "control_table.h"

#include <cstddef>

#include "spoken_forms.h"

namespace porukano {

namespace {

// The flags after the size are bold, then italic. At the four-thirds ratio of the colour marks
// below (15 for 20 pixels), these sizes come to 15, 19, 21 and 24 pixels.
constexpr FontStyle kSmall{11.25};
constexpr FontStyle kSmallBold{11.25, true};
constexpr FontStyle kMedium{14.25};
constexpr FontStyle kMediumBold{14.25, true};
constexpr FontStyle kMediumItalic{14.25, false, true};
constexpr FontStyle kLarge{15.75};
constexpr FontStyle kHuge{18};
constexpr FontStyle kHugeBold{18, true};

// The colour marks: 20 pixels in a palette box, the swatch and an overlay
// square; 15, the size of the window's small text, in a cell's corner,
// where the tag leaves the overlay square room for its own.
constexpr MarkStyle kCentredMark{MarkPlace::Centre, {15, true}};
constexpr MarkStyle kCornerMark{MarkPlace::TopLeft, {11.25, true}};

// Keyboard focus order: the cells, the set-problem button, the palette,
// the overlay squares, then the remaining buttons, text boxes and picture.
constexpr int kFirstCellTab = 0;
// Each start is derived from the one before, so a group can grow without renumbering the rest.
// With 16 cells the button is 16, the palette starts at 17, the overlays at 22 and Command2 is 38.
constexpr int kCommand1Tab = kFirstCellTab + kCellCount;
constexpr int kFirstPaletteTab = kCommand1Tab + 1;
// Five places: the four palette colours and the swatch.
constexpr int kFirstOverlayTab = kFirstPaletteTab + 5;
constexpr int kCommand2Tab = kFirstOverlayTab + kCellCount;

constexpr int kBoardLeft = 480;
constexpr int kBoardTop = 360;
// The pitch is 15 twips less than the cell size, so neighbouring cells overlap by that much, one
// pixel at 96 dots to the inch, and their edges coincide instead of doubling.
constexpr int kCellPitch = 840;
constexpr int kCellSize = 855;
// Leaves an equal margin on the far side, 855 - 120 - 615 = 120, before any border of the cell is
// taken off.
constexpr int kOverlayInset = 120;
constexpr int kOverlaySize = 615;

// What is not set here keeps the ControlRow defaults, among them index -1 and tabIndex -1, so a
// row that does not pass through focusable takes no focus.
constexpr ControlRow single(ControlKind kind, std::string_view name, TwipsRect rect)
{
    ControlRow row;
    row.kind = kind;
    row.name = name;
    row.rect = rect;
    return row;
}

// Takes the name and the tab index together, so that a control the keyboard can reach is given
// something for a screen reader to say.
constexpr ControlRow focusable(ControlRow row, std::u16string_view accessibleName, int tabIndex)
{
    row.accessibleName = accessibleName;
    row.tabIndex = tabIndex;
    return row;
}

constexpr ControlRow pictureBox(std::string_view name, TwipsRect rect, std::u16string_view accessibleName,
                                 int tabIndex)
{
    return focusable(single(ControlKind::PictureBox, name, rect), accessibleName, tabIndex);
}

constexpr ControlRow timer(std::string_view name, int periodMs)
{
    // A timer has no place in the window, hence the empty rectangle.
    ControlRow row = single(ControlKind::Timer, name, {});
    row.periodMs = periodMs;
    return row;
}

constexpr ControlRow textBox(std::string_view name, TwipsRect rect, FontStyle font, std::u16string_view text,
                              std::u16string_view accessibleName, int tabIndex)
{
    ControlRow row = focusable(single(ControlKind::TextBox, name, rect), accessibleName, tabIndex);
    row.font = font;
    row.alignment = Alignment::Centre;
    row.text = text;
    return row;
}

constexpr ControlRow button(std::string_view name, TwipsRect rect, Colour back, std::u16string_view text,
                             std::u16string_view accessibleName, int tabIndex)
{
    ControlRow row = focusable(single(ControlKind::Button, name, rect), accessibleName, tabIndex);
    row.back = back;
    row.text = text;
    return row;
}

// The index tells apart boxes that share a name, and is what ties an overlay square to its cell.
constexpr ControlRow box(std::string_view name, int index, TwipsRect rect, Colour back,
                          std::u16string_view accessibleName, int tabIndex, MarkStyle mark)
{
    ControlRow row = focusable(single(ControlKind::Box, name, rect), accessibleName, tabIndex);
    row.index = index;
    row.back = back;
    row.mark = mark;
    return row;
}

constexpr ControlRow label(std::string_view name, TwipsRect rect, Colour back, Colour fore, FontStyle font,
                            Alignment alignment, std::u16string_view text, std::u16string_view heard)
{
    ControlRow row = single(ControlKind::Label, name, rect);
    // For a label this is the caption as heard, not a separate name, so the two texts must be
    // changed together.
    row.accessibleName = heard;
    row.back = back;
    row.fore = fore;
    row.font = font;
    row.alignment = alignment;
    row.text = text;
    return row;
}

// A label whose caption runs on either side of a box laid over its blank.
constexpr ControlRow aroundABox(ControlRow row)
{
    row.spacesHoldABox = true;
    return row;
}

constexpr Colour kDefault = kDefaultFace;
constexpr Colour kDefaultFore = kDefaultText;
constexpr Alignment kLeft = Alignment::Left;
constexpr Alignment kCentre = Alignment::Centre;

constexpr std::array<ControlRow, kControlCount> makeControls()
{
    std::array<ControlRow, kControlCount> rows{};
    std::size_t count = 0;
    // Constant evaluation refuses a write past the end of the array, so a surplus row stops the
    // build here and a missing one at the count test below.
    const auto add = [&rows, &count](const ControlRow& row) { rows[count++] = row; };

    // Tab indices do not follow creation order: this first row has the last one, 38 + 6 = 44.
    add(pictureBox("Picture4", {5760, 4080, 1455, 1935}, u"かざりのえ", kCommand2Tab + 6));
    add(timer("Timer1", 100));
    // This box and the faults box take their names from the constants that heardMessage and
    // heardFaults use, so both say the same words.
    add(textBox("Text3", {5400, 3240, 1935, 495}, kHugeBold, u"", kHeardTime, kCommand2Tab + 5));
    add(textBox("Text2", {5400, 1440, 375, 375}, kSmall, u"", kHeardFaults, kCommand2Tab + 4));
    add(textBox("Text1", {4560, 720, 735, 420}, kMedium, u"1", u"もんだいばんごう", kCommand2Tab + 3));
    // Created before the ▲ button but reached after it by the keyboard: 40 against 39.
    add(button("Command4", {5760, 945, 255, 255}, kDefault, u"▼", u"もんだいばんごうを ひとつ へらす", kCommand2Tab + 2));
    add(button("Command3", {5760, 645, 255, 255}, kDefault, u"▲", u"もんだいばんごうを ひとつ ふやす", kCommand2Tab + 1));
    add(button("Command2", {6240, 1440, 1095, 615}, kDefault, u"解答を見る", u"かいとうをみる", kCommand2Tab));

    // The swatch first, then the palette from green back to red.
    add(box("Picture2", 4, {3360, 4560, 495, 495}, kEmptyGrey, u"せんたくしょく", kFirstPaletteTab + 4, kCentredMark));
    // k serves as element index, palette index and tab offset at once, so the focus runs from red
    // to green although creation runs backwards. The lefts are 480, 1080, 1680 and 2280.
    for (int k = 3; k >= 0; --k) {
        add(box("Picture2", k, {480 + 600 * k, 4560, 495, 495}, kPalette[k], heardColourName(kPalette[k]),
                kFirstPaletteTab + k, kCentredMark));
    }

    // The low byte of a Colour is red, as kPicturePaper shows, so this face is pure red.
    add(button("Command1", {6240, 600, 1095, 735}, 0x000000FF, u"問題セット", u"もんだいセット", kCommand1Tab));

    // Cells are numbered along the rows: cell 6 is column 2, row 1 counted from 0, and stands at
    // 480 + 1680 = 2160 and 360 + 840 = 1200.
    for (int cell = 0; cell < kCellCount; ++cell) {
        const TwipsRect rect{kBoardLeft + kCellPitch * (cell % kBoardSide),
                             kBoardTop + kCellPitch * (cell / kBoardSide), kCellSize, kCellSize};
        add(box("Picture1", cell, rect, kDefault, u"マス %1ぎょう %2れつ", kFirstCellTab + cell, kCornerMark));
    }
    // A second loop, so that every cell precedes the overlay squares in creation order. The
    // rectangle is the same for all of them because it is measured inside the cell of equal index.
    for (int cell = 0; cell < kCellCount; ++cell) {
        ControlRow overlay = box("Picture3", cell, {kOverlayInset, kOverlayInset, kOverlaySize, kOverlaySize},
                                  startingOverlayColour(cell), u"かいとう %1ぎょう %2れつ", kFirstOverlayTab + cell,
                                  kCentredMark);
        overlay.insideOf = "Picture1";
        add(overlay);
    }

    add(label("Label13", {240, 9000, 7215, 735}, kDefault, 0x00008080, kSmall, kLeft,
              u"このパズルはご自由にお遊びください。内容を変えなければ、どなたでも自由に"
              u"再配布できます。２０２６年１２月２２日作成",
              u"このパズルを ごじゆうに おあそびください ないようを かえなければ どなたでも じゆうに "
              u"サイハイフ できます 2026ねん 12がつ 22にち さくせい"));
    add(label("Label12", {360, 8040, 3255, 375}, kDefault, 0x000080FF, kSmall, kLeft, u"ご意見ご感想はこちらまで",
              u"ごいけん ごかんそうを こちらまで"));
    add(label("Label11", {360, 8520, 7095, 375}, kDefault, 0x00008000, kSmall, kLeft,
              u"https://www.example.com/hoshizu8/　　hoshizu8@example.org",
              u"ホームページ ダブリュー ダブリュー ダブリュー ドット エグザンプル ドット コム スラッシュ ほしず 8 "
              u"スラッシュ メール ほしず 8 アットマーク エグザンプル ドット オーグ"));
    add(label("Label10", {360, 5400, 5295, 855}, kDefault, 0x0000C000, kSmall, kLeft,
              u"hoshizu8ギャラリーのパズル本第２弾「いろどりパズル帳」好評発売中！"
              u"色を塗り分けるパズルを１００問集めました。",
              u"ほしず 8 ギャラリーの パズルぼん だい 2だん いろどりパズルちょう こうひょう ハツバイチュー "
              u"いろを ぬりわける パズルを 100もん あつめました"));
    add(label("Label9", {4200, 120, 3255, 375}, 0x0000C0C0, 0x000000FF, kMediumItalic, kCentre, u"ポルカノ",
              u"ポルカノ"));
    add(label("Label8", {360, 6360, 7095, 375}, 0x0000C0C0, 0x0000C000, kHuge, kCentre,
              u"hoshizu8ギャラリー　パズルコーナー",
              u"ほしず 8 ギャラリー パズルコーナー"));
    add(label("Label7", {4560, 3350, 855, 495}, kDefault, kDefaultFore, kLarge, kCentre, u"時間",
              kHeardTime));
    add(label("Label6", {360, 6840, 7095, 1095}, 0x00C0FFC0, 0x00FF8080, kMediumBold, kLeft,
              u"　ポルカノ　（全１０問）　　　　　　　　　　　　ルール　　４Ｘ４の１６個のコマの縦・横・対角線の"
              u"４コマに４色の色が重複しないように１色ずつ入ります。",
              u"ポルカノ ぜん 10もん ルール 4かける4の 16の コマの たて よこ たいかくせんの 4コマに "
              u"4しょくの いろが ちょうふく しないように 1しょくずつ はいります"));
    add(label("Label5", {3120, 4200, 975, 255}, kDefault, kDefaultFore, kSmall, kLeft, u"　選択色",
              u"せんたくしょく"));
    add(label("Label2", {480, 4200, 2295, 255}, kDefault, kDefaultFore, kSmall, kCentre, u"使用する色（４色）",
              u"しようする いろ 4しょく"));
    // Text2 covers 5400 to 5775 of this label's 3960 to 6255, and the blanks in the caption keep
    // the words clear of it. Moving the box, or changing the font or the number of blanks, means
    // checking the fit again. Label1 does the same for Text1.
    add(aroundABox(
        label("Label4", {3960, 1500, 2295, 495}, kDefault, kDefaultFore, kSmall, kLeft, u"お手つき回数　　　　回",
              u"おてつきかいすう かい")));
    add(label("Label3", {4560, 2400, 2775, 735}, 0x00FFC0C0, 0x000000C0, kSmallBold, kCentre, u"",
              u""));
    add(aroundABox(label("Label1", {4200, 765, 1695, 495}, kDefault, kDefaultFore, kLarge, kLeft, u"第　　　　問",
              u"だい もん")));

    // Any other count fails to compile: the table must fill kControls exactly.
    if (count != rows.size()) throw "the control table does not match kControlCount";
    return rows;
}

}  // namespace

// The inside, 7800 by 9915, must hold the lowest label, Label13, which ends at 7455 across and
// 9735 down.
const FormLayout kForm{"Form1", u"hoshizu8ギャラリー　ポルカノ　", {2310, 1965, 7800, 9915}, kDefaultFace, 0x00000080,
                       u"ほしず 8 ギャラリー ポルカノ"};

// Being constexpr forces makeControls to run in the compiler, which turns its throw into a build
// error; the extern declaration in the header gives the table external linkage.
constexpr std::array<ControlRow, kControlCount> kControls = makeControls();

}  // namespace porukano
