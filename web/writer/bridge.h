// The numbers the page's two sides of the bridge share (dom.h), written for
// dom.js: event types, targets, key codes and flags, as dom.h has them.
#pragma once

#include <string>

namespace mirvalde::page {

/// An Emscripten JavaScript library that defines $MirvaldeBridge.
[[nodiscard]] std::string bridgeLibrary();

}  // namespace mirvalde::page
