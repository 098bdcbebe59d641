// Prints the design table for the scripts and tools that are not C++:
// the form's and every control's place in pixels at 96 dots per inch, one
// shell assignment a line, NAME=LEFT,TOP,WIDTH,HEIGHT (Form1=0,0,416,207).
//   export_design > design.sh
#include <cstdio>

#include "design_table.h"

namespace {

void print(mirvalde::Control control, mirvalde::design::Rect twips) {
  const auto [left, top, width, height] = mirvalde::design::pixels(twips);
  std::printf("%s=%d,%d,%d,%d\n", mirvalde::designerName(control).data(), left, top, width, height);
}

}  // namespace

int main() {
  print(mirvalde::Control::Form1, mirvalde::design::formTwips);
  for (const auto& design : mirvalde::design::controls) print(design.control, design.twips);
  return 0;
}
