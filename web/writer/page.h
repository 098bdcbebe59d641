// Form1 as a web page: its style sheet and its markup, written from the
// design table and from what the form's Load leaves on show, so that the
// page paints the form before any program has run in it. The web front end
// (web/) then finds every control by its designer name, its HTML id.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controls.h"

namespace mirvalde::page {

/// The family name of the page's subset of the Gothic face. The face's
/// licence forbids its own name on a derived font.
inline constexpr std::string_view subsetFace = "Mirvalde Gothic";

/// The style sheet of Form1 and its controls: places, sizes, colours,
/// alignment and fonts in CSS pixels of the designed form, scaled by the
/// custom property --px so that the form fits the window at its designed
/// proportions.
[[nodiscard]] std::string formCss();

/// Form1's markup, the controls in the state the form's Load leaves them:
/// texts, which ones are shown, spoken names, and the focus (autofocus).
[[nodiscard]] std::string formHtml();

/// Every character the program draws itself: captions, headings,
/// expressions, marks, and the characters of a typed answer. The page's
/// font carries these and no others. UTF-8, each character once, in
/// code point order.
[[nodiscard]] std::string drawnCharacters();

/// The characters of a UTF-8 text, each as its own UTF-8.
[[nodiscard]] std::vector<std::string> characters(std::string_view text);

/// A text as HTML content or attribute value.
[[nodiscard]] std::string escaped(std::string_view text);

/// A length of the designed form, in its pixels, as CSS scaled by --px.
[[nodiscard]] std::string scaled(double pixels);

/// The HTML id of a control's description, where the speech table gives it one.
[[nodiscard]] std::string descriptionId(Control control);

}  // namespace mirvalde::page
