/*
 * Checks the exact HTML that toHtml writes for small hand-built elements, and the UTF-8 bytes that
 * utf8 makes of UTF-16 text. Whole strings are compared, so the order of attributes, the spacing
 * and the escapes are all fixed by these tests.
 */
#include <gtest/gtest.h>

#include "html_element.h"
#include "utf8.h"

namespace porukano::web {
namespace {

TEST(HtmlElementTest, EscapesEveryTextAndAttributeValue)
{
    HtmlElement element{"div", {}, {}, {}, {}};
    // The declared property comes out inside a style attribute, so its quotes need escaping just
    // as those of a plain attribute do.
    element.attribute("aria-label", "a \"b\" & <c>").declare("font-family", "\"x\" & y");
    element.appendText("<script>&</script>");
    EXPECT_EQ(toHtml(element),
              "<div aria-label=\"a &quot;b&quot; &amp; &lt;c&gt;\" style=\"font-family: &quot;x&quot; &amp; y\">"
              "&lt;script&gt;&amp;&lt;/script&gt;</div>");
}

TEST(HtmlElementTest, WritesABareAttributeAndNoEndTagForAnInput)
{
    HtmlElement form{"div", {}, {}, {}, {}};
    form.attribute("data-loading");
    // append returns the child it added, so the value lands on the input and not on the div.
    form.append(HtmlElement{"input", {}, {}, {}, {}}).attribute("value", "1");
    EXPECT_EQ(toHtml(form), "<div data-loading><input value=\"1\"></div>");
}

struct Utf8Case {
    std::u16string text;
    std::string bytes;
};

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, EncodesTheLayoutsTexts) { EXPECT_EQ(utf8(GetParam().text), GetParam().bytes); }

// The rows run through encodings of one, two, three and four bytes. A lone surrogate becomes
// U+FFFD, bytes ef bf bd, and the unit after it is kept. The "a" is a separate literal because it
// is a hex digit and would otherwise be read as part of the \xbd escape.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Test,
                         testing::Values(Utf8Case{u"Text1", "Text1"}, Utf8Case{u"\u00e9", "\xc3\xa9"},
                                         Utf8Case{u"ポルカノ", "\xe3\x83\x9d\xe3\x83\xab\xe3\x82\xab\xe3\x83\x8e"},
                                         Utf8Case{u"\u3000", "\xe3\x80\x80"},
                                         Utf8Case{u"\U0001F600", "\xf0\x9f\x98\x80"},
                                         // An unpaired surrogate, either half.
                                         Utf8Case{std::u16string(1, char16_t(0xD800)) + u"a", "\xef\xbf\xbd" "a"},
                                         Utf8Case{std::u16string(1, char16_t(0xDC00)), "\xef\xbf\xbd"}));

}  // namespace
}  // namespace porukano::web
