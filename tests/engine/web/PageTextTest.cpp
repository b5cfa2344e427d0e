/*
 * Feeds small HTML strings to `mk::PageText::fromHtml` and compares what comes out. One table
 * checks the title and the flat text, a second one the blocks with their styled runs, which
 * `describeRun` turns into strings so that a row stays readable. The remaining tests cover sizes,
 * alignment and background taken from the page's style, the optional limit on the text kept, and
 * the limits on nesting and on the number of elements. Each call gets its whole input as
 * arguments, so rows can be added or moved freely.
 */
#include "mk/web/PageText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One row: `html` goes in, `title` and `text` must come out exactly, and `what` names the row when
// it fails.
struct Case {
    const char* what;
    std::string html;
    std::string title;
    std::string text;
};

// U+FFFD in UTF-8, three bytes. Rows repeat it as often as the input has to be replaced, so they
// also fix how many replacements bad input gives.
const std::string FFFD = "\xEF\xBF\xBD";

// Bad UTF-8 is counted by the byte: the unfinished "\xE3\x81" gives two U+FFFD, and the five bytes
// of the overlong and surrogate row give five. After a lone "\xC3" the "(" survives, because it is
// not part of the broken sequence. Literals are split after some hex escapes since a following
// letter such as "b" would be read as another hex digit.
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
    // EXPECT rather than ASSERT lets the remaining rows run after a failure; `what` tells which
    // row it was.
    for (const Case& c : CASES) {
        mk::PageText page = mk::PageText::fromHtml(c.html);
        EXPECT_EQ(page.title, c.title) << c.what;
        EXPECT_EQ(page.text, c.text) << c.what;
    }
}

} // namespace

namespace {

using Kind = mk::PageBlock::Kind;

// A block as the tests write it: kind, level, marker and its runs as "text|b|#rrggbb|link" (bold,
// colour and link left out when the run has none).
struct BlockCase {
    Kind kind;
    // The number of a heading (2 for h2), the depth of a list item counted from 1, and 0 for a
    // paragraph.
    int level;
    // Empty for headings, paragraphs and the rest of an item's text after a nested list.
    std::string marker;
    std::vector<std::string> runs;
};

// The parts come in a fixed order, so equal runs give equal strings. A bold run "T" in colour
// 7a5fb0 becomes "T|b|#7a5fb0"; a plain one is just its text.
std::string describeRun(const mk::PageSpan& span) {
    std::string run = span.text;
    if (span.bold) {
        run += "|b";
    }
    // Alpha 0 means that the run has no colour of its own. Testing alpha and not the components
    // keeps an opaque black from being taken for "none".
    if (span.color.a) {
        // Room for "#", six digits and the closing zero.
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", span.color.r, span.color.g, span.color.b);
        run += std::string("|") + hex;
    }
    if (!span.link.empty()) {
        run += "|" + span.link;
    }
    return run;
}

struct StructureCase {
    const char* what;
    std::string html;
    std::vector<BlockCase> blocks;
};

// Joins a link's text to its address, with the colour a link gets when the page sets none. A row
// whose page colours its links writes the colour out instead.
const char* const LINK = "|#1a5fb4|";

// The expected runs also show when neighbours merge: the refused links "j", "f", "r" and "s" carry
// no style and become the one run "jfrs", while "ok" stays apart. A colour component past the
// range is clamped, so rgb(10, 20, 300) is #0a14ff. An inline weight of 400 takes back the bold of
// a rule.
const StructureCase STRUCTURE_CASES[] = {
    {"headings, paragraphs and list items are blocks of their kind",
     "<h2>Tips</h2><p>Turn the pick.</p><ul><li>one<li>two</ul><ol><li>first</li><li>second</li></ol>",
     {{Kind::HEADING, 2, "", {"Tips|b"}},
      {Kind::PARAGRAPH, 0, "", {"Turn the pick."}},
      {Kind::LIST_ITEM, 1, "・", {"one"}},
      {Kind::LIST_ITEM, 1, "・", {"two"}},
      {Kind::LIST_ITEM, 1, "1.", {"first"}},
      {Kind::LIST_ITEM, 1, "2.", {"second"}}}},
    {"a list inside an item is one level deeper; the item's text after it has no second marker",
     "<ul><li>outer<ul><li>inner</li></ul>tail</li></ul>",
     {{Kind::LIST_ITEM, 1, "・", {"outer"}},
      {Kind::LIST_ITEM, 2, "・", {"inner"}},
      {Kind::LIST_ITEM, 1, "", {"tail"}}}},
    {"bold, colours and links are runs; the space between runs leads the next",
     "<p>A <b>bold</b> <span style=\"color:#D9709B\">pink</span> <a "
     "href=\"https://x.test/?a=1&amp;b=2\">site</a>"
     "<strong>!</strong></p>",
     {{Kind::PARAGRAPH,
       0,
       "",
       {"A", " bold|b", " pink|#d9709b", std::string(" site") + LINK + "https://x.test/?a=1&b=2", "!|b"}}}},
    {"a line break is a run of its own; two leave an empty line, more do not; no line starts with a space",
     "<p>a<br>b<br><br><br> c</p>",
     {{Kind::PARAGRAPH, 0, "", {"a", "\n", "b", "\n\n", "c"}}}},
    {"white space between two Japanese characters is no space, beside a Latin one it is",
     "<p>くれます。\n  やさしく 7人\nの</p>",
     {{Kind::PARAGRAPH, 0, "", {"くれます。やさしく 7人の"}}}},
    {"only absolute web addresses are links",
     "<p><a href=\"javascript:alert(1)\">j</a><a href=\"file:///etc/passwd\">f</a><a href=\"/about\">r</a>"
     "<a href=\"https://a.test/x y\">s</a><a href=\" HTTPS://ok.test/ \">ok</a></p>",
     {{Kind::PARAGRAPH, 0, "", {"jfrs", std::string("ok") + LINK + "HTTPS://ok.test/"}}}},
    {"the colour of <font> and of a link the page colours itself",
     "<style>a { color: rgb(10, 20, 300) }</style><p><font color=\"red\">r</font><a "
     "href=\"http://a.test/\">l</a></p>",
     {{Kind::PARAGRAPH, 0, "", {"r|#ff0000", "l|#0a14ff|http://a.test/"}}}},
    {"element, class and element-with-class rules, in the page's order; others are skipped",
     "<style>/* c */ h2 { color: #7a5fb0 } .note { color: #111 } p.note { font-weight: bold } "
     "div p { color: red } #id { color: red } @media (x) { p { color: red } } p:hover { color: red }</style>"
     "<h2>T</h2><p class=\"other note\">n</p><p>plain</p>",
     {{Kind::HEADING, 2, "", {"T|b|#7a5fb0"}},
      {Kind::PARAGRAPH, 0, "", {"n|b|#111111"}},
      {Kind::PARAGRAPH, 0, "", {"plain"}}}},
    {"inline style wins over rules; bold can be taken back",
     "<style>p { color: #00f; font-weight: bold }</style><p style=\"color: #0f0 !important; font-weight: "
     "400\">x</p>",
     {{Kind::PARAGRAPH, 0, "", {"x|#00ff00"}}}},
    {"an end tag that closes nothing is ignored; misnested tags close what they enclose",
     "<p></b>a<b>b<i>c</b>d</i>e</p>",
     {{Kind::PARAGRAPH, 0, "", {"a", "bc|b", "de"}}}},
};

TEST(PageText, ReadsBlocksAndStyledRuns) {
    for (const StructureCase& c : STRUCTURE_CASES) {
        SCOPED_TRACE(c.what);
        mk::PageText page = mk::PageText::fromHtml(c.html);
        // The loop below indexes `page.blocks` by the expected count, so a different count has to
        // end the test here. The rows after it are then not run.
        ASSERT_EQ(page.blocks.size(), c.blocks.size());
        for (std::size_t k = 0; k < c.blocks.size(); ++k) {
            const mk::PageBlock& block = page.blocks[k];
            EXPECT_EQ(block.kind, c.blocks[k].kind) << "block " << k;
            EXPECT_EQ(block.level, c.blocks[k].level) << "block " << k;
            EXPECT_EQ(block.marker, c.blocks[k].marker) << "block " << k;
            // Comparing the whole list checks number, order and style of the runs at once, and a
            // failure prints both lists.
            std::vector<std::string> runs;
            for (const mk::PageSpan& span : block.spans) {
                runs.push_back(describeRun(span));
            }
            EXPECT_EQ(runs, c.blocks[k].runs) << "block " << k;
        }
    }
}

TEST(PageText, SizesAlignmentAndBackgroundComeFromThePagesStyle) {
    mk::PageText page = mk::PageText::fromHtml(
        "<style>body { background: #fff7fb url(x.png); font-size: 22px } h2 { font-size: 25px } "
        ".foot { font-size: 18px; text-align: center }</style>"
        "<body><h2>T</h2><h3>U</h3><p>p</p><p class=\"foot\">f</p><p style=\"font-size: 400px; text-align: "
        "right\">big</p>"
        "<p style=\"font-size: 2px\">small</p><p style=\"font-size: 2em\">em</p></body>");
    // #fff7fb is 255, 247, 251. The colour is taken from the `background` shorthand although an
    // image stands beside it.
    EXPECT_EQ(page.background, (mk::Color4B{255, 247, 251, 255}));
    // The blocks are h2, h3, the plain paragraph, "foot", "big", "small" and "em", in this order;
    // the checks below go by these positions.
    ASSERT_EQ(page.blocks.size(), 7u);
    // A size the view does not show becomes the nearest it does; a heading takes no size from the body.
    const float sizes[] = {24, 0, 22, 18, 48, 12, 22};
    // The h2's 25 becomes 24, 400 becomes 48 and 2 becomes 12. The h3 has no size set, which reads
    // as 0. The plain paragraph takes 22 from the body, and so does the last one: its 2em is not
    // worked out to 44.
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(page.blocks[k].fontSize, sizes[k]) << "block " << k;
    }
    EXPECT_EQ(page.blocks[3].alignment, mk::TextHAlignment::CENTER);
    EXPECT_EQ(page.blocks[4].alignment, mk::TextHAlignment::RIGHT);
    EXPECT_EQ(page.blocks[2].alignment, mk::TextHAlignment::LEFT);
}

TEST(PageText, ReadingStopsOnceEnoughTextIsKept) {
    // The limit counts bytes, and each of these characters has three. Two make 6; a third would
    // make 9, past 7, so the text ends after two and the second paragraph and the title are never
    // reached.
    mk::PageText page = mk::PageText::fromHtml("<p>みみかき</p><p>more</p><title>late</title>", 7);
    ASSERT_EQ(page.blocks.size(), 1u);
    EXPECT_EQ(page.text, "みみ") << "cut at a character";
    EXPECT_EQ(page.title, "") << "nothing after the cut is read";
}

// The cut falls where a break or a space fits but not the character after it: neither is kept,
// so the last block ends with its text, and no empty block follows.
TEST(PageText, ACutNeverLeavesABreakOrASpaceAtTheEnd) {
    // In the first case "ab" and the break make 3 of 4 bytes, but the next character needs three
    // more, so the break goes as well. With two breaks it is 4 of 5 bytes, with the same end. In
    // the last case "c" fills the fourth byte, so the break before it stays.
    const struct {
        const char* what;
        const char* html;
        std::size_t cap;
        const char* text;
    } cases[] = {
        {"a break", "<p>ab<br>みみ</p>", 4, "ab"},
        {"two breaks", "<p>ab<br><br>みみ</p>", 5, "ab"},
        {"a space", "<p>ab みみ</p>", 4, "ab"},
        {"a new block", "<p>ab</p><p>みみ</p>", 4, "ab"},
        {"a break, then a character that fits", "<p>ab<br>cみ</p>", 4, "ab\nc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mk::PageText page = mk::PageText::fromHtml(c.html, c.cap);
        EXPECT_EQ(page.text, c.text);
        ASSERT_EQ(page.blocks.size(), 1u);
        // The flat text could be right while the last run still ended in a break or a space, so
        // the run itself is looked at. `back()` needs a block, which the ASSERT above ensures.
        const std::string& last = page.blocks.back().spans.back().text;
        EXPECT_NE(last.back(), '\n');
        EXPECT_NE(last.back(), ' ');
    }
}

TEST(PageText, DeepOrEndlessMarkupIsCut) {
    std::string deep;
    // 300 rounds open 600 elements, one inside the other, and close none.
    for (int k = 0; k < 300; ++k) {
        deep += "<div><span>";
    }
    mk::PageText nested = mk::PageText::fromHtml(deep + "deep<b>bold</b>");
    ASSERT_EQ(nested.blocks.size(), 1u);
    EXPECT_EQ(nested.text, "deepbold");
    // Were the <b> still honoured at this depth, "bold" would be a second run; a single run shows
    // that its style was dropped while its text was kept.
    ASSERT_EQ(nested.blocks[0].spans.size(), 1u) << "past the depth an element changes nothing";

    std::string endless;
    for (int k = 0; k < 20000; ++k) {
        // Each element holds its own number, counted from 0, so the last number in the text tells
        // how many were read: the 8192nd element holds 8191.
        endless += "<b>" + std::to_string(k) + "</b> ";
    }
    mk::PageText cut = mk::PageText::fromHtml(endless);
    ASSERT_FALSE(cut.text.empty());
    // Takes the last word. Were there no space, `npos + 1` wraps to 0 and the whole text is
    // compared.
    EXPECT_EQ(cut.text.substr(cut.text.rfind(' ') + 1), "8191") << "reading stopped at the 8192nd element";
}

} // namespace
