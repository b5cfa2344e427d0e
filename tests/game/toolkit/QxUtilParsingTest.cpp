/*
 * Checks the text-to-integer helpers, which read a leading decimal number and ignore what follows
 * it. Text without such a number gives 0, and values that do not fit are limited to the type's
 * range.
 */
#include "toolkit/QxUtil.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(QxUtilParsing, ReadsTheLeadingDecimalNumber) {
    // Leading white space and one sign are accepted, but the digits must follow the sign directly,
    // so " - 5" gives 0. Reading "0x1F" stops at the x.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12}, {"12abc", 12}, {"  7", 7},  {"\t\n42", 42},
        {"-3", -3}, {"+4", 4},     {"abc", 0},  {"", 0},
        {"-", 0},   {"0x1F", 0},   {"3.9", 3},  {"1 2", 1},
        {"007", 7}, {"-0", 0},     {" - 5", 0}, {"2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QxUtil::stoi(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(QxUtilParsing, OutOfRangeTextsGiveTheNearestValue) {
    EXPECT_EQ(QxUtil::stoi("5000000000"), std::numeric_limits<int>::max());
    EXPECT_EQ(QxUtil::stoi("-5000000000"), std::numeric_limits<int>::min());
    EXPECT_EQ(QxUtil::stoll("99999999999999999999"), std::numeric_limits<long long>::max());
}

TEST(QxUtilParsing, SixtyFourBitValuesReadExactly) {
    EXPECT_EQ(QxUtil::stoll("5000000000"), 5000000000LL);
    EXPECT_EQ(QxUtil::stoll("999999999999999"), 999999999999999LL);
    // The limit constant is used because 9223372036854775808 does not fit a long long before the
    // minus is applied.
    EXPECT_EQ(QxUtil::stoll("-9223372036854775808"), std::numeric_limits<long long>::min());
    EXPECT_EQ(QxUtil::stoll(" 12kg"), 12LL);
    EXPECT_EQ(QxUtil::stoll("kg"), 0LL);
}

} // namespace
