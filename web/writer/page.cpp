#include "page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "design_table.h"
#include "form.h"
#include "spoken.h"

namespace mirvalde::page {
namespace {

using design::ControlDesign;

// The form as its Load leaves it, taken from the rules themselves.
class LoadedForm final : public FormView {
 public:
  LoadedForm() {
    for (const auto& design : design::controls) shown_[design.control] = design.shownAtDesign;
    Form form(*this, [] { return [] { return 0.0; }; });
    form.form1_load();
  }

  [[nodiscard]] std::string answer() const override { return text(Control::Text1); }
  void setText(Control control, std::string_view text) override { texts_[control] = text; }
  void setShown(Control control, bool shown) override { shown_[control] = shown; }
  void setFocus(Control control) override { focus_ = control; }
  void setSpokenName(Control control, std::string_view name) override { names_[control] = name; }
  void tell(Control, std::string_view) override {}

  [[nodiscard]] std::string text(Control control) const { return find(texts_, control); }
  [[nodiscard]] std::string name(Control control) const { return find(names_, control); }
  [[nodiscard]] bool shown(Control control) const { return shown_.at(control); }
  [[nodiscard]] Control focus() const { return focus_; }

 private:
  static std::string find(const std::map<Control, std::string>& map, Control control) {
    const auto found = map.find(control);
    return found == map.end() ? std::string() : found->second;
  }

  std::map<Control, std::string> texts_;
  std::map<Control, std::string> names_;
  std::map<Control, bool> shown_;
  Control focus_ = Control::Form1;
};

std::string number(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.4g", value);
  return text.data();
}

std::string colour(design::Rgb rgb) {
  return "rgb(" + std::to_string(rgb.red) + ',' + std::to_string(rgb.green) + ',' +
         std::to_string(rgb.blue) + ')';
}

// Points at 96 dots per inch, as the desktop draws them.
double pointsToPixels(double points) { return points * 96 / 72; }

std::string_view alignment(design::Align align) {
  switch (align) {
    case design::Align::Left:
      return "left";
    case design::Align::Centre:
      return "center";
    case design::Align::Right:
      return "right";
  }
  return "left";
}

// The page's own subset of the Gothic face first, then `lists` of faces, then a generic family.
template <typename... Lists>
std::string families(std::string_view generic, const Lists&... lists) {
  std::string list = '"' + std::string(subsetFace) + '"';
  const auto add = [&](const auto& faces) {
    for (const std::string_view face : faces) (list += ",\"") += std::string(face) + '"';
  };
  (add(lists), ...);
  return (list += ',') += generic;
}

// The subset first: the same look on every device for everything the
// program draws. Then the designed faces and their desktop stand-ins, then
// the Gothic faces of the systems a school may have (Windows under its
// English name, the iPad; Chrome OS has Noto) for whatever else the learner
// types.
std::string fontProperties() {
  constexpr std::array<std::string_view, 3> moreGothic{"MS Gothic", "Hiragino Sans",
                                                       "Hiragino Kaku Gothic ProN"};
  return "--gothic:" + families("monospace", design::gothicFaces, moreGothic) +
         ";--heavy-gothic:" + families("sans-serif", design::heavyGothicFaces);
}

// The factor --px: CSS pixels for one pixel of the designed form, so that
// the whole form fits what the screen shows of the page. The dynamic
// viewport, where a browser knows it, leaves out a phone's address bar;
// --visible-height, set by the program, what an on-screen keyboard leaves.
std::string scaleRules() {
  const design::Rect form = design::pixels(design::formTwips);
  const auto fit = [&](std::string_view height) {
    return ":root{--px:min(100vw/" + std::to_string(form.width) + ",var(--visible-height,100" +
           std::string(height) + ")/" + std::to_string(form.height) + ")}";
  };
  return fit("vh") + "@supports (height:100dvh){" + fit("dvh") + "}\n";
}

// A line of `pixels` designed pixels, never thinner than the CSS pixel a
// screen can draw: a ring scaled down with a small form must still show.
std::string edge(int pixels) {
  return "max(" + std::to_string(pixels) + "px," + scaled(pixels) + ')';
}

std::string fontRule(const design::Font& font, bool fits) {
  const std::string size =
      fits ? "calc(" + number(pointsToPixels(font.points)) + "*var(--px)*var(--fit,1))"
           : scaled(pointsToPixels(font.points));
  const std::string_view family = font.face == design::Face::Gothic ? "gothic" : "heavy-gothic";
  return "font:" + std::to_string(static_cast<int>(font.weight)) + ' ' + size + " var(--" +
         std::string(family) + ");";
}

// Where a label's one line stands across it, as a flex container places it.
std::string_view justification(design::Align align) {
  switch (align) {
    case design::Align::Left:
      return "flex-start";
    case design::Align::Centre:
      return "center";
    case design::Align::Right:
      return "flex-end";
  }
  return "flex-start";
}

// What each kind of control needs beyond its place: labels centre their
// one line vertically, whatever the line's height (a reader's own style may
// space lines out to 1.5), so that its letters stay whole; the shrinking
// texts shrink their lettering (--fit, set by the front end) where they
// would not fit; the answer box has no edge of its own (its transparent one
// shows in a high-contrast theme, which draws every edge); buttons keep the
// system's look.
std::string controlRule(const ControlDesign& design, int stackOrder) {
  const design::Rect r = design::pixels(design.twips);
  std::string rule = '#' + std::string(designerName(design.control)) + "{left:" + scaled(r.left) +
                     ";top:" + scaled(r.top) + ";width:" + scaled(r.width) +
                     ";height:" + scaled(r.height) + ";z-index:" + std::to_string(stackOrder) + ';';
  if (design.background) rule += "background:" + colour(*design.background) + ';';
  if (design.textColour) rule += "color:" + colour(*design.textColour) + ';';
  if (design.kind != design::Kind::Picture) {
    rule += "text-align:" + std::string(alignment(design.align)) + ';';
  }
  switch (design.kind) {
    case design::Kind::Label:
      rule += "display:flex;align-items:center;justify-content:" +
              std::string(justification(design.align)) + ";white-space:pre;overflow:hidden;" +
              fontRule(*design.font, design::shrinksToFit(design.control));
      break;
    case design::Kind::TextBox:
      rule += "border:" + edge(1) + " solid transparent;padding:0;border-radius:0;outline:0;" +
              fontRule(*design.font, design::shrinksToFit(design.control));
      break;
    case design::Kind::Button:
      rule += "padding:0;" + fontRule(*design.font, false);
      break;
    case design::Kind::Picture:
      break;
  }
  rule.back() = '}';
  return rule + '\n';
}

std::string attribute(std::string_view name, std::string_view value) {
  return ' ' + std::string(name) + "=\"" + escaped(value) + '"';
}

// The pictures are vectors, sharp at whatever size the form is shown, on
// any screen, in one file each.
std::string pictureElement(const ControlDesign& design, const ControlSpeech& speech) {
  const design::Rect r = design::pixels(design.twips);
  return "<img" + attribute("src", design::pictureVector(design.picture)) +
         attribute("width", std::to_string(r.width)) +
         attribute("height", std::to_string(r.height)) + attribute("alt", speech.name);
}

// Labels a screen reader must read by a name of their own (the mark by its
// meaning, the strip) are pictures to it, as a symbol is; the others read
// the text they show.
std::string labelElement(const LoadedForm& form, Control control, const ControlSpeech& speech) {
  std::string name = form.name(control);
  if (name.empty()) name = speech.name;
  return "<div" +
         (name.empty() ? std::string() : attribute("role", "img") + attribute("aria-label", name));
}

std::string answerBoxElement(const ControlSpeech& speech) {
  // A text box, not a number box: it must hold whatever is typed, full-width
  // digits and kana minus signs included, as the desktop's does. The
  // on-screen keyboards' own layouts for "numeric" and "decimal" may lack
  // the minus sign (the iPhone's has none); the ordinary keyboard has it on
  // the iPad and on Chrome OS. Its Enter key moves on to "判定".
  return "<input" + attribute("type", "text") + attribute("inputmode", "text") +
         attribute("enterkeyhint", "next") +
         attribute("maxlength", std::to_string(design::answerMaxLength)) +
         attribute("autocomplete", "off") + attribute("autocapitalize", "off") +
         attribute("autocorrect", "off") + attribute("spellcheck", "false") +
         attribute("aria-label", speech.name);
}

std::string controlElement(const LoadedForm& form, const ControlDesign& design) {
  const ControlSpeech speech = speechOf(design.control);
  std::string element;
  std::string content;
  std::string_view closing = "</div>";
  switch (design.kind) {
    case design::Kind::Button:
      element = "<button" + attribute("type", "button");
      content = escaped(design.caption);
      closing = "</button>";
      break;
    case design::Kind::Label:
      element = labelElement(form, design.control, speech);
      content = escaped(form.text(design.control));
      break;
    case design::Kind::TextBox:
      element = answerBoxElement(speech);
      closing = "";
      break;
    case design::Kind::Picture:
      element = pictureElement(design, speech);
      closing = "";
      break;
  }
  element.insert(std::min(element.find(' '), element.size()),
                 attribute("id", designerName(design.control)));
  if (!speech.description.empty()) {
    element += attribute("aria-describedby", descriptionId(design.control));
  }
  if (form.focus() == design.control) element += " autofocus";
  if (!form.shown(design.control)) element += " hidden";
  return element + '>' + content + std::string(closing) + '\n';
}

// The order of the markup is the order of reading and of the Tab key: the
// controls by their tab index, and the pictures where they stand, the
// banner above all else first and the credit strip below it last.
std::vector<const ControlDesign*> readingOrder() {
  std::vector<const ControlDesign*> order;
  for (const auto& design : design::controls) order.push_back(&design);
  const auto key = [](const ControlDesign* design) {
    if (design->tabIndex) return *design->tabIndex;
    return design->twips.top < design::of(Control::Command1).twips.top ? -1 : 1000;
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](const auto* a, const auto* b) { return key(a) < key(b); });
  return order;
}

char32_t codePoint(std::string_view character) {
  const auto byte = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(character[i]));
  };
  switch (character.size()) {
    case 1:
      return byte(0);
    case 2:
      return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
      return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default:
      return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
             (byte(3) & 0x3F);
  }
}

}  // namespace

std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    result.emplace_back(text.substr(i, length));
    i += length;
  }
  return result;
}

std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string scaled(double pixels) { return "calc(" + number(pixels) + "*var(--px))"; }

std::string descriptionId(Control control) {
  return std::string(designerName(control)) + "-description";
}

std::string formCss() {
  const design::Rect form = design::pixels(design::formTwips);
  std::string css = scaleRules();
  css += ":root{" + fontProperties() + "}\n";
  css += "html{background:" + colour(design::formBackground) + "}\n";
  css += "#Form1{position:relative;overflow:hidden;width:" + scaled(form.width) +
         ";height:" + scaled(form.height) + ";background:" + colour(design::formBackground) + "}\n";
  css += "#Form1>*,#Form1>h1>*{position:absolute;box-sizing:border-box;margin:0}\n";
  int stackOrder = 0;
  for (const auto& design : design::controls) css += controlRule(design, ++stackOrder);
  // Where the focus is: the buttons have the browser's ring; the box, yellow
  // on the yellow strip, a ring of its own in its text's colour, inside its
  // edge so that it covers none of its neighbours. A high-contrast theme
  // draws it in the theme's colour for what is selected.
  const std::string box = '#' + std::string(designerName(Control::Text1));
  css += box + ":focus{outline:" + edge(2) + " solid currentColor;outline-offset:calc(-1*" +
         edge(2) + ")}\n";
  css += "@media (forced-colors:active){" + box + ":focus{outline-color:Highlight}}\n";
  return css;
}

std::string formHtml() {
  const LoadedForm loaded;
  // The page's one landmark holds the form, which is an application to a
  // screen reader: it has a complete keyboard model of its own, and keys
  // typed in it must reach it, never a screen reader's browse-mode commands
  // (digits move to headings there). Orca presents every focus move in it
  // as it comes, and keeps to focus mode in it.
  std::string html = "<main>\n<div" + attribute("id", designerName(Control::Form1)) +
                     attribute("role", "application") +
                     attribute("aria-label", design::formCaption) + ">\n";
  for (const ControlDesign* design : readingOrder()) {
    // The title banner is the page's heading: a screen reader's list of
    // headings starts there. The heading itself takes no room of its own.
    const bool title = design->picture == "title";
    if (title) html += "<h1>";
    html += controlElement(loaded, *design);
    if (title) html.insert(html.size() - 1, "</h1>");
  }
  html += "</div>\n</main>\n<div hidden>\n";
  for (const ControlSpeech& speech : controlSpeech()) {
    if (speech.description.empty()) continue;
    html += "<p" + attribute("id", descriptionId(speech.control)) + '>' +
            escaped(speech.description) + "</p>\n";
  }
  return html + "</div>\n";
}

std::string drawnCharacters() {
  std::string drawn;
  for (const auto& design : design::controls) drawn += design.caption;
  for (const Verdict verdict : {Verdict::Empty, Verdict::Correct, Verdict::Wrong}) {
    drawn += mark(verdict);
  }
  for (std::int16_t n = 0; n < 10; ++n) drawn += questionHeading(n);
  drawn += expression(-1, 1) + expression(0, 0);
  // An answer as typed: narrow, or full-width through an input method, with
  // the signs and the point a number may carry.
  drawn += " +-.０１２３４５６７８９＋－．";
  std::set<std::string> unique;
  for (const std::string& character : characters(drawn)) unique.insert(character);
  std::vector<std::string> sorted(unique.begin(), unique.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return codePoint(a) < codePoint(b); });
  std::string result;
  for (const std::string& character : sorted) result += character;
  return result;
}

}  // namespace mirvalde::page
