/*
 * Builds the form's element tree from a FormState and inspects the tree itself, without writing it
 * out as HTML. The tests start from designState or startState, change the fields they care about,
 * call formMarkup and look controls up by their data-control attribute. Expected spoken labels are
 * partly written out and partly taken from the spoken-form functions, which ties the markup to the
 * same wording.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_look.h"
#include "control_table.h"
#include "form_markup.h"
#include "spoken_forms.h"
#include "utf8.h"

namespace porukano::web {
namespace {

// Null means the attribute is absent, which differs from one present with an empty value. The
// pointer leads into the element, so it is valid only while that element lives unchanged.
const std::string* attributeOf(const HtmlElement& element, const std::string& name)
{
    for (const auto& [attribute, value] : element.attributes) {
        if (attribute == name) return &value;
    }
    return nullptr;
}

// Searches direct children only. The result refers into the form, so the form must be a named
// variable that outlives it. For an unknown name it records a failure and returns the form itself,
// which lets the test carry on without a null check.
const HtmlElement& controlOf(const HtmlElement& form, const std::string& name)
{
    for (const HtmlElement& child : form.children) {
        const std::string* control = attributeOf(child, "data-control");
        if (control != nullptr && *control == name) return child;
    }
    ADD_FAILURE() << name << " is not in the form";
    return form;
}

// A missing label reads as an empty text, so a comparison with an expected label fails instead of
// dereferencing null.
std::string labelOf(const HtmlElement& element)
{
    const std::string* label = attributeOf(element, "aria-label");
    return label != nullptr ? *label : std::string();
}

// The text of an element and of everything inside it.
std::string textOf(const HtmlElement& element)
{
    std::string text = element.text;
    for (const HtmlElement& child : element.children) text += textOf(child);
    return text;
}

TEST(FormMarkupTest, HoldsEveryControlOnceInTheTablesOrderThenTheLiveRegionAndTheClocksTime)
{
    const HtmlElement form = formMarkup(startState());
    std::vector<std::string> wanted;
    for (const ControlRow& row : kControls) {
        // A timer has nothing to show, so its row in the table must have no element.
        if (row.kind != ControlKind::Timer) wanted.push_back(controlName(row.name, row.index));
    }
    std::vector<std::string> found;
    for (const HtmlElement& child : form.children) {
        if (const std::string* control = attributeOf(child, "data-control")) found.push_back(*control);
    }
    // Comparing whole lists in document order catches a missing, a repeated and a misplaced
    // control at once.
    EXPECT_EQ(found, wanted);
    // The two extra children are the live region and the clock's time. This must hold before the
    // next lines index past the controls.
    ASSERT_EQ(form.children.size(), wanted.size() + 2);
    EXPECT_NE(attributeOf(form.children[wanted.size()], "aria-live"), nullptr);
    const HtmlElement& clockTime = form.children.back();
    EXPECT_EQ(*attributeOf(clockTime, "id"), kClockTimeId);
    EXPECT_EQ(*attributeOf(controlOf(form, "Text3"), "aria-describedby"), kClockTimeId);
}

TEST(FormMarkupTest, TakesNoInputAndNoFocusUntilTheProgramTakesHold)
{
    const HtmlElement form = formMarkup(startState());
    EXPECT_NE(attributeOf(form, kLoadingAttribute), nullptr);
    for (const HtmlElement& child : form.children) {
        const std::string* tabIndex = attributeOf(child, "tabindex");
        // Elements without a tabindex are allowed in general; the check below makes it compulsory
        // for buttons, which would otherwise take focus by default.
        if (tabIndex != nullptr) {
            EXPECT_EQ(*tabIndex, "-1") << labelOf(child);
        }
        if (child.tag == "button") {
            EXPECT_NE(tabIndex, nullptr) << labelOf(child);
        }
        // An input has to be disabled as well, because a tabindex of -1 alone still lets a click
        // focus it and text be typed.
        if (child.tag == "input") {
            EXPECT_NE(attributeOf(child, "disabled"), nullptr) << labelOf(child);
        }
    }
}

TEST(FormMarkupTest, NamesEachBoxForTheColoursTheFormShows)
{
    FormState state = designState();
    // Cell 5 on a board four cells wide is row 5 / 4 + 1 = 2 and column 5 % 4 + 1 = 2, as the
    // label says. The overlay gets another colour than the cell, so a label that named a hidden
    // overlay would differ.
    state.cells[5] = kPalette[0];
    state.overlays[5] = kPalette[1];
    state.paletteBoxes[PuzzleGame::kSwatchBox] = kPalette[0];
    state.overlaysShown = false;
    const HtmlElement hidden = formMarkup(state);
    EXPECT_EQ(labelOf(controlOf(hidden, "Picture1(5)")), "マス 2ぎょう 2れつ あか");
    EXPECT_EQ(labelOf(controlOf(hidden, "Picture2(4)")), "せんたくしょく あか");
    // A palette box's place is its colour, said once.
    EXPECT_EQ(labelOf(controlOf(hidden, "Picture2(0)")), "あか");

    // Only the flag changes, so the inner colour added to the label comes from showing the
    // overlays.
    state.overlaysShown = true;
    const HtmlElement shown = formMarkup(state);
    EXPECT_EQ(labelOf(controlOf(shown, "Picture1(5)")), "マス 2ぎょう 2れつ " + utf8(heardColours(kPalette[0], std::array{kPalette[1]})));
}

TEST(FormMarkupTest, ShowsTheTextsOfTheStateAndHearsThem)
{
    FormState state = designState();
    state.clockText = u" 0: 1: 5";
    state.faultsText = u"3";
    state.message = u"おみごと";
    const HtmlElement form = formMarkup(state);
    EXPECT_EQ(*attributeOf(controlOf(form, "Text3"), "value"), utf8(state.clockText));
    EXPECT_EQ(textOf(form.children.back()), utf8(heardClockBox(state.clockText)));
    EXPECT_EQ(*attributeOf(controlOf(form, "Text2"), "value"), "3");
    const HtmlElement& message = controlOf(form, "Label3");
    // The message holds two texts, first as drawn and then as heard. The count is asserted because
    // both are indexed next.
    ASSERT_EQ(message.children.size(), 2u);
    EXPECT_EQ(textOf(message.children[0]), "おみごと");
    EXPECT_EQ(textOf(message.children[1]), utf8(heardMessage(state.message)));
}

TEST(FormMarkupTest, KeepsTheLightDefaultsInTheDarkStyleWhereATextWouldReadTooLittle)
{
    const HtmlElement form = formMarkup(designState());
    // Dark green on the dark face: the light face behind it.
    const HtmlElement& address = controlOf(form, "Label11");
    // The class attribute is searched for the word, not compared, so other classes may stand
    // beside it.
    EXPECT_NE(attributeOf(address, "class")->find("light-in-dark"), std::string::npos);
    // Stays true once the wanted declaration is found, wherever it stands among the control's
    // styles.
    bool back = false;
    for (const auto& [property, value] : address.style) back = back || (property == "--dark-back" && value == "rgb(239, 239, 239)");
    EXPECT_TRUE(back);
    // Default colours on both sides stay the dark style's.
    EXPECT_EQ(attributeOf(controlOf(form, "Text1"), "class")->find("light-in-dark"), std::string::npos);
}

TEST(FormMarkupTest, StartsAsTheGameShowsItsStart)
{
    // The clock shows it has not started; nothing else moves.
    const FormState design = designState();
    const FormState start = startState();
    // Without this difference the equalities below would also pass if startState merely returned
    // the design.
    EXPECT_NE(start.clockText, design.clockText);
    EXPECT_EQ(start.cells, design.cells);
    EXPECT_EQ(start.faultsText, design.faultsText);
    EXPECT_EQ(start.message, design.message);
}

}  // namespace
}  // namespace porukano::web
