/*
 * Reads and writes XML property lists as Value trees. Reading goes from bytes through pugixml to
 * Reader, which walks the elements recursively and stops at the first thing it cannot accept;
 * readBuffer() then logs the outcome. Writing goes through Writer to a complete XML string, which
 * writeBytesAtomically() puts in place by way of a temporary file. Both directions share the depth
 * limit and the character replacement, so nesting the writer accepts is also accepted by the
 * reader.
 */
#include "mk/files/PropertyList.h"

#include "mk/base/DecimalText.h"
#include "mk/base/Log.h"
#include "mk/files/FileSystem.h"
#include "mk/files/FileUtils.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <vector>

namespace mk {

namespace {

// Our largest content table is well under a megabyte; anything near this bound is not ours.
constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;
// The root dictionary counts as level 1. Our deepest files nest four levels.
constexpr int MAX_DEPTH = 64;

// Opens the <plist> element that FOOTER closes; Reader::read() insists on that element at the top.
constexpr const char* HEADER = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                               "<plist version=\"1.0\">\n";
constexpr const char* FOOTER = "</plist>\n";

// Exactly the four characters XML counts as white space; std::isspace would take more and depend
// on the locale.
bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Numbers may stand on lines of their own: "\n  42\n" becomes "42". Text of white space only
// becomes empty, which the number readers then refuse.
std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isXmlSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && isXmlSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// A piece of untrusted text fit to quote in a log line: short, and on one line.
std::string quoted(const std::string& text) {
    constexpr std::size_t SHOWN_LIMIT = 40;
    // The limit counts bytes: a text of 41 bytes is shown as its first 40 and three dots.
    std::string shown = text.size() <= SHOWN_LIMIT ? text : text.substr(0, SHOWN_LIMIT) + "...";
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20) {
            c = '?';
        }
    }
    return shown;
}

// Encodes without checking, so the caller must have ruled out surrogates and values above
// 0x10FFFF. For 0x20AC the third branch gives E2 82 AC.
void appendUtf8(std::string& out, unsigned long codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Leaves out the control characters other than tab, line feed and carriage return, and also the
// surrogates, U+FFFE and U+FFFF.
bool isXmlCharacter(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence at `p` (at most `left` bytes) and its code point;
// 0 when the bytes there are no such sequence (stray, overlong, a surrogate, beyond U+10FFFF, cut).
std::size_t utf8Sequence(const unsigned char* p, std::size_t left, unsigned long& codePoint) {
    // The top bits of the first byte give the length; a continuation byte or 0xF8 and above gives
    // 0. The first byte is read at once, so `left` must be at least 1.
    std::size_t length = p[0] < 0x80             ? 1
                         : (p[0] & 0xE0) == 0xC0 ? 2
                         : (p[0] & 0xF0) == 0xE0 ? 3
                         : (p[0] & 0xF8) == 0xF0 ? 4
                                                 : 0;
    if (length == 0 || length > left) {
        return 0;
    }
    // Both tables are indexed by the sequence length. `smallest` catches overlong forms: C0 80
    // decodes to 0, below the 0x80 that two bytes must reach.
    static const unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    static const unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    codePoint = p[0] & leadBits[length];
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    // The surrogates need their own test because they pass the others: ED A0 80 decodes to 0xD800.
    bool wellFormed =
        codePoint >= smallest[length] && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    return wellFormed ? length : 0;
}

// Text that any XML reader accepts: every byte that starts no well-formed UTF-8 sequence, and every
// character XML does not allow (control characters, U+FFFE), becomes U+FFFD. Returns how many
// were replaced.
int replaceNonXmlCharacters(std::string& text) {
    // Points into `text` itself, so `text` must stay unchanged until the cleaned copy is moved in
    // at the end.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // Whether the character at `i` may stay, and its length (0 for a byte that starts no sequence).
    auto allowed = [&](std::size_t i, std::size_t& length) {
        // Shortcut for plain ASCII, which needs no decoding.
        if (bytes[i] >= 0x20 && bytes[i] < 0x80) {
            length = 1;
            return true;
        }
        unsigned long codePoint = 0;
        length = utf8Sequence(bytes + i, text.size() - i, codePoint);
        // The length stays set when a well-formed character is refused, so that the caller can
        // step over all of its bytes.
        return length > 0 && isXmlCharacter(codePoint);
    };
    // Nearly all text is clean: it is copied only from the first character to replace.
    std::size_t i = 0;
    std::size_t length = 0;
    while (i < text.size() && allowed(i, length)) {
        i += length;
    }
    if (i == text.size()) {
        return 0;
    }
    std::string clean(text, 0, i);
    int replaced = 0;
    while (i < text.size()) {
        if (allowed(i, length)) {
            clean.append(text, i, length);
        } else {
            // These three bytes are U+FFFD in UTF-8.
            clean += "\xEF\xBF\xBD";
            ++replaced;
            // A byte that starts no sequence has length 0, and without this step the loop would
            // never end. The bytes FF 01 are thus replaced one at a time and count as 2, while a
            // three-byte U+FFFE counts as 1.
            length = std::max<std::size_t>(length, 1);
        }
        i += length;
    }
    text = std::move(clean);
    return replaced;
}

/// Turns a property-list document into values, refusing anything it cannot vouch for.
///
/// pugixml runs with its own entity handling off: it would leave unknown references such as
/// "&lol;" in the text as they are, so that a damaged file would read as if it were fine. Here the
/// five predefined entities and numeric character references are decoded and anything else fails.
class Reader {
public:
    // Meant for one document per Reader, because the counters are not reset. On failure `root` may
    // hold the part read so far.
    bool read(const char* data, std::size_t size, ValueMap& root);
    const std::string& error() const { return error_; }
    int skippedData() const { return skippedData_; }
    int replacedCharacters() const { return replacedCharacters_; }

private:
    /// Reads one value element. `skip` is set for a value left out on purpose (`<data>`).
    bool readValue(const pugi::xml_node& node, int depth, Value& out, bool& skip);
    bool readDictionary(const pugi::xml_node& node, int depth, ValueMap& out);
    bool readArray(const pugi::xml_node& node, int depth, ValueVector& out);
    // Only for elements that hold plain text; a child element is an error.
    bool readText(const pugi::xml_node& node, std::string& out);
    bool decodeEntities(const char* raw, std::string& out);
    bool readInteger(const std::string& text, long long& out);
    bool readReal(const std::string& text, double& out);
    // Returns false so that a check can store its reason and leave with one statement. Callers
    // pass the false on without a new message, so the innermost reason is the one reported.
    bool fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }

    std::string error_;
    int skippedData_ = 0;
    int replacedCharacters_ = 0;
};

bool Reader::read(const char* data, std::size_t size, ValueMap& root) {
    if (size == 0) {
        return fail("the file is empty");
    }
    // Checked here as well as when loading a file, since readString() passes its text in directly.
    if (size > MAX_FILE_BYTES) {
        return fail("larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    // Turning parse_escapes off leaves references raw for decodeEntities(). parse_ws_pcdata_single
    // keeps white space that is an element's only content, so a <string> of two spaces does not
    // come back empty.
    unsigned int options = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata_single;
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(data, size, options, pugi::encoding_auto);
    if (!parsed) {
        return fail(std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " +
                    parsed.description());
    }
    pugi::xml_node plist;
    // The XML declaration and the doctype are not elements and are passed over.
    for (pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_element) {
            if (plist) {
                return fail("more than one top-level element");
            }
            plist = node;
        }
    }
    if (std::strcmp(plist.name(), "plist") != 0) {
        return fail("the top-level element is <" + quoted(plist.name()) + ">, not <plist>");
    }
    pugi::xml_node top;
    for (pugi::xml_node node : plist.children()) {
        if (node.type() == pugi::node_element) {
            if (top) {
                return fail("<plist> holds more than one value");
            }
            top = node;
        }
    }
    if (!top) {
        return fail("<plist> holds no value");
    }
    if (std::strcmp(top.name(), "dict") != 0) {
        return fail("the root is <" + quoted(top.name()) + ">, not <dict>");
    }
    // The root is level 1, so with MAX_DEPTH at 64 the 64th nested container is still read and the
    // 65th fails.
    return readDictionary(top, 1, root);
}

// `depth` is the level of the container around this value, and only <dict> and <array> go one
// deeper. The level check in those two methods bounds the recursion on hostile or damaged input.
bool Reader::readValue(const pugi::xml_node& node, int depth, Value& out, bool& skip) {
    skip = false;
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        ValueMap map;
        if (!readDictionary(node, depth + 1, map)) {
            return false;
        }
        out = Value(std::move(map));
    } else if (std::strcmp(name, "array") == 0) {
        ValueVector vector;
        if (!readArray(node, depth + 1, vector)) {
            return false;
        }
        // Nested containers are built in a local and moved out only when complete, so a failure
        // leaves `out` as it was.
        out = Value(std::move(vector));
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
        std::string text;
        if (!readText(node, text)) {
            return false;
        }
        // A date is kept as its text. Writer has no date type, so after a round trip it is a
        // <string>.
        out = Value(std::move(text));
    } else if (std::strcmp(name, "integer") == 0) {
        std::string text;
        long long number = 0;
        if (!readText(node, text) || !readInteger(trimmed(text), number)) {
            return false;
        }
        out = Value(number);
    } else if (std::strcmp(name, "real") == 0) {
        std::string text;
        double number = 0;
        if (!readText(node, text) || !readReal(trimmed(text), number)) {
            return false;
        }
        out = Value(number);
    } else if (std::strcmp(name, "true") == 0) {
        out = Value(true);
    } else if (std::strcmp(name, "false") == 0) {
        out = Value(false);
    } else if (std::strcmp(name, "data") == 0) {
        // Nothing in the game stores bytes; one stray blob should not cost the rest of the file.
        ++skippedData_;
        // The caller must drop the value, and a dictionary its key too; the contents of the
        // element are not looked at.
        skip = true;
    } else {
        // Unknown elements fail the document, because leaving them out would lose data without
        // notice.
        return fail(std::string("unknown element <") + quoted(name) + ">");
    }
    return true;
}

// Keys and values must alternate; haveKey says which of the two is due next.
bool Reader::readDictionary(const pugi::xml_node& node, int depth, ValueMap& out) {
    if (depth > MAX_DEPTH) {
        return fail("nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            // Text between the elements, such as stray words, is passed over and does not cause an
            // error.
            continue;
        }
        if (!haveKey) {
            if (std::strcmp(child.name(), "key") != 0) {
                return fail(std::string("<") + quoted(child.name()) +
                            "> in a <dict> without a <key> before it");
            }
            if (!readText(child, key)) {
                return false;
            }
            haveKey = true;
            continue;
        }
        // Two keys in a row mean the first has no value. Without this check "key" would be
        // reported as an unknown element.
        if (std::strcmp(child.name(), "key") == 0) {
            return fail("<key>" + quoted(key) + "</key> has no value");
        }
        Value value;
        bool skip = false;
        if (!readValue(child, depth, value, skip)) {
            return false;
        }
        if (!skip) {
            // When a key appears twice, the later value replaces the earlier one.
            out[key] = std::move(value);
        }
        // Cleared for a skipped value as well, otherwise the next <key> would be taken for a
        // missing value.
        haveKey = false;
    }
    // The last key had nothing after it.
    if (haveKey) {
        return fail("<key>" + quoted(key) + "</key> has no value");
    }
    return true;
}

bool Reader::readArray(const pugi::xml_node& node, int depth, ValueVector& out) {
    if (depth > MAX_DEPTH) {
        return fail("nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        Value value;
        bool skip = false;
        if (!readValue(child, depth, value, skip)) {
            return false;
        }
        // A skipped value leaves no gap, so the elements after it move up by one index.
        if (!skip) {
            out.push_back(std::move(value));
        }
    }
    return true;
}

bool Reader::readText(const pugi::xml_node& node, std::string& out) {
    // Needed because readDictionary() passes in the same string for one key after another.
    out.clear();
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata) {
            // Text may come in several pieces, for example around a CDATA section, and each piece
            // is appended.
            if (!decodeEntities(child.value(), out)) {
                return false;
            }
        } else if (child.type() == pugi::node_cdata) {
            // References mean nothing inside CDATA, so "&amp;" there stays five characters.
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            return fail(std::string("<") + quoted(child.name()) + "> inside <" + node.name() + ">");
        }
    }
    // Done after decoding, on the joined text, so that a reference such as "&#1;", which decodes
    // to a character XML forbids, is replaced and counted too.
    replacedCharacters_ += replaceNonXmlCharacters(out);
    return true;
}

// Decodes in one pass and never scans its own output again: "&amp;lt;" gives the text "&lt;", not
// "<".
bool Reader::decodeEntities(const char* raw, std::string& out) {
    for (const char* p = raw; *p;) {
        if (*p != '&') {
            // Copies the whole run up to the next reference at once.
            const char* next = std::strchr(p, '&');
            std::size_t length = next ? std::size_t(next - p) : std::strlen(p);
            out.append(p, length);
            p += length;
            continue;
        }
        const char* end = std::strchr(p, ';');
        // The longest well-known form, "&#x10FFFF;", has its semicolon 9 places after the
        // ampersand. The bound of 12 leaves room for a few leading zeros and stops a lone "&" from
        // pairing with a semicolon far away.
        if (!end || end - p > 12) {
            return fail("a broken reference: " + quoted(p));
        }
        std::string name(p + 1, end);
        p = end + 1;
        if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "amp") {
            out += '&';
        } else if (name == "apos") {
            out += '\'';
        } else if (name == "quot") {
            out += '"';
        } else if (name.size() > 1 && name[0] == '#') {
            // Only a small x marks hexadecimal, as in XML; "&#X41;" fails because X is not a
            // decimal digit, while "&#x41;" gives "A".
            bool hex = name[1] == 'x';
            const char* digits = name.c_str() + (hex ? 2 : 1);
            const char* digitsEnd = name.c_str() + name.size();
            unsigned long codePoint = 0;
            auto result = std::from_chars(digits, digitsEnd, codePoint, hex ? 16 : 10);
            // The whole name must be digits, so "&#12a;" is refused. The range test keeps out
            // zero, surrogates and values appendUtf8() cannot encode.
            bool valid = result.ec == std::errc() && result.ptr == digitsEnd && digits != digitsEnd &&
                         codePoint > 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
            if (!valid) {
                return fail("an invalid character reference &" + quoted(name) + ";");
            }
            appendUtf8(out, codePoint);
        } else {
            return fail("an entity other than XML's own: &" + quoted(name) + ";");
        }
    }
    return true;
}

// Parses sign and magnitude apart, because from_chars takes no plus sign and no sign at all for
// unsigned types. "-0x10" gives -16, and "+-5" fails on the second sign.
bool Reader::readInteger(const std::string& text, long long& out) {
    const char* p = text.c_str();
    const char* end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    int base = 10;
    // Asks for at least one character after the prefix. A bare "0x" is read as decimal, stops at
    // the x and is refused.
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    }
    unsigned long long magnitude = 0;
    auto result = std::from_chars(p, end, magnitude, base);
    // The number must fill the text to its end, so "12 apples" does not pass as 12.
    if (p == end || result.ec != std::errc() || result.ptr != end) {
        return fail("<integer>" + quoted(text) + "</integer> is not a 64-bit integer");
    }
    // The negative range reaches one further: 9223372036854775808 is allowed with a minus sign and
    // refused without one. The subtraction is done unsigned because negating LLONG_MIN would
    // overflow.
    const unsigned long long limit = negative ? 0ULL - static_cast<unsigned long long>(LLONG_MIN) : LLONG_MAX;
    if (magnitude > limit) {
        return fail("<integer>" + quoted(text) + "</integer> is not a 64-bit integer");
    }
    // Negated while still unsigned for the same reason: a magnitude of 2^63 turns into LLONG_MIN
    // without signed overflow.
    out = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
    return true;
}

bool Reader::readReal(const std::string& text, double& out) {
    const char* p = text.c_str();
    const char* end = p + text.size();
    // A leading plus is skipped here, as in readInteger().
    if (p < end && *p == '+') {
        ++p;
    }
    auto result = DecimalText::parse(p, end, out);
    // Text left over after the number makes the whole value invalid.
    if (p == end || result.ec != std::errc() || result.ptr != end) {
        return fail("<real>" + quoted(text) + "</real> is not a number");
    }
    return true;
}

/// Turns values into property-list XML.
class Writer {
public:
    /// False when the values nest deeper than the reader accepts.
    bool write(const ValueMap& root, std::string& out);
    // How many null values were left out so far; toXml() logs it.
    int untypedValues() const { return untypedValues_; }

private:
    bool writeValue(const Value& value, int depth, std::string& out);
    bool writeDictionary(const ValueMap& map, int depth, std::string& out);
    bool writeArray(const ValueVector& vector, int depth, std::string& out);
    // One tab per level; the root is at depth 0 and starts at the margin.
    static void indent(int depth, std::string& out) { out.append(static_cast<std::size_t>(depth), '\t'); }
    static void appendEscaped(const std::string& text, std::string& out);

    int untypedValues_ = 0;
};

bool Writer::write(const ValueMap& root, std::string& out) {
    out = HEADER;
    // Depth starts at 0 here and at 1 in Reader. Writer refuses depth 64 and Reader depth 65, so
    // both allow 64 levels. On failure `out` holds a partial document that must not be used.
    if (!writeDictionary(root, 0, out)) {
        return false;
    }
    out += FOOTER;
    return true;
}

bool Writer::writeValue(const Value& value, int depth, std::string& out) {
    switch (value.getType()) {
    case Value::Type::NONE:
        // Writes nothing; the containers leave out null values before they call this method, so
        // that they can count them and drop the key.
        return true;
    case Value::Type::BOOLEAN:
        indent(depth, out);
        out += value.asBool() ? "<true/>\n" : "<false/>\n";
        return true;
    case Value::Type::INTEGER:
        indent(depth, out);
        out += "<integer>" + std::to_string(value.asInt64()) + "</integer>\n";
        return true;
    case Value::Type::DOUBLE:
        indent(depth, out);
        out += "<real>" + value.asString() + "</real>\n";
        return true;
    case Value::Type::STRING:
        indent(depth, out);
        out += "<string>";
        appendEscaped(value.asString(), out);
        out += "</string>\n";
        return true;
    case Value::Type::VECTOR:
        return writeArray(value.asValueVector(), depth, out);
    case Value::Type::MAP:
        return writeDictionary(value.asValueMap(), depth, out);
    }
    return true;
}

bool Writer::writeDictionary(const ValueMap& map, int depth, std::string& out) {
    // Returning false unwinds the whole write, since a file cut off at this depth would lose
    // values unnoticed.
    if (depth >= MAX_DEPTH) {
        return false;
    }
    indent(depth, out);
    if (map.empty()) {
        out += "<dict/>\n";
        return true;
    }
    out += "<dict>\n";
    for (const auto& [key, value] : map) {
        if (value.isNull()) {
            // A property list has no "nothing"; writing the key alone would make the file unreadable.
            ++untypedValues_;
            continue;
        }
        indent(depth + 1, out);
        out += "<key>";
        appendEscaped(key, out);
        out += "</key>\n";
        // The value goes on its own line at the indent of its key.
        if (!writeValue(value, depth + 1, out)) {
            return false;
        }
    }
    indent(depth, out);
    out += "</dict>\n";
    return true;
}

bool Writer::writeArray(const ValueVector& vector, int depth, std::string& out) {
    if (depth >= MAX_DEPTH) {
        return false;
    }
    indent(depth, out);
    if (vector.empty()) {
        out += "<array/>\n";
        return true;
    }
    out += "<array>\n";
    for (const Value& value : vector) {
        if (value.isNull()) {
            // Leaving out a null shifts the rest: 1, null, 3 is written as two elements, and 3
            // comes back at index 1.
            ++untypedValues_;
            continue;
        }
        if (!writeValue(value, depth + 1, out)) {
            return false;
        }
    }
    indent(depth, out);
    out += "</array>\n";
    return true;
}

// Serves keys and string values alike. Quotes need no escaping, because the text goes between tags
// and never into an attribute.
void Writer::appendEscaped(const std::string& raw, std::string& out) {
    // Text set by the game may hold anything; what reaches the file is always readable XML.
    std::string text = raw;
    // Must come before the escaping loop. The count is not used, so replacements made while
    // writing are not logged.
    replaceNonXmlCharacters(text);
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            // Escaped so that "]]>", which XML forbids in plain text, cannot appear.
            out += "&gt;";
        } else if (c == '\r') {
            // A raw carriage return would come back as a line feed.
            out += "&#13;";
        } else {
            out += c;
        }
    }
}

PropertyList::ReadResult readBuffer(const char* data, std::size_t size, const std::string& name) {
    PropertyList::ReadResult result;
    Reader reader;
    if (!reader.read(data, size, result.root)) {
        log("PropertyList: cannot read %s: %s", name.c_str(), reader.error().c_str());
        // Drops the values read before the error, so a caller never sees half a document.
        result.root.clear();
        return result;
    }
    // Left-out data and replaced characters are only logged; the result still counts as read.
    if (reader.skippedData() > 0) {
        log("PropertyList: %s: %d <data> value(s) left out", name.c_str(), reader.skippedData());
    }
    if (reader.replacedCharacters() > 0) {
        log("PropertyList: %s: %d byte(s) or character(s) that are not UTF-8 text replaced", name.c_str(),
            reader.replacedCharacters());
    }
    result.ok = true;
    return result;
}

// "save.plist" gives ".", "/save.plist" gives "/" and "/a/save.plist" gives "/a".
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A crash between creating a temporary file and renaming it leaves the file behind; the next
// successful save of the same file takes such leftovers away.
void removeLeftoverTemporaries(const std::string& path, FileSystem& files) {
    std::string folder = folderOf(path);
    std::size_t slash = path.rfind('/');
    // Must match the names made by FileSystem::createTemporary(), which adds ".tmp." and six
    // characters to the target path.
    std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp.";
    const std::size_t uniquePart = 6; // the XXXXXX of mkstemp
    std::vector<std::string> leftovers;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            // Copied at once, since the next readdir() may overwrite the entry.
            std::string name = entry->d_name;
            // The exact length spares other files: for "save.plist", "save.plist.tmp.a1B2c3"
            // matches and "save.plist.tmp.bak" does not.
            if (name.size() == prefix.size() + uniquePart && name.compare(0, prefix.size(), prefix) == 0) {
                leftovers.push_back(folder + "/" + name);
            }
        }
        ::closedir(dir);
    }
    // Removal waits until the listing is finished, so the folder does not change while it is read.
    // Failures are ignored, because the save itself has already succeeded.
    for (const std::string& leftover : leftovers) {
        files.remove(leftover);
    }
}

} // namespace

// A relative name is looked up along the content search paths, so a saved file should be given by
// its absolute path. A missing file, a failed read and a broken document are each logged and come
// back without values.
PropertyList::ReadResult PropertyList::readFile(const std::string& path) {
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) {
        log("PropertyList: cannot read %s: no such file", path.c_str());
        return ReadResult();
    }
    std::string bytes, error;
    if (!FileUtils::getInstance().readFile(fullPath, bytes, MAX_FILE_BYTES, error)) {
        log("PropertyList: cannot read %s: %s", fullPath.c_str(), error.c_str());
        return ReadResult();
    }
    return readBuffer(bytes.data(), bytes.size(), fullPath);
}

PropertyList::ReadResult PropertyList::readString(const std::string& xml) {
    // The name stands in for a path in the log messages.
    return readBuffer(xml.data(), xml.size(), "(text)");
}

std::string PropertyList::toXml(const ValueMap& root) {
    Writer writer;
    std::string xml;
    if (!writer.write(root, xml)) {
        log("PropertyList: cannot write values nested deeper than %d levels", MAX_DEPTH);
        // Empty text means failure and nothing else, because even an empty dictionary yields the
        // header and footer. writeFile() relies on this.
        return std::string();
    }
    if (writer.untypedValues() > 0) {
        log("PropertyList: %d value(s) without a type left out", writer.untypedValues());
    }
    return xml;
}

bool PropertyList::writeFile(const ValueMap& root, const std::string& path) {
    std::string xml = toXml(root);
    if (xml.empty()) {
        log("PropertyList: cannot write %s: nothing to write", path.c_str());
        return false;
    }
    return writeBytesAtomically(xml, path);
}

// Writes a new file beside the target, syncs it and renames it over the target, so a reader finds
// either the old contents or the new. Saves to one path must not overlap, since the clean-up at
// the end would match the temporary file of the other save.
bool PropertyList::writeBytesAtomically(const std::string& bytes, const std::string& path) {
    FileSystem& files = FileSystem::current();
    // Reads errno for the message, so it must be called before anything else can change it.
    auto failed = [&path](const char* step) {
        log("PropertyList: cannot write %s: %s failed (%s)", path.c_str(), step, std::strerror(errno));
        return false;
    };

    std::string temporary;
    int fd = files.createTemporary(path, temporary);
    if (fd < 0) {
        return failed("creating the temporary file");
    }
    // From here on a failure must take the temporary file away again; the target is not touched.
    auto abandon = [&](const char* step, bool open) {
        // Closing and removing may overwrite errno, so the cause of the failure is kept and put
        // back for the message.
        int error = errno;
        if (open) {
            files.close(fd);
        }
        files.remove(temporary);
        errno = error;
        return failed(step);
    };
    if (!files.write(fd, bytes.data(), bytes.size())) {
        return abandon("writing the temporary file", true);
    }
    // The data must be on the disk before the rename; otherwise a power cut could leave the new
    // name on an empty or partial file.
    if (!files.sync(fd)) {
        return abandon("syncing the temporary file", true);
    }
    if (!files.close(fd)) {
        // The descriptor is given up even when close fails, so abandon() must not close it a
        // second time.
        return abandon("closing the temporary file", false);
    }
    // The temporary file lies in the same folder as the target, so the rename stays within one
    // file system and replaces the old file in one step.
    if (!files.rename(temporary, path)) {
        return abandon("renaming the temporary file over the old one", false);
    }
    // The new file is in place but, until its folder is synced, a power cut could still bring back the old
    // one.
    if (!files.syncDirectory(folderOf(path))) {
        // The temporary name is gone by now, so there is nothing to abandon. False here does not
        // mean the old file is still there: the new contents are in place but may not survive a
        // power cut.
        return failed("syncing the folder");
    }
    // Runs last, when this save's own temporary file has already become the target and cannot be
    // matched.
    removeLeftoverTemporaries(path, files);
    return true;
}

} // namespace mk
