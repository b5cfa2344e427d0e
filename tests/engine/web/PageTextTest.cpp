#include "mk/web/PageText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    const char* what;
    std::string html;
    std::string title;
    std::string text;
};

const std::string FFFD = "\xEF\xBF\xBD";

const Case CASES[] = {
    {"empty page", "", "", ""},
    {"paragraphs are lines", "<p>One</p><p>Two</p>", "", "One\nTwo"},
    {"br breaks even an empty line", "a<br>b<br/><br>c", "", "a\nb\n\nc"},
    {"blank lines never pile up or frame the text", "<br><br><br>a<br><br><br><br>b<br><br>", "", "a\n\nb"},
    {"list items and headings", "<h1>Head</h1><ul><li>one</li><li>two</li></ul>", "", "Head\none\ntwo"},
    {"table cells and rows", "<table><tr><td>a</td><td>b</td></tr></table>", "", "a\nb"},
    {"inline elements keep the line", "<b>bold</b> and <a href='x'>link</a>!", "", "bold and link!"},
    {"white space collapses", "  a \n\t b  <p>  c  </p>", "", "a b\nc"},
    {"scripts and styles are dropped",
     "<script>var s = '<p>x</p>';</script>Hi<style>p { color: red }</style>", "", "Hi"},
    {"hidden elements in any case, with attributes", "<SCRIPT type=\"text/javascript\">x()</SCRIPT >ok", "",
     "ok"},
    {"an unclosed script hides the rest", "Hi<script>never closed <p>x</p>", "", "Hi"},
    {"comments are dropped", "a<!-- <p>b</p> -->c", "", "ac"},
    {"an unclosed comment hides the rest", "a<!-- b", "", "a"},
    {"declarations are dropped", "<!DOCTYPE html><?xml version=\"1.0\"?><html><body>x</body></html>", "",
     "x"},
    {"a quoted '>' stays inside its tag", "<a title=\"1 > 0\" data-x='>'>t</a>", "", "t"},
    {"a '<' that starts no tag is text", "1 < 2 and 3 <= 4", "", "1 < 2 and 3 <= 4"},
    {"named entities", "&amp;&lt;&gt;&quot;&apos;&copy;&hellip;&yen;", "",
     "&<>\"'\xC2\xA9\xE2\x80\xA6\xC2\xA5"},
    {"nbsp is a space", "a&nbsp;b", "", "a b"},
    {"numeric entities", "&#65;&#x42;&#X43;&#12354;&#x1F600;", "", "ABC\xE3\x81\x82\xF0\x9F\x98\x80"},
    {"impossible code points become U+FFFD", "&#0;&#xD800;&#99999999999;", "", FFFD + FFFD + FFFD},
    {"unknown or unfinished entities stand for themselves", "&bogus; &amp &# &#x; A&B", "",
     "&bogus; &amp &# &#x; A&B"},
    {"Japanese text passes through", "<p>こんにちは、世界</p>", "", "こんにちは、世界"},
    {"bytes that are not UTF-8 become U+FFFD",
     "a\xFF"
     "b\xC3(c\xE3\x81",
     "", "a" + FFFD + "b" + FFFD + "(c" + FFFD + FFFD},
    {"overlong and surrogate encodings are refused", "\xC0\xAF\xED\xA0\x80", "",
     FFFD + FFFD + FFFD + FFFD + FFFD},
    {"control characters vanish",
     std::string("a\x01\x7F"
                 "b",
                 4),
     "", "ab"},
    {"encoded controls vanish, encoded white space collapses", "a&#1;b&#x9;&#10;c&#x85;d\xC2\x85!", "",
     "ab cd!"},
    {"title on one line, decoded, not in the text",
     "<html><head><title> News &amp;\n more </title></head><body><h1>Head</h1>text</body></html>",
     "News & more", "Head\ntext"},
    {"markup inside the title is its text", "<title>a<b>c</title>body", "a<b>c", "body"},
    {"only the first title counts", "<title>One</title><title>Two</title>x", "One", "x"},
    {"an unclosed title takes the rest", "<title>Lost", "Lost", ""},
};

TEST(PageText, ReducesHtmlToTitleAndText) {
    for (const Case& c : CASES) {
        mk::PageText page = mk::PageText::fromHtml(c.html);
        EXPECT_EQ(page.title, c.title) << c.what;
        EXPECT_EQ(page.text, c.text) << c.what;
    }
}

} // namespace
