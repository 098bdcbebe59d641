// The probe's two measurements.
#pragma once

#include <string>
#include <vector>

#include "probe/x_server.h"

namespace probe {

using Command = std::vector<std::string>;

/// Start-up time and peak memory of `program` against `floor`, launched in turn.
int startup(int pairs, int warmup, const Command& floor, const Command& program);

/// Enter-to-paint latency of posing and judging in a drill window.
int keys(int rounds, const Rect& question, const Rect& mark, const Command& program);

/// Reads "x,y,w,h".
[[nodiscard]] Rect parseRect(const std::string& text);

}  // namespace probe
