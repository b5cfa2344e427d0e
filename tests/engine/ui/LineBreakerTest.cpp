/*
 * Checks how LineBreaker::breakLines splits UTF-8 text for a given width, using a measuring
 * function that makes widths predictable. Each table row becomes one named test that compares the
 * returned lines exactly. The last test takes a longer mixed text and checks general rules
 * instead: no line is wider than allowed, and nothing but spaces and new lines disappears.
 */
#include "mk/ui/LineBreaker.h"

#include <gtest/gtest.h>

using namespace mk;

namespace {

/// Ten units per character, whatever its script: widths below are character counts × 10.
float tenPerCharacter(const std::string& text) {
    float width = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and add nothing, so the three bytes of
        // "あ" measure 10, not 30.
        width += (c & 0xc0) != 0x80 ? 10.0f : 0.0f;
    }
    return width;
}

struct Case {
    // Used as the test's name suffix, so it must be unique and made of ASCII letters and digits.
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

class LineBreakerCases : public ::testing::TestWithParam<Case> {};

TEST_P(LineBreakerCases, BreaksWhereExpected) {
    const Case& c = GetParam();
    EXPECT_EQ(LineBreaker::breakLines(c.text, c.width, tenPerCharacter), c.lines);
}

// In ClosingPunctuationStaysOnThePreviousLine, width 30 has room for "あいう", but "。" would then
// start a line, so "う" moves down with it and gives "う。え".
INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakerCases,
    ::testing::Values(
        Case{"LatinWordsStayWhole", "abc def ghi", 70, {"abc def", "ghi"}},
        Case{"SpaceAtTheBreakIsDropped", "abc def", 30, {"abc", "def"}},
        Case{"JapaneseBreaksBetweenAnyCharacters",
             "あいうえおかきくけこ",
             30,
             {"あいう", "えおか", "きくけ", "こ"}},
        Case{"ClosingPunctuationStaysOnThePreviousLine", "あいう。えお", 30, {"あい", "う。え", "お"}},
        Case{"ExclamationAndQuestionMarksToo", "あいう！？え", 30, {"あい", "う！？", "え"}},
        Case{"OpeningBracketGoesWithWhatFollows", "あい「う」", 40, {"あい", "「う」"}},
        Case{"LatinWordAfterJapaneseMovesWhole", "はいOKです", 30, {"はい", "OKで", "す"}},
        Case{"EllipsisDoesNotStartALine", "ちょっと待...", 50, {"ちょっと", "待..."}},
        Case{"WordWiderThanTheLineIsCut", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        Case{"ExplicitNewLinesKeepEmptyLines", "a\n\nb", 100, {"a", "", "b"}},
        Case{"NoWidthSplitsAtNewLinesOnly", "a long line\nnext", 0, {"a long line", "next"}},
        Case{"EmptyTextIsOneEmptyLine", "", 50, {""}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LineBreaker, NothingIsLostButTheSpacesAtBreaks) {
    std::string text =
        "おめでとうございます！\nメンバー全員の普通ステージをクリアしました！ New rewards are open.";
    std::string joined;
    for (const std::string& line : LineBreaker::breakLines(text, 90, tenPerCharacter)) {
        EXPECT_LE(tenPerCharacter(line), 90.0f) << line;
        joined += line;
    }
    std::string expected;
    for (char c : text) {
        if (c != '\n' && c != ' ') {
            expected += c;
        }
    }
    // Spaces inside a line survive breaking, so they are stripped here too before comparing.
    std::string joinedWithoutSpaces;
    for (char c : joined) {
        if (c != ' ') {
            joinedWithoutSpaces += c;
        }
    }
    EXPECT_EQ(joinedWithoutSpaces, expected);
}

} // namespace
