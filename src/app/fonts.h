#pragma once

namespace zenta {

// The window and report fonts of the program are Windows families; on other
// systems they are drawn with the metric-compatible Liberation Sans so that
// texts keep their widths and fit their fields.
void installFontSubstitutions();

} // namespace zenta
