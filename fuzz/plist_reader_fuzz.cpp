// Feeds arbitrary bytes to the property-list reader. Besides not crashing, whatever it accepts must
// write out and read back to the same text: the game rewrites its saves from what it read.
#include "mk/files/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = mk::PropertyList::readString(std::string(reinterpret_cast<const char*>(data), size));
    if (!result.ok) {
        return 0;
    }
    std::string xml = mk::PropertyList::toXml(result.root);
    auto again = mk::PropertyList::readString(xml);
    if (!again.ok || mk::PropertyList::toXml(again.root) != xml) {
        std::abort();
    }
    return 0;
}
