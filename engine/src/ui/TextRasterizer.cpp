/*
 * Hands callers the text rasterizer that the backend layer supplies.
 */
#include "mk/ui/TextRasterizer.h"

#include "backends/Backend.h"

namespace mk {

TextRasterizer& TextRasterizer::get() {
    return backend::textRasterizer();
}

} // namespace mk
