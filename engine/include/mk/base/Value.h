#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mk {

class Value;
/// A list of values, as a property-list `array`.
using ValueVector = std::vector<Value>;
/// A dictionary of values by key, as a property-list `dict`; keys are kept sorted.
using ValueMap = std::map<std::string, Value>;

/// A variant holding nothing, a boolean, an integer, a floating-point number, a string, a list or
/// a dictionary. Copies are deep: two values never share a list or a dictionary.
///
/// The `as…` conversions never fail; they give a neutral value where no sensible conversion exists:
/// - `asInt()` of a string reads its leading decimal integer ("12abc" → 12, "abc" → 0); numbers
///   beyond the range of the result saturate at its limits, and a fraction is cut off (3.7 → 3),
/// - `asBool()` of a string is true for "true", "yes" and any number other than 0 ("1" → true, "0" → false),
/// - `asString()` of a number is its decimal text (integers without a fraction, a double as the
///   shortest text that reads back the same), of a boolean "true" or "false",
/// - lists and dictionaries convert to nothing but themselves (`asValueVector()` of a string is empty).
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, DOUBLE, STRING, VECTOR, MAP };

    Value();
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(long v);
    explicit Value(long long v);
    explicit Value(unsigned int v);
    /// Sizes and counts; above the signed 64-bit range it saturates.
    explicit Value(unsigned long v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    bool asBool() const;
    int asInt() const;
    long long asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    /// The list held, or an empty list for any other type.
    const ValueVector& asValueVector() const;
    /// The dictionary held, or an empty dictionary for any other type.
    const ValueMap& asValueMap() const;
    /// The list held, for changing in place; a value of another type becomes an empty list first.
    ValueVector& asValueVector();
    /// The dictionary held, for changing in place; a value of another type becomes an empty dictionary first.
    ValueMap& asValueMap();

    /// Same type and same contents (integers and doubles compare by type first).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void reset();

    Type type_ = Type::NONE;
    bool bool_ = false;
    long long int_ = 0;
    double double_ = 0;
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

} // namespace mk
