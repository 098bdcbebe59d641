/*
 * Builds the text of a JavaScript library for dom.js from the tables and numbers in dom.h. Event
 * names become one array, targets and key codes become named properties, and each key flag is
 * paired with its field name. The result is a single object string for Emscripten to merge.
 */
#include "bridge.h"

#include <string_view>

#include "dom.h"
#include "form.h"

namespace mirvalde::page {
namespace {

std::string quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

std::string constant(std::string_view name, int value) {
  // Writes one property line with a trailing comma. For example, constant("a", 3) gives "    a:
  // 3,\n".
  return "    " + std::string(name) + ": " + std::to_string(value) + ",\n";
}

}  // namespace

std::string bridgeLibrary() {
  std::string types;
  for (const auto& [type, name] : dom::eventNames)
    types += (types.empty() ? "" : ", ") + quoted(name);
  std::string flags;
  for (const auto& [flag, field] : dom::keyFlagFields) {
    // A flag of 2 with field x gives the line `["x", 2],` indented.
    flags += "      [" + quoted(field) + ", " + std::to_string(flag) + "],\n";
  }
  return "// Written by export_page from web/dom.h at build time: the numbers dom.js\n"
         "// shares with the program. Edit dom.h, not this file.\n"
         "mergeInto(LibraryManager.library, {\n"
         "  $MirvaldeBridge: {\n"
         "    // Event names by the number of their type.\n"
         "    types: [" +
         types + "],\n" + constant("documentTarget", dom::documentTarget) +
         constant("fontsTarget", dom::fontsTarget) +
         constant("visibleAreaTarget", dom::visibleAreaTarget) + constant("enterKey", enterKey) +
         constant("tabKey", dom::tabKey) +
         "    // A key event's fields and the flags they set.\n"
         "    flagFields: [\n" +
         flags +
         "    ],\n"
         "  },\n"
         "});\n";
}

}  // namespace mirvalde::page
