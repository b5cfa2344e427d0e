/*
 * Checks that PropertyList writes XML property lists, reads them back unchanged, and refuses
 * damaged ones with a single log line. Helper functions build value trees and broken texts; the
 * tests push them through toXml and readString in memory, or through writeFile and readFile on
 * disk. Limits on nesting and size are tried just inside and just beyond. Python's plistlib serves
 * as an independent reader and writer, so that an error made equally in both directions cannot
 * hide; those tests skip themselves where Python is absent. LogCapture shows what was reported,
 * and it has to exist before the call it watches.
 */
#include "TemporaryFolder.h"

#include "mk/base/LogCapture.h"
#include "mk/files/PropertyList.h"

#include <gtest/gtest.h>

#include <random>

using mk::PropertyList;
using mk::Value;
using mk::ValueMap;
using mk::ValueVector;

namespace {

// Ends with the plist element still open, so whoever uses it must add the closing tag. The
// writer's output is compared with it byte by byte.
const char* const HEADER = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                           "<plist version=\"1.0\">\n";

// Takes the body as it is, without checking or escaping it, which lets the tests put broken markup
// inside a sound frame.
std::string plist(const std::string& body) {
    return HEADER + body + "\n</plist>\n";
}

// Every kind of value the game keeps, and the texts that trip up escaping.
ValueMap everyKind() {
    ValueMap hair{{"name", Value("金の耳毛")}, {"count", Value(3)}};
    ValueMap empty;
    // TotalKuso looks like a number but has to stay a string. The lowest 64-bit integer is written
    // as a subtraction because 9223372036854775808 does not fit a long long before the minus is
    // applied. The line breaks matter too: XML readers turn a raw carriage return into a newline,
    // so it survives only if the writer escapes it. The text with "]]>" holds a sequence that XML
    // forbids in plain character data.
    return ValueMap{
        {"DBVersion", Value("7")},
        {"TotalKuso", Value("999999999999999")},
        {"integer", Value(42)},
        {"negative", Value(-17)},
        {"int64", Value(999999999999999LL)},
        {"int64Min", Value(static_cast<long long>(-9223372036854775807LL - 1))},
        {"real", Value(3.25)},
        {"negativeReal", Value(-0.001)},
        {"tinyReal", Value(1.5e-300)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"japanese", Value("耳かき、ちょっと待ってて...")},
        {"emoji", Value("👂✨🦻")},
        {"markup", Value("<b>&amp; 'single' \"double\" ]]> &lt;")},
        {"a<b&c>\"d'e", Value("key that needs escaping")},
        {"", Value("empty key")},
        {"emptyString", Value("")},
        {"spaces", Value("  padded  ")},
        {"onlySpace", Value(" ")},
        {"lines", Value("first\nsecond\r\nthird\rfourth\tend")},
        {"emptyDict", Value(empty)},
        {"emptyArray", Value(ValueVector{})},
        {"nested", Value(ValueVector{Value(ValueVector{Value(hair), Value(hair)}), Value(ValueVector{}),
                                     Value(ValueMap{{"inner", Value(ValueVector{Value(1), Value("2")})}})})},
    };
}

TEST(PropertyList, EveryKindOfValueSurvivesTheRoundTrip) {
    ValueMap original = everyKind();
    auto result = PropertyList::readString(PropertyList::toXml(original));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.root, original);
    // Checks the stored types apart from the equality: 999999999999999 does not fit 32 bits and
    // must remain an integer, while the same digits given as text must not become one.
    EXPECT_EQ(result.root.at("int64").getType(), Value::Type::INTEGER);
    EXPECT_EQ(result.root.at("TotalKuso").getType(), Value::Type::STRING);
    EXPECT_EQ(result.root.at("real").getType(), Value::Type::DOUBLE);
}

TEST(PropertyList, WrittenFileReadsBackTheSame) {
    TemporaryFolder folder;
    mk::LogCapture capture;
    ValueMap original = everyKind();
    ASSERT_TRUE(PropertyList::writeFile(original, folder.file("Mimi_data_game")));
    auto result = PropertyList::readFile(folder.file("Mimi_data_game"));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.root, original);
    // The saved file must stand alone in the folder; a helper file left over from writing would
    // show up here.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Mimi_data_game"});
    EXPECT_TRUE(capture.messages().empty());
}

TEST(PropertyList, WritesTheStandardHeaderAndPlainElements) {
    std::string xml = PropertyList::toXml(ValueMap{{"a", Value("x&y")},
                                                   {"b", Value(7)},
                                                   {"c", Value(true)},
                                                   {"d", Value(ValueVector{})},
                                                   {"e", Value(0.5)}});
    // Compares the whole text, so indentation, escaping and the short forms for true and the array
    // with nothing in it are all pinned down. Changing the layout of the writer means changing
    // this text as well.
    EXPECT_EQ(xml, std::string(HEADER) + "<dict>\n"
                                         "\t<key>a</key>\n"
                                         "\t<string>x&amp;y</string>\n"
                                         "\t<key>b</key>\n"
                                         "\t<integer>7</integer>\n"
                                         "\t<key>c</key>\n"
                                         "\t<true/>\n"
                                         "\t<key>d</key>\n"
                                         "\t<array/>\n"
                                         "\t<key>e</key>\n"
                                         "\t<real>0.5</real>\n"
                                         "</dict>\n"
                                         "</plist>\n");
}

TEST(PropertyList, AnEmptyDictionaryIsReadableAndEmpty) {
    std::string xml = PropertyList::toXml(ValueMap{});
    EXPECT_EQ(xml, std::string(HEADER) + "<dict/>\n</plist>\n");
    // Three spellings of the same thing: the writer's own self-closed form, a pair of tags, and a
    // pair with only white space between them, which must not count as content.
    for (const std::string& text : {xml, plist("<dict></dict>"), plist("<dict>\n  \n</dict>")}) {
        auto result = PropertyList::readString(text);
        EXPECT_TRUE(result.ok) << text;
        EXPECT_TRUE(result.root.empty());
    }
}

TEST(PropertyList, ReadsWhatOtherWritersProduce) {
    // The text opens with a UTF-8 byte order mark, which must be skipped before the XML
    // declaration. Inside are forms our writer does not produce in these tests: hexadecimal and
    // padded integers, CDATA, a comment in the middle of a string, and numeric references.
    // &#x3042; and &#12354; are one character, as 0x3042 is 12354, so the string around the
    // comment joins up to four characters.
    auto result = PropertyList::readString("\xEF\xBB\xBF" + plist(R"(<dict>
    <!-- written by hand -->
    <key>hex</key><integer>0x1F</integer>
    <key>plus</key><integer> +5 </integer>
    <key>real</key><real>1</real>
    <key>infinite</key><real>-inf</real>
    <key>cdata</key><string><![CDATA[<raw & text>]]></string>
    <key>mixed</key><string>a<!-- c -->b&#x3042;&#12354;</string>
    <key>when</key><date>2014-03-01T12:00:00Z</date>
    <key>dup</key><string>first</string>
    <key>dup</key><string>last</string>
</dict>)"));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.root.at("hex"), Value(31));
    EXPECT_EQ(result.root.at("plus"), Value(5));
    // The element decides the type, not the digits: a 1 inside <real> becomes a double.
    EXPECT_EQ(result.root.at("real"), Value(1.0));
    EXPECT_EQ(result.root.at("infinite").asDouble(), -HUGE_VAL);
    EXPECT_EQ(result.root.at("cdata"), Value("<raw & text>"));
    EXPECT_EQ(result.root.at("mixed"), Value("abああ"));
    // There is no date type among the values, so the text is kept as it stands.
    EXPECT_EQ(result.root.at("when"), Value("2014-03-01T12:00:00Z"));
    // A repeated key is not an error; the later value replaces the earlier one.
    EXPECT_EQ(result.root.at("dup"), Value("last"));
}

TEST(PropertyList, DataIsLeftOutWithoutLosingTheRest) {
    mk::LogCapture capture;
    // One blob is a dictionary entry and one an array item. The first takes its key with it; the
    // second leaves no gap, so "a" and "b" end up next to each other.
    auto result = PropertyList::readString(plist(R"(<dict>
    <key>blob</key><data>AAECAw==</data>
    <key>list</key><array><string>a</string><data>AA==</data><string>b</string></array>
    <key>kept</key><string>yes</string>
</dict>)"));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.root,
              (ValueMap{{"list", Value(ValueVector{Value("a"), Value("b")})}, {"kept", Value("yes")}}));
    // Both omissions share one line with a count, and nothing else may be logged.
    EXPECT_EQ(capture.messages(),
              std::vector<std::string>{"PropertyList: (text): 2 <data> value(s) left out"});
}

TEST(PropertyList, ValuesWithoutATypeAreLeftOutWithALogLine) {
    mk::LogCapture capture;
    // Two values lack a type: the entry "unset" and the first item of "list". Both are dropped in
    // writing, so the list comes back with one item and the log counts 2.
    ValueMap root{{"set", Value("1")}, {"unset", Value()}, {"list", Value(ValueVector{Value(), Value(2)})}};
    auto result = PropertyList::readString(PropertyList::toXml(root));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.root, (ValueMap{{"set", Value("1")}, {"list", Value(ValueVector{Value(2)})}}));
    EXPECT_TRUE(capture.contains("2 value(s) without a type left out"));
}

// Builds the text directly, so it can go beyond what the writer agrees to produce. The root comes
// on top of the count: deeplyNested(63) holds 64 dictionaries, one inside the other.
std::string deeplyNested(int levels) {
    std::string xml = std::string(HEADER) + "<dict>";
    for (int i = 0; i < levels; ++i) {
        xml += "<key>k</key><dict>";
    }
    for (int i = 0; i < levels; ++i) {
        xml += "</dict>";
    }
    return xml + "</dict></plist>";
}

// Here the root is included in the count, unlike in deeplyNested: the loop starts at 1, so 64
// gives 63 wrappings around the innermost dictionary.
ValueMap nestedDictionaries(int levels) {
    ValueMap root;
    for (int level = 1; level < levels; ++level) {
        // The right-hand side copies the old tree before the assignment replaces it, so each round
        // puts one more dictionary around the outside.
        root = ValueMap{{"level", Value(root)}};
    }
    return root;
}

TEST(PropertyList, NestingIsBoundedTheSameWayForReadingAndWriting) {
    mk::LogCapture capture;
    ValueMap deepest = nestedDictionaries(64);
    auto result = PropertyList::readString(PropertyList::toXml(deepest));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.root, deepest);

    // One level more cannot be read back, so it is not written either.
    EXPECT_EQ(PropertyList::toXml(nestedDictionaries(65)), "");
    EXPECT_TRUE(capture.contains("nested deeper than 64 levels"));

    // 63 inner dictionaries and the root make 64, the deepest that is read; one more is refused.
    // The reader therefore stops at the same depth as the writer above.
    EXPECT_TRUE(PropertyList::readString(deeplyNested(63)).ok);
    EXPECT_FALSE(PropertyList::readString(deeplyNested(64)).ok);
}

// The seed is fixed and the C++ standard defines the sequence of mt19937, so each run gets the
// same bytes and a failure can be repeated.
std::string binaryJunk() {
    std::mt19937 random(20140301);
    std::string bytes(4096, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// Each entity refers ten times to the one before it: lol1 stands for 10 copies of "lol", lol2 for
// 100, and lol9 for 1,000,000,000, about 3 GB of text from a few hundred bytes. The reader must
// refuse the reference instead of expanding it.
std::string billionLaughs() {
    std::string doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        // The first entity in the chain is called plain "lol" without a number, so round 1 needs
        // its own name.
        std::string previous = i == 1 ? "lol" : "lol" + std::to_string(i - 1);
        doctype += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) {
            doctype += "&" + previous + ";";
        }
        doctype += "\">\n";
    }
    return doctype + "]>\n<plist version=\"1.0\"><dict><key>a</key><string>&lol9;</string></dict></plist>";
}

std::string twentyMebibytes() {
    std::string xml = plist("<dict><key>big</key><string>");
    // Fills the text up to 20 * 1024 * 1024 = 20971520 bytes, well past the limit of 16777216, so
    // the size alone is reason enough to refuse it.
    xml.resize(20 * 1024 * 1024, 'x');
    return xml + "</string></dict></plist>";
}

// name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores. reason is a piece of text that the log line has to contain, not the whole
// line.
struct Damaged {
    const char* name;
    std::string bytes;
    const char* reason;
};

class DamagedInput : public testing::TestWithParam<Damaged> {};

// Runs once for each row of the table below. A refusal must leave the root without entries, so
// that no half-read data gets out, and must log exactly one line.
TEST_P(DamagedInput, IsRefusedWithALogLine) {
    const Damaged& damaged = GetParam();
    mk::LogCapture capture;
    auto result = PropertyList::readString(damaged.bytes);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.root.empty());
    auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(messages[0].rfind("PropertyList: cannot read (text): ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find(damaged.reason), std::string::npos) << messages[0];
    EXPECT_EQ(messages[0].find('\n'), std::string::npos) << "the log line must stay one line";
}

// A sound document to be cut short: the truncated rows and the damaged file on disk are prefixes
// of it.
const std::string valid = PropertyList::toXml(ValueMap{{"name", Value("value")}, {"n", Value(1)}});

// Cutting 4 bytes off the end leaves "</pli", so everything but the last tag is intact. Several
// rows sit just past an edge: 0x110000 is one above the highest Unicode character, and
// 9223372036854775808 is one above the largest signed 64-bit integer. The row with a newline
// inside an integer expects "1?2", because a raw line break in the quoted value would split the
// log line.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedInput,
    testing::Values(
        Damaged{"empty", "", "empty"}, Damaged{"truncated", valid.substr(0, valid.size() / 2), "XML error"},
        Damaged{"truncatedAtTheLastTag", valid.substr(0, valid.size() - 4), "XML error"},
        Damaged{"notAPlist", "<?xml version=\"1.0\"?><html><dict/></html>", "not <plist>"},
        Damaged{"arrayRoot", plist("<array><string>a</string></array>"), "the root is <array>"},
        Damaged{"stringRoot", plist("<string>a</string>"), "the root is <string>"},
        Damaged{"noRoot", plist(""), "holds no value"},
        Damaged{"twoRoots", plist("<dict/><dict/>"), "more than one value"},
        Damaged{"deepDictionaries", deeplyNested(10000), "nested deeper than 64"},
        Damaged{"binaryJunk", binaryJunk(), "XML error"},
        Damaged{"zeroBytes", std::string(100, '\0'), "XML error"},
        Damaged{"billionLaughs", billionLaughs(), "&lol9;"},
        Damaged{"undeclaredEntity", plist("<dict><key>a</key><string>&nbsp;</string></dict>"), "&nbsp;"},
        Damaged{"bareAmpersand", plist("<dict><key>a</key><string>fish & chips</string></dict>"),
                "reference"},
        Damaged{"entityInKey", plist("<dict><key>&x;</key><string>a</string></dict>"), "&x;"},
        Damaged{"nullCharacter", plist("<dict><key>a</key><string>&#0;</string></dict>"), "&#0;"},
        Damaged{"surrogate", plist("<dict><key>a</key><string>&#xD800;</string></dict>"), "&#xD800;"},
        Damaged{"beyondUnicode", plist("<dict><key>a</key><string>&#x110000;</string></dict>"), "&#x110000;"},
        Damaged{"keyWithoutValue", plist("<dict><key>a</key></dict>"), "has no value"},
        Damaged{"twoKeys", plist("<dict><key>a</key><key>b</key><string/></dict>"), "has no value"},
        Damaged{"valueWithoutKey", plist("<dict><string>a</string></dict>"), "without a <key>"},
        Damaged{"unknownElement", plist("<dict><key>a</key><float>1</float></dict>"),
                "unknown element <float>"},
        Damaged{"elementInString", plist("<dict><key>a</key><string><b/></string></dict>"),
                "<b> inside <string>"},
        Damaged{"letterInInteger", plist("<dict><key>a</key><integer>12abc</integer></dict>"), "12abc"},
        Damaged{"newlineInInteger", plist("<dict><key>a</key><integer>1\n2</integer></dict>"), "1?2"},
        Damaged{"emptyInteger", plist("<dict><key>a</key><integer></integer></dict>"),
                "not a 64-bit integer"},
        Damaged{"integerBeyond64Bits",
                plist("<dict><key>a</key><integer>9223372036854775808</integer></dict>"),
                "not a 64-bit integer"},
        Damaged{"wordAsReal", plist("<dict><key>a</key><real>half</real></dict>"), "not a number"},
        Damaged{"twentyMebibytes", twentyMebibytes(), "larger than 16777216 bytes"}),
    [](const testing::TestParamInfo<Damaged>& info) { return std::string(info.param.name); });

TEST(PropertyList, DeepNestingInsideTheDoctypeDoesNotOverflow) {
    std::string doctype = "<?xml version=\"1.0\"?><!DOCTYPE plist [";
    // 100000 openings of 13 characters make about 1.3 million bytes, far below the size limit, so
    // the refusal cannot come from the length. A parser that recursed once for each section could
    // run out of stack here.
    for (int i = 0; i < 100000; ++i) {
        doctype += "<![ INCLUDE [";
    }
    EXPECT_FALSE(PropertyList::readString(doctype).ok);
}

TEST(PropertyList, DamagedFilesNameTheFileInTheLog) {
    TemporaryFolder folder;
    // The first 40 bytes hold the XML declaration, its line break and a single "<", so the text
    // ends in the middle of the markup.
    folder.write("Mimi_data_main", valid.substr(0, 40));
    folder.write("huge", twentyMebibytes());
    std::filesystem::create_directory(folder.file("folder"));
    // Starts only after the files are in place, so the count at the end covers the four reads
    // alone.
    mk::LogCapture capture;

    EXPECT_FALSE(PropertyList::readFile(folder.file("Mimi_data_main")).ok);
    EXPECT_TRUE(capture.contains("cannot read " + folder.file("Mimi_data_main") + ": XML error"));
    EXPECT_FALSE(PropertyList::readFile(folder.file("huge")).ok);
    EXPECT_TRUE(capture.contains("cannot read " + folder.file("huge") + ": larger than 16777216 bytes"));
    EXPECT_FALSE(PropertyList::readFile(folder.file("missing")).ok);
    EXPECT_TRUE(capture.contains("cannot read " + folder.file("missing") + ": no such file"));
    EXPECT_FALSE(PropertyList::readFile(folder.file("folder")).ok);
    // One line for each refused read. The folder's wording is left open, but it has to be reported
    // too.
    EXPECT_EQ(capture.messages().size(), 4u);
}

// Looks at the same fixed path that the commands below start, so a Python elsewhere on the search
// path does not count.
bool havePython() {
    return std::filesystem::exists("/usr/bin/python3");
}

TEST(PropertyList, AnotherPlistReaderReadsOurFiles) {
    if (!havePython()) {
        GTEST_SKIP() << "no /usr/bin/python3";
    }
    TemporaryFolder folder;
    ValueMap root{
        {"DBVersion", Value("7")},
        {"TotalKuso", Value("999999999999999")},
        {"int64", Value(999999999999999LL)},
        {"negative", Value(-17)},
        {"real", Value(-2.5)},
        {"flags", Value(ValueVector{Value(true), Value(false)})},
        {"text", Value("耳かき 👂 <>&'\"")},
        {"k<&>", Value(ValueMap{})},
        {"lines", Value("a\nb")},
        {"items", Value(ValueVector{Value(ValueMap{{"name", Value("金")}, {"mask", Value(63)}}),
                                    Value(ValueVector{})})},
    };
    ASSERT_TRUE(PropertyList::writeFile(root, folder.file("written")));
    // The comparison is done by Python, on its own types: True must not arrive as a string, and
    // 999999999999999 must arrive as a number. The raw string passes the backslashes through
    // untouched, for Python to interpret. On a mismatch the script prints what it read and exits
    // with 1.
    folder.write("check.py", R"(import plistlib, sys
with open(sys.argv[1], 'rb') as f:
    data = plistlib.load(f)
expected = {
    'DBVersion': '7', 'TotalKuso': '999999999999999', 'int64': 999999999999999, 'negative': -17,
    'real': -2.5, 'flags': [True, False], 'text': '耳かき 👂 <>&\'"', 'k<&>': {}, 'lines': 'a\nb',
    'items': [{'name': '金', 'mask': 63}, []],
}
if data != expected:
    print(repr(data))
    sys.exit(1)
)");
    std::string command = "/usr/bin/python3 " + folder.file("check.py") + " " + folder.file("written");
    // system gives 0 only when the script ran and found the data equal.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(PropertyList, WeReadAnotherWritersFiles) {
    if (!havePython()) {
        GTEST_SKIP() << "no /usr/bin/python3";
    }
    TemporaryFolder folder;
    // plistlib.dump writes the XML form by default. -9000000000 needs more than 32 bits, and the
    // nested items cover containers with nothing in them, as Python spells them.
    folder.write("write.py", R"(import plistlib, sys
data = {'s': 'ぽめる <&>', 'i': -9000000000, 'r': 0.1, 't': True, 'f': False,
        'a': [{'x': 1}, [], {}], 'e': {}}
with open(sys.argv[1], 'wb') as f:
    plistlib.dump(data, f)
)");
    std::string command = "/usr/bin/python3 " + folder.file("write.py") + " " + folder.file("theirs");
    // Has to hold before going on: without the script's output there is no file to read.
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto result = PropertyList::readFile(folder.file("theirs"));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.root, (ValueMap{{"s", Value("ぽめる <&>")},
                                     {"i", Value(-9000000000LL)},
                                     {"r", Value(0.1)},
                                     {"t", Value(true)},
                                     {"f", Value(false)},
                                     {"a", Value(ValueVector{Value(ValueMap{{"x", Value(1)}}),
                                                             Value(ValueVector{}), Value(ValueMap{})})},
                                     {"e", Value(ValueMap{})}}));
}

// bytes is the damaged input, and readAs is the text expected both after reading it and after
// writing it.
struct NotXmlCase {
    const char* name;
    std::string bytes;
    std::string readAs; // U+FFFD is "\xEF\xBF\xBD"
};

// Shared by the reading and the writing test, so both directions must replace alike. A byte that
// is not valid UTF-8 costs one U+FFFD each: the two bytes of the overlong slash give two. U+FFFE
// and the control characters are well-formed UTF-8 that XML does not allow, so there the whole
// character gives one: the three bytes of U+FFFE become a single mark.
const std::vector<NotXmlCase>& notXmlTexts() {
    static const std::vector<NotXmlCase> cases = {
        {"stray byte", "a\xff", "a\xEF\xBF\xBD"},
        {"overlong slash", "\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut sequence", "\xe3\x81", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"bell and escape", "bell\x07-escape\x1b", "bell\xEF\xBF\xBD-escape\xEF\xBF\xBD"},
        {"U+FFFE", "\xef\xbf\xbe", "\xEF\xBF\xBD"},
        {"good text around", "耳\xff耳", "耳\xEF\xBF\xBD耳"},
    };
    return cases;
}

TEST(PropertyList, TextThatIsNotXmlIsReadReplaced) {
    TemporaryFolder folder;
    for (const NotXmlCase& c : notXmlTexts()) {
        SCOPED_TRACE(c.name);
        mk::LogCapture capture;
        // The bytes go into a key as well as a value, each right before a closing tag. For the cut
        // sequence this means the reader must not take the "<" as the missing third byte.
        folder.write("bad", "<plist version=\"1.0\"><dict><key>k" + c.bytes + "</key><string>s" + c.bytes +
                                "</string></dict></plist>");
        auto result = PropertyList::readFile(folder.file("bad"));
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.root, (ValueMap{{"k" + c.readAs, Value("s" + c.readAs)}}));
        ASSERT_FALSE(capture.messages().empty());
        EXPECT_NE(capture.messages().back().find("that are not UTF-8 text replaced"), std::string::npos);
    }
}

TEST(PropertyList, TextThatIsNotXmlIsNeverWritten) {
    if (!havePython()) {
        GTEST_SKIP() << "no /usr/bin/python3";
    }
    TemporaryFolder folder;
    ValueMap root;
    std::string expected = "expected = {";
    int n = 0;
    for (const NotXmlCase& c : notXmlTexts()) {
        // The number keeps the keys apart once they have been replaced: the overlong slash and the
        // cut sequence both turn into two U+FFFD and would otherwise collide.
        std::string key = "k" + std::to_string(n) + c.bytes;
        root[key] = Value(ValueVector{Value("s" + c.bytes)});
        // Grows the Python dictionary literal in step with root, one entry for each case, with the
        // replaced text in place of the raw bytes.
        expected += "'k" + std::to_string(n) + c.readAs + "': ['s" + c.readAs + "'], ";
        ++n;
    }
    ASSERT_TRUE(PropertyList::writeFile(root, folder.file("written")));
    folder.write("check.py",
                 "import plistlib, sys\n" + expected + "}\n" + R"(with open(sys.argv[1], 'rb') as f:
    data = plistlib.load(f)
if data != expected:
    print(repr(data))
    sys.exit(1)
)");
    std::string command = "/usr/bin/python3 " + folder.file("check.py") + " " + folder.file("written");
    EXPECT_EQ(std::system(command.c_str()), 0);
}

} // namespace
