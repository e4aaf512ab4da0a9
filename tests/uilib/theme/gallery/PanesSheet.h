#pragma once
// The demo program's panes page as it paints itself in the current look
// (both navigation bars, the tasks pane, the tool box and the caption bar)
// and the library's property sheet in each of its looks. The windows are
// shown on the screen and read back from it, so the gallery needs a display.
#include <windows.h>

#include <memory>

#include "TestSupport.h"

namespace look_gallery {

// The labelled sheet; null when the page could not be shown.
std::unique_ptr<testing_support::DibSurface> DrawPanesSheet(const char* title);

} // namespace look_gallery
