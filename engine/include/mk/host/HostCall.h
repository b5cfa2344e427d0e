#pragma once

#include <string>
#include <vector>

namespace mk {

/// One call into the host application: a static void method of its activity class, by name and
/// JNI signature, with text and flag arguments in the order the signature lists them.
struct HostCall {
    /// A text (UTF-8) or a flag, as the signature's `Ljava/lang/String;` or `Z` asks.
    struct Argument {
        bool isText = true;
        std::string text;
        bool flag = false;

        static Argument ofText(std::string value) { return {true, std::move(value), false}; }
        static Argument ofFlag(bool value) { return {false, {}, value}; }
        bool operator==(const Argument& o) const {
            return isText == o.isText && text == o.text && flag == o.flag;
        }
    };

    std::string method;
    std::string signature;
    std::vector<Argument> arguments;

    /// The text argument at `index`; empty when there is none there or it is a flag.
    const std::string& textAt(std::size_t index) const {
        static const std::string none;
        return index < arguments.size() && arguments[index].isText ? arguments[index].text : none;
    }

    bool operator==(const HostCall& o) const {
        return method == o.method && signature == o.signature && arguments == o.arguments;
    }
};

} // namespace mk
