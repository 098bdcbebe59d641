// Fuzzes answer reading and judging with arbitrary bytes: invalid UTF-8,
// full-width characters, long digit runs, embedded NULs. Every input is read
// twice, by readNumber and by the plain reading below, written on its own from
// the rules of a leading number, and the two must agree; judging must keep the
// drill's rules whatever the answer.
//
// The input's last bytes choose the drill's state (range and addends); the
// rest, optionally after the sum's digits, is the answer.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "drill.h"

namespace {

using mirvalde::Drill;
using mirvalde::Verdict;

// Characters an input method types in place of a number's narrow ones, by
// code point. Add a form here when readNumber learns it.
struct WideForm {
  char32_t codePoint;
  char narrow;
};
// clang-format off
constexpr WideForm wideForms[] = {
    {0x3000, ' '},                                              // ideographic blank
    {0xFF0B, '+'},                                              // plus
    {0xFF0D, '-'}, {0x2212, '-'},                               // minus signs
    {0x30FC, '-'}, {0xFF70, '-'},                               // long vowel marks
    {0x2010, '-'}, {0x2011, '-'},                               // hyphens
    {0xFF0E, '.'},                                              // point
    {0xFF10, '0'}, {0xFF11, '1'}, {0xFF12, '2'}, {0xFF13, '3'}, {0xFF14, '4'},
    {0xFF15, '5'}, {0xFF16, '6'}, {0xFF17, '7'}, {0xFF18, '8'}, {0xFF19, '9'},
};
// clang-format on

// One character of well-formed UTF-8 at the start of `text`, with its length;
// nothing for a malformed, overlong or surrogate sequence.
std::optional<std::pair<char32_t, std::size_t>> decode(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead < 0x80) return std::pair{char32_t{lead}, std::size_t{1}};
  if (lead >= 0xC0 && lead < 0xE0) length = 2, code = lead & 0x1F, least = 0x80;
  if (lead >= 0xE0 && lead < 0xF0) length = 3, code = lead & 0x0F, least = 0x800;
  if (lead >= 0xF0 && lead < 0xF8) length = 4, code = lead & 0x07, least = 0x10000;
  if (length == 0 || text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | (byte(i) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return std::pair{code, length};
}

// The text as narrow characters, up to the first character that has none.
std::string narrowed(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const auto decoded = decode(text);
    if (!decoded) break;
    const auto [code, length] = *decoded;
    char narrow = '\0';
    if (code < 0x80) narrow = static_cast<char>(code);
    for (const WideForm& form : wideForms) {
      if (form.codePoint == code) narrow = form.narrow;
    }
    if (narrow == '\0') break;
    out += narrow;
    text.remove_prefix(length);
  }
  return out;
}

// Skip blanks, take a sign, take digits with at most one point, stop; no digit
// reads 0. strtod gives the value: out of range it is infinite or tiny.
double plainReading(std::string_view text) {
  const std::string s = narrowed(text);
  std::size_t i = s.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  const std::size_t start = i;
  if (s[i] == '+' || s[i] == '-') ++i;
  bool digit = false;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digit = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return 0;
  return std::strtod(s.substr(start, i - start).c_str(), nullptr);
}

[[noreturn]] void finding(const char* what, double value = 0, double expected = 0) {
  std::fprintf(stderr, "finding: %s (%.17g, expected %.17g)\n", what, value, expected);
  std::abort();
}

// r in [0, 1): a probability of exactly 1 is moved just below it.
double unitDraw(FuzzedDataProvider& data) {
  const double r = data.ConsumeProbability<double>();
  return r < 1 ? r : std::nextafter(1.0, 0.0);
}

// A drill started on draws from the input, widened by 0, 1, or all but one or
// all of the right answers that reach the range limit, then asked one question.
Drill drillFrom(FuzzedDataProvider& data) {
  const int widest = mirvalde::rangeLimit - Drill::initialRange;
  const int widenings[] = {0, 1, widest - 1, widest, widest + 1};
  const int rightAnswers = data.PickValueInArray(widenings);
  const double first = unitDraw(data);
  const double second = unitDraw(data);
  Drill drill([=] {
    return [=, drawn = 0]() mutable {
      return drawn++ < 2 * rightAnswers ? 0.5 : (drawn % 2 ? first : second);
    };
  });
  drill.start();
  for (int i = 0; i < rightAnswers; ++i) {
    drill.nextQuestion();
    if (drill.judge("0") != Verdict::Correct) finding("0 + 0 answered 0 is not right");
  }
  drill.nextQuestion();
  return drill;
}

void checkReading(std::string_view answer) {
  const double value = mirvalde::readNumber(answer);
  if (std::isnan(value)) finding("readNumber gave NaN");
  const double expected = plainReading(answer);
  if (value != expected) finding("readNumber disagrees with the plain reading", value, expected);
}

void checkJudging(Drill drill, std::string_view answer) {
  const Drill before = drill;
  const double h = before.operandRange();
  const double sum = static_cast<double>(before.firstOperand()) + before.secondOperand();
  if (before.firstOperand() < -h || before.firstOperand() > h - 1) finding("first addend", sum);
  if (before.secondOperand() < -h || before.secondOperand() > h - 1) finding("second addend", sum);

  const Verdict verdict = drill.judge(answer);
  if ((verdict == Verdict::Empty) != answer.empty()) finding("Empty for a non-empty text or not");
  if (verdict == Verdict::Correct && plainReading(answer) != sum)
    finding("Correct but not the sum");
  if (verdict == Verdict::Wrong && plainReading(answer) == sum) finding("Wrong but the sum");

  const bool widens = verdict == Verdict::Correct && before.operandRange() < mirvalde::rangeLimit;
  if (drill.operandRange() != before.operandRange() + (widens ? 1 : 0)) finding("range", h);
  if (drill.operandRange() > mirvalde::rangeLimit) finding("range past its limit", h);
  if (drill.questionNumber() != before.questionNumber() ||
      drill.firstOperand() != before.firstOperand() ||
      drill.secondOperand() != before.secondOperand() ||
      drill.expressionText() != before.expressionText()) {
    finding("judging changed the question");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  const Drill drill = drillFrom(data);
  std::string answer;
  if (data.ConsumeBool()) {
    const double sum = static_cast<double>(drill.firstOperand()) + drill.secondOperand();
    answer = std::to_string(static_cast<int>(sum));
  }
  answer += data.ConsumeRemainingBytesAsString();
  checkReading(answer);
  checkJudging(drill, answer);
  return 0;
}
