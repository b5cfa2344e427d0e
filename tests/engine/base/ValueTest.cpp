/*
 * Pins down how mk::Value converts, copies, moves and compares. A table of Conversion rows drives
 * one parameterized test that asks a value for each scalar form, and separate tests cover lists,
 * dictionaries and ownership. Conversions do not fail: input that has no sensible result gives
 * false, 0 or an empty string, and numbers out of range stop at the nearest limit. Non-const
 * container access can change the value it is called on, so the order of calls matters in the
 * container tests.
 */
#include "mk/base/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

using mk::Value;
using mk::ValueMap;
using mk::ValueVector;

namespace {

// One row of the table: a value and the result expected from each accessor. There is no float
// column, because that result is the double column narrowed.
struct Conversion {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters and
    // digits, as googletest requires.
    const char* name;
    Value value;
    bool asBool;
    int asInt;
    long long asInt64;
    double asDouble;
    const char* asString;
};

class ValueConversion : public testing::TestWithParam<Conversion> {};

TEST_P(ValueConversion, GivesTheDocumentedResult) {
    const Conversion& c = GetParam();
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_EQ(c.value.asInt64(), c.asInt64);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
    EXPECT_EQ(c.value.asString(), c.asString);
}

// Numbers drop their fraction toward zero, so -2.5 gives -2, and they clamp to the target range,
// so 999999999999999 gives INT_MAX as an int but stays exact as an int64. The bool follows the
// full number and not the int: 0.25 is true although its int is 0. Text is read as a leading
// number, so "12abc" gives 12. The words "true" and "YES" are true while their number is 0. Lists
// and dictionaries give false, 0 and an empty string even when they hold something.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversion,
    testing::Values(Conversion{"none", Value(), false, 0, 0, 0, ""},
                    Conversion{"boolTrue", Value(true), true, 1, 1, 1, "true"},
                    Conversion{"boolFalse", Value(false), false, 0, 0, 0, "false"},
                    Conversion{"int", Value(42), true, 42, 42, 42, "42"},
                    Conversion{"negativeInt", Value(-7), true, -7, -7, -7, "-7"},
                    Conversion{"zeroInt", Value(0), false, 0, 0, 0, "0"},
                    Conversion{"int64", Value(999999999999999LL), true, INT_MAX, 999999999999999LL,
                               999999999999999.0, "999999999999999"},
                    Conversion{"negativeInt64", Value(-5000000000LL), true, INT_MIN, -5000000000LL,
                               -5000000000.0, "-5000000000"},
                    Conversion{"wholeDouble", Value(3.0), true, 3, 3, 3, "3"},
                    Conversion{"fraction", Value(3.75), true, 3, 3, 3.75, "3.75"},
                    Conversion{"negativeFraction", Value(-2.5), true, -2, -2, -2.5, "-2.5"},
                    Conversion{"smallFraction", Value(0.25), true, 0, 0, 0.25, "0.25"},
                    Conversion{"hugeDouble", Value(1e30), true, INT_MAX, LLONG_MAX, 1e30, "1e+30"},
                    Conversion{"float", Value(0.5f), true, 0, 0, 0.5, "0.5"},
                    Conversion{"digits", Value("12"), true, 12, 12, 12, "12"},
                    Conversion{"digitsThenLetters", Value("12abc"), true, 12, 12, 12, "12abc"},
                    Conversion{"letters", Value("abc"), false, 0, 0, 0, "abc"},
                    Conversion{"emptyString", Value(""), false, 0, 0, 0, ""},
                    Conversion{"one", Value("1"), true, 1, 1, 1, "1"},
                    Conversion{"zero", Value("0"), false, 0, 0, 0, "0"},
                    Conversion{"negativeText", Value("-15"), true, -15, -15, -15, "-15"},
                    Conversion{"plusText", Value("+8"), true, 8, 8, 8, "+8"},
                    Conversion{"leadingSpace", Value("  9"), true, 9, 9, 9, "  9"},
                    Conversion{"fractionText", Value("2.5"), true, 2, 2, 2.5, "2.5"},
                    Conversion{"zeroFractionText", Value("0.0"), false, 0, 0, 0, "0.0"},
                    Conversion{"bigTotal", Value("999999999999999"), true, INT_MAX, 999999999999999LL,
                               999999999999999.0, "999999999999999"},
                    Conversion{"beyond64Bits", Value("99999999999999999999"), true, INT_MAX, LLONG_MAX, 1e20,
                               "99999999999999999999"},
                    Conversion{"belowInt64", Value("-99999999999999999999"), true, INT_MIN, LLONG_MIN, -1e20,
                               "-99999999999999999999"},
                    Conversion{"trueWord", Value("true"), true, 0, 0, 0, "true"},
                    Conversion{"yesWord", Value("YES"), true, 0, 0, 0, "YES"},
                    Conversion{"falseWord", Value("false"), false, 0, 0, 0, "false"},
                    Conversion{"list", Value(ValueVector{Value(1)}), false, 0, 0, 0, ""},
                    Conversion{"dictionary", Value(ValueMap{{"a", Value(1)}}), false, 0, 0, 0, ""}),
    [](const testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

TEST(Value, ListsAndDictionariesConvertOnlyToThemselves) {
    Value text("abc");
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(text.asValueMap().empty());
    Value list(ValueVector{Value(1), Value(2)});
    // The size has to be read before the next line: list is not const, so asking it for a map
    // replaces its contents with an empty map.
    EXPECT_EQ(list.asValueVector().size(), 2u);
    EXPECT_TRUE(list.asValueMap().empty());
}

TEST(Value, MutableAccessTurnsAnotherTypeIntoAnEmptyContainer) {
    Value value("text");
    // The text is discarded and the value becomes an empty list, to which the 5 is then added. The
    // returned reference points into the value itself, so the change stays.
    value.asValueVector().push_back(Value(5));
    EXPECT_EQ(value.getType(), Value::Type::VECTOR);
    EXPECT_EQ(value.asValueVector(), ValueVector{Value(5)});

    // The same happens between containers: the list holding 5 is dropped, not converted, which
    // leaves "k" as the single entry.
    value.asValueMap()["k"] = Value("v");
    EXPECT_EQ(value.getType(), Value::Type::MAP);
    EXPECT_EQ(value.asValueMap().size(), 1u);
    EXPECT_EQ(value.asValueMap().at("k").asString(), "v");
}

TEST(Value, CopiesAreDeep) {
    ValueMap inner{{"count", Value(1)}};
    Value original(ValueMap{{"list", Value(ValueVector{Value(inner), Value("x")})}});
    Value copy = original;
    // Changes the copy at two depths, a number three levels down and the length of the list. If
    // any level were shared, the original would show a count of 2 or a third element.
    copy.asValueMap()["list"].asValueVector()[0].asValueMap()["count"] = Value(2);
    copy.asValueMap()["list"].asValueVector().push_back(Value(true));

    const ValueVector& originalList = original.asValueMap().at("list").asValueVector();
    EXPECT_EQ(originalList.size(), 2u);
    EXPECT_EQ(originalList[0].asValueMap().at("count").asInt(), 1);

    Value assigned;
    // Assignment is checked apart from copy construction, since it runs different code and also
    // has to replace what the target held.
    assigned = original;
    assigned.asValueMap().clear();
    EXPECT_EQ(original.asValueMap().size(), 1u);
}

TEST(Value, AssigningAPartOfItselfKeepsThePart) {
    Value value(ValueVector{Value(ValueVector{Value(7), Value(8)})});
    // The source lives inside the target. An assignment that freed the old contents before taking
    // the new ones would destroy its own source, so the part has to be secured first.
    value = value.asValueVector()[0];
    EXPECT_EQ(value, Value(ValueVector{Value(7), Value(8)}));

    Value moved(ValueMap{{"child", Value(ValueMap{{"leaf", Value("x")}})}});
    // Moving has the same hazard: the child must be taken out before the map that owns it goes
    // away.
    moved = std::move(moved.asValueMap()["child"]);
    EXPECT_EQ(moved, Value(ValueMap{{"leaf", Value("x")}}));
}

TEST(Value, MoveLeavesTheSourceEmpty) {
    Value source(ValueVector{Value(1)});
    Value target(std::move(source));
    // A stronger promise than the usual valid but unspecified state of a moved-from object: the
    // source can be relied on to be null.
    EXPECT_TRUE(source.isNull());
    EXPECT_EQ(target.asValueVector().size(), 1u);
}

// Integer widths count as one type, so 1 equals 1LL, but no conversion takes place between types:
// 1 differs from 1.0, true and "1", and an empty list differs from an empty map.
TEST(Value, EqualityComparesTypeThenContents) {
    EXPECT_EQ(Value(1), Value(1LL));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value(ValueMap{{"a", Value("b")}}), Value(ValueMap{{"a", Value("b")}}));
    EXPECT_NE(Value(ValueMap{{"a", Value("b")}}), Value(ValueMap{{"a", Value("c")}}));
    EXPECT_NE(Value(ValueVector{}), Value(ValueMap{}));
}

TEST(Value, EveryIntegerTypeMakesAnInteger) {
    EXPECT_EQ(Value(std::int64_t{999999999999999}), Value(999999999999999LL));
    EXPECT_EQ(Value(std::size_t{7}), Value(7));
    EXPECT_EQ(Value(7u), Value(7));
    // Where unsigned long has 64 bits, this is 18446744073709551615. It is clamped to LLONG_MAX,
    // where a plain cast would wrap to -1.
    EXPECT_EQ(Value(~0UL).asInt64(), LLONG_MAX);
}

TEST(Value, NullCharPointerIsAnEmptyString) {
    // Building a std::string from a null pointer is undefined, so the constructor has to catch
    // this case. The result is still a string, not a null value.
    Value value(static_cast<const char*>(nullptr));
    EXPECT_EQ(value.getType(), Value::Type::STRING);
    EXPECT_EQ(value.asString(), "");
}

TEST(Value, NotANumberConvertsToZero) {
    // NaN needs its own check before the integer conversions. Comparisons with it are false, so
    // range clamping alone would let it through to a cast that is undefined.
    Value value(std::nan(""));
    EXPECT_EQ(value.asInt(), 0);
    EXPECT_EQ(value.asInt64(), 0);
    EXPECT_EQ(value.asString(), "nan");
}

} // namespace
