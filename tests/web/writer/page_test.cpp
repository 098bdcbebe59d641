// Form1 as the web page writes it: the markup must show what the form's
// Load leaves on show, in the tab order of the table, and the style sheet
// must place every control where the table does, so that the page looks
// and tabs as the desktop window before its program has loaded.
#include "page.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "design_table.h"
#include "drill.h"

namespace mirvalde::page {
namespace {

// The opening tag of the element with that id, or "" when there is none.
std::string openingTag(const std::string& html, Control control) {
  const std::string id = "id=\"" + std::string(designerName(control)) + '"';
  const auto at = html.find(id);
  if (at == std::string::npos) return "";
  const auto start = html.rfind('<', at);
  return html.substr(start, html.find('>', at) - start + 1);
}

bool hasAttribute(const std::string& tag, const std::string& attribute) {
  return std::regex_search(tag, std::regex(' ' + attribute + "(=|>| )"));
}

TEST(PageMarkup, EveryControlOnceUnderItsDesignerName) {
  const std::string html = formHtml();
  for (const Control control : allControls) {
    SCOPED_TRACE(designerName(control));
    const std::string id = "id=\"" + std::string(designerName(control)) + '"';
    const auto first = html.find(id);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(html.find(id, first + 1), std::string::npos);
  }
}

TEST(PageMarkup, ShowsWhatTheLoadLeavesOnShowWithTheFocusOnPose) {
  const std::string html = formHtml();
  for (const Control control : allControls) {
    SCOPED_TRACE(designerName(control));
    const bool shown = control == Control::Form1 || control == Control::Command1 ||
                       control == Control::Image1 || control == Control::Image2;
    const std::string tag = openingTag(html, control);
    EXPECT_EQ(hasAttribute(tag, "hidden"), !shown) << tag;
    EXPECT_EQ(hasAttribute(tag, "autofocus"), control == Control::Command1) << tag;
  }
  EXPECT_NE(html.find(">第0問</div>"), std::string::npos);
  EXPECT_NE(openingTag(html, Control::Label4).find("aria-label=\"未判定\""), std::string::npos);
}

// Keys typed in the form must reach it, never a screen reader's browse-mode
// commands; the page keeps a main landmark and the banner as its heading for
// one who browses it.
TEST(PageMarkup, FormIsAnApplicationInTheMainLandmark) {
  const std::string html = formHtml();
  const std::string form = openingTag(html, Control::Form1);
  EXPECT_NE(form.find("role=\"application\""), std::string::npos) << form;
  EXPECT_NE(form.find("aria-label=\"Mirvalde\""), std::string::npos) << form;
  const auto main = html.find("<main>");
  const auto formAt = html.find(form);
  const auto heading = html.find("<h1>");
  const auto mainEnd = html.find("</main>");
  EXPECT_LT(main, formAt);
  EXPECT_LT(formAt, heading);
  EXPECT_LT(heading, mainEnd);
  EXPECT_NE(mainEnd, std::string::npos);
}

TEST(PageMarkup, ControlsThatTakeTheFocusComeInTabOrder) {
  const std::string html = formHtml();
  std::vector<std::pair<int, std::size_t>> places;  // tab index, place in the markup
  for (const auto& design : design::controls) {
    if (design.kind != design::Kind::Button && design.kind != design::Kind::TextBox) continue;
    places.emplace_back(*design.tabIndex, html.find(openingTag(html, design.control)));
  }
  std::sort(places.begin(), places.end());
  for (std::size_t i = 1; i < places.size(); ++i) EXPECT_LT(places[i - 1].second, places[i].second);
  // Only these take the focus: no tabindex anywhere.
  EXPECT_EQ(html.find("tabindex"), std::string::npos);
}

TEST(PageMarkup, AnswerBoxIsATextBoxOfTheDesktopsLength) {
  const std::string tag = openingTag(formHtml(), Control::Text1);
  EXPECT_EQ(tag.rfind("<input", 0), 0U) << tag;
  EXPECT_NE(tag.find("type=\"text\""), std::string::npos);
  EXPECT_NE(tag.find("maxlength=\"" + std::to_string(design::answerMaxLength) + '"'),
            std::string::npos);
  EXPECT_NE(tag.find("aria-label=\"答え\""), std::string::npos);
}

TEST(PageMarkup, DescriptionsReferredToExist) {
  const std::string html = formHtml();
  const std::regex describedBy("aria-describedby=\"([^\"]+)\"");
  int references = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), describedBy);
       it != std::sregex_iterator(); ++it, ++references) {
    EXPECT_NE(html.find("id=\"" + (*it)[1].str() + '"'), std::string::npos) << (*it)[1];
  }
  EXPECT_GT(references, 0);
}

// Places in the designed form's pixels (twips / 15), each scaled by --px,
// the factor that fits the 416 × 207 form into the window.
TEST(PageStyle, EveryControlWhereTheTableSaysScaledByTheFormsFactor) {
  const std::string css = formCss();
  const std::vector<std::string> places = {
      "#Label5{left:calc(8*var(--px));top:calc(120*var(--px));width:calc(337*var(--px));height:"
      "calc(49*var(--px));",
      "#Command1{left:calc(248*var(--px));top:calc(80*var(--px));width:calc(81*var(--px));height:"
      "calc(33*var(--px));",
      "#Label2{left:calc(8*var(--px));top:calc(80*var(--px));width:calc(153*var(--px));height:calc("
      "33*var(--px));",
      "#Label3{left:calc(8*var(--px));top:calc(128*var(--px));width:calc(249*var(--px));height:"
      "calc(41*var(--px));",
      "#Text1{left:calc(256*var(--px));top:calc(128*var(--px));width:calc(89*var(--px));height:"
      "calc(33*var(--px));",
      "#Label4{left:calc(352*var(--px));top:calc(120*var(--px));width:calc(57*var(--px));height:"
      "calc(49*var(--px));",
      "#Command2{left:calc(328*var(--px));top:calc(80*var(--px));width:calc(81*var(--px));height:"
      "calc(33*var(--px));",
      "#Image1{left:calc(8*var(--px));top:calc(8*var(--px));width:calc(401*var(--px));height:calc("
      "65*var(--px));",
      "#Image2{left:calc(136*var(--px));top:calc(176*var(--px));width:calc(277*var(--px));height:"
      "calc(26*var(--px));",
  };
  for (const std::string& place : places) EXPECT_NE(css.find(place), std::string::npos) << place;
  // Of the window, or of what an on-screen keyboard leaves of it.
  EXPECT_NE(css.find("--px:min(100vw/416,var(--visible-height,100vh)/207)"), std::string::npos);
}

TEST(PageStyle, FontsInPixelsAtNinetySixDotsPerInch) {
  const std::string css = formCss();
  // 24 points bold for the expression, which shrinks to fit, 15.75 for the
  // buttons, 36 for the mark, which never needs to.
  EXPECT_NE(css.find("font:700 calc(32*var(--px)*var(--fit,1)) var(--gothic)"), std::string::npos);
  EXPECT_NE(css.find("font:700 calc(21*var(--px)) var(--gothic)"), std::string::npos);
  EXPECT_NE(css.find("font:700 calc(48*var(--px)) var(--gothic)"), std::string::npos);
  EXPECT_NE(css.find("--gothic:\"Mirvalde Gothic\",\"ＭＳ ゴシック\""), std::string::npos);
}

// Every text the program can draw is in the font: the widest and the
// longest expressions, the last heading, the marks and the captions.
TEST(PageFont, CarriesEveryCharacterTheProgramDraws) {
  const std::string drawn = drawnCharacters();
  std::string texts = questionHeading(32767) + expression(-500, -500) + expression(499, 499) +
                      expression(0, 7) + "○×？出題判定－１２３４５６７８９０";
  for (const std::string& character : characters(texts)) {
    EXPECT_NE(drawn.find(character), std::string::npos) << character;
  }
  // Each once: the subset is asked for nothing twice.
  std::set<std::string> seen;
  for (const std::string& character : characters(drawn)) {
    EXPECT_TRUE(seen.insert(character).second) << character;
  }
}

TEST(PageText, EscapedForHtml) {
  EXPECT_EQ(escaped("<b a=\"1\">&</b>"), "&lt;b a=&quot;1&quot;&gt;&amp;&lt;/b&gt;");
  EXPECT_EQ(escaped("第1問"), "第1問");
}

}  // namespace
}  // namespace mirvalde::page
