// Short names for test texts: CTest names each parameterised case after its
// printed value, and a name should neither run on nor hold stray bytes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace mirvalde::testing {

/// The text in quotes, cut after a dozen bytes, with every byte outside
/// printable ASCII escaped as \xNN.
inline std::string printable(std::string_view text) {
  constexpr std::size_t shown = 12;
  std::string out = "\"";
  for (unsigned char c : text.substr(0, shown)) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  if (text.size() > shown) out += "...(" + std::to_string(text.size()) + " bytes)";
  return out + '"';
}

}  // namespace mirvalde::testing
