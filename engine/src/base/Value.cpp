/*
 * Holds one value of a changing type (nothing, boolean, integer, double, text, list or map) and
 * converts between them on request. The type tag decides which field counts; lists and maps live
 * on the heap and are owned by their value, so copies are deep. Conversions never fail: they
 * saturate at the limits or fall back to zero, false or empty. Text is read by its leading number,
 * through helpers that ignore what follows.
 */
#include "mk/base/Value.h"

#include "mk/base/DecimalText.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace mk {

namespace {

// Const access to a value of another type returns a reference to one of these, so they must
// outlive every caller.
const ValueVector emptyVector;
const ValueMap emptyMap;

const char* skipSpace(const char* p, const char* end) {
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    return p;
}

// The leading decimal integer of a text, saturated at the limits of 64 bits; 0 when there is none.
long long leadingInteger(const std::string& text) {
    const char* p = skipSpace(text.data(), text.data() + text.size());
    const char* end = text.data() + text.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    unsigned long long magnitude = 0;
    // The negative side reaches one further: 9223372036854775808 against 9223372036854775807.
    const unsigned long long limit = negative ? 0ULL - static_cast<unsigned long long>(LLONG_MIN) : LLONG_MAX;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        unsigned digit = static_cast<unsigned>(*p - '0');
        // Tested before multiplying, so the product cannot overflow. With magnitude
        // 922337203685477580 and the positive limit, a digit 7 still fits, while 8 saturates.
        if (magnitude > (limit - digit) / 10) {
            magnitude = limit;
            break;
        }
        magnitude = magnitude * 10 + digit;
    }
    // Negating as unsigned lets the largest magnitude become LLONG_MIN without signed overflow.
    return negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
}

// The leading decimal number of a text (fraction and exponent allowed); 0 when there is none.
double leadingNumber(const std::string& text) {
    const char* end = text.data() + text.size();
    const char* p = skipSpace(text.data(), end);
    // The parser refuses a leading plus sign, so it is skipped here.
    if (p < end && *p == '+') {
        ++p;
    }
    double value = 0;
    auto result = DecimalText::parse(p, end, value);
    // A number outside the range of a double counts as none: "1e999" gives 0, not infinity.
    if (result.ec == std::errc::result_out_of_range) {
        return 0;
    }
    return value;
}

long long saturatedInteger(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // LLONG_MAX has no exact double; this constant is 2 to the power of 63, the first value too
    // large. Casting it or anything beyond would be undefined. Values in range lose their fraction
    // toward zero: -2.7 gives -2.
    if (value >= 9.2233720368547758e18) {
        return LLONG_MAX;
    }
    if (value <= -9.2233720368547758e18) {
        return LLONG_MIN;
    }
    return static_cast<long long>(value);
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647.
int narrow(long long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Only the text is lowered, so the word must be given in lower case.
bool equalsIgnoringCase(const std::string& text, const char* word) {
    if (text.size() != std::strlen(word)) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) {
            return false;
        }
    }
    return true;
}

std::string doubleText(double value) {
    // A NaN can carry a sign that some libraries print; one fixed text avoids the difference.
    if (std::isnan(value)) {
        return "nan";
    }
    // Shortest text that reads back as the same double; whole numbers come out without a fraction.
    return DecimalText::shortest(value);
}

} // namespace

Value::Value() = default;
Value::Value(bool v) : type_(Type::BOOLEAN), bool_(v) {}
Value::Value(int v) : type_(Type::INTEGER), int_(v) {}
Value::Value(long v) : type_(Type::INTEGER), int_(v) {}
Value::Value(long long v) : type_(Type::INTEGER), int_(v) {}
Value::Value(unsigned int v) : type_(Type::INTEGER), int_(v) {}
// Where unsigned long has 64 bits, its upper half does not fit and saturates at LLONG_MAX rather
// than turning negative.
Value::Value(unsigned long v)
    : type_(Type::INTEGER),
      int_(v > static_cast<unsigned long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(v)) {}
Value::Value(float v) : type_(Type::DOUBLE), double_(v) {}
Value::Value(double v) : type_(Type::DOUBLE), double_(v) {}
// A null pointer gives an empty text, not a value of type NONE.
Value::Value(const char* v) : type_(Type::STRING), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), string_(std::move(v)) {}
Value::Value(ValueVector v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}

// Lists and maps are cloned with all they contain, so changing the copy leaves the original alone.
Value::Value(const Value& other)
    : type_(other.type_), bool_(other.bool_), int_(other.int_), double_(other.double_),
      string_(other.string_),
      vector_(other.vector_ ? std::make_unique<ValueVector>(*other.vector_) : nullptr),
      map_(other.map_ ? std::make_unique<ValueMap>(*other.map_) : nullptr) {}

Value::Value(Value&& other) noexcept
    : type_(other.type_), bool_(other.bool_), int_(other.int_), double_(other.double_),
      string_(std::move(other.string_)), vector_(std::move(other.vector_)), map_(std::move(other.map_)) {
    // Without this the source would keep its VECTOR or MAP tag over a null pointer, which the
    // accessors would then dereference.
    other.reset();
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copy first: `other` may live inside this value's own list or dictionary.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Take the contents before letting go of ours: `other` may live inside them.
        Type type = other.type_;
        bool b = other.bool_;
        long long i = other.int_;
        double d = other.double_;
        std::string s = std::move(other.string_);
        std::unique_ptr<ValueVector> v = std::move(other.vector_);
        std::unique_ptr<ValueMap> m = std::move(other.map_);
        // Must come before our own fields are assigned: replacing vector_ or map_ may destroy the
        // very container that holds `other`.
        other.reset();
        type_ = type;
        bool_ = b;
        int_ = i;
        double_ = d;
        string_ = std::move(s);
        vector_ = std::move(v);
        map_ = std::move(m);
    }
    return *this;
}

Value::~Value() = default;

void Value::reset() {
    type_ = Type::NONE;
    bool_ = false;
    int_ = 0;
    double_ = 0;
    string_.clear();
    vector_.reset();
    map_.reset();
}

// Text is true for "true" or "yes" in any case, or for a leading number other than zero: "0.5" is
// true, "0" and "on" are false. Lists and maps are false even when filled.
bool Value::asBool() const {
    switch (type_) {
    case Type::BOOLEAN:
        return bool_;
    case Type::INTEGER:
        return int_ != 0;
    case Type::DOUBLE:
        return double_ != 0;
    case Type::STRING:
        return equalsIgnoringCase(string_, "true") || equalsIgnoringCase(string_, "yes") ||
               leadingNumber(string_) != 0;
    default:
        return false;
    }
}

int Value::asInt() const {
    return narrow(asInt64());
}

// Text is read as an integer only up to the first non-digit, so "12.9" gives 12 and "1e3" gives 1,
// although asDouble reads the latter as 1000.
long long Value::asInt64() const {
    switch (type_) {
    case Type::BOOLEAN:
        return bool_ ? 1 : 0;
    case Type::INTEGER:
        return int_;
    case Type::DOUBLE:
        return saturatedInteger(double_);
    case Type::STRING:
        return leadingInteger(string_);
    default:
        return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (type_) {
    case Type::BOOLEAN:
        return bool_ ? 1 : 0;
    case Type::INTEGER:
        return static_cast<double>(int_);
    case Type::DOUBLE:
        return double_;
    case Type::STRING:
        return leadingNumber(string_);
    default:
        return 0;
    }
}

// Lists, maps and the empty value have no text form and give an empty string.
std::string Value::asString() const {
    switch (type_) {
    case Type::BOOLEAN:
        return bool_ ? "true" : "false";
    case Type::INTEGER:
        return std::to_string(int_);
    case Type::DOUBLE:
        return doubleText(double_);
    case Type::STRING:
        return string_;
    default:
        return std::string();
    }
}

// Reading never changes the value; a mismatch shows an empty list. The tag guarantees that the
// pointer is set.
const ValueVector& Value::asValueVector() const {
    return type_ == Type::VECTOR ? *vector_ : emptyVector;
}

const ValueMap& Value::asValueMap() const {
    return type_ == Type::MAP ? *map_ : emptyMap;
}

// Unlike the const version, this converts the value in place: an integer 5 becomes an empty list
// and the 5 is lost. Check the type first if the old content matters.
ValueVector& Value::asValueVector() {
    if (type_ != Type::VECTOR) {
        *this = Value(ValueVector());
    }
    return *vector_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) {
        *this = Value(ValueMap());
    }
    return *map_;
}

// Types must match before contents are compared, so integer 1 differs from double 1.0. Lists and
// maps compare element by element through this same operator, and a NaN is unequal even to itself.
bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) {
        return false;
    }
    switch (type_) {
    case Type::NONE:
        return true;
    case Type::BOOLEAN:
        return bool_ == other.bool_;
    case Type::INTEGER:
        return int_ == other.int_;
    case Type::DOUBLE:
        return double_ == other.double_;
    case Type::STRING:
        return string_ == other.string_;
    case Type::VECTOR:
        return *vector_ == *other.vector_;
    case Type::MAP:
        return *map_ == *other.map_;
    }
    return false;
}

} // namespace mk
