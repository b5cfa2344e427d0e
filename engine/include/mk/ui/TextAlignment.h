#pragma once

namespace mk {

/// Where the lines of a label sit across its box.
enum class TextHAlignment { LEFT, CENTER, RIGHT };

/// Where the block of lines of a label sits up and down its box.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

} // namespace mk
