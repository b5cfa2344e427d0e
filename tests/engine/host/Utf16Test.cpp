/*
 * Checks the conversion from UTF-8 to UTF-16 against a table of sound and broken texts.
 */
#include "mk/host/Utf16.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16Test, ConvertsEveryPlaneAndReplacesBrokenBytes) {
    // U+1F442 lies above U+FFFF and needs two units, 0xD83D and 0xDC42. A broken sequence gives
    // one U+FFFD however many bytes it has. The literal after \x80 is split because "b" would
    // count as another hex digit.
    const Case cases[] = {
        {"ascii", "abc", u"abc"},
        {"japanese", "耳かき", u"耳かき"},
        {"emoji becomes a surrogate pair", "\xF0\x9F\x91\x82", u"\U0001F442"},
        {"mixed", "A\xE3\x81\x82\xF0\x9F\x98\x80z", u"A\u3042\U0001F600z"},
        {"lone continuation byte",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"truncated sequence at the end", "a\xE3\x81", u"a\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond the last plane", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"empty", "", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mk::utf8ToUtf16(c.utf8), c.utf16) << c.name;
    }
}

} // namespace
