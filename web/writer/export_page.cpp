// Writes Form1 for the web page, from the design table and the form's rules:
//   export_page css         the form's style sheet
//   export_page html        the form's markup, as its Load leaves it
//   export_page characters  every character the program draws, for the font subset
//   export_page bridge      the numbers dom.js shares with the program, as a JS library
#include <cstdio>
#include <string>
#include <string_view>

#include "bridge.h"
#include "page.h"

int main(int argc, char** argv) {
  const std::string_view what = argc == 2 ? argv[1] : "";
  std::string text;
  if (what == "css") {
    text = mirvalde::page::formCss();
  } else if (what == "html") {
    text = mirvalde::page::formHtml();
  } else if (what == "characters") {
    text = mirvalde::page::drawnCharacters();
  } else if (what == "bridge") {
    text = mirvalde::page::bridgeLibrary();
  } else {
    std::fputs("usage: export_page css|html|characters|bridge\n", stderr);
    return 2;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
