#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "drill.h"

namespace mirvalde {
namespace {

// What a Japanese input method types in place of the narrow characters of a
// number. The minus key gives "ー" in kana mode and "ｰ" in half-width kana
// mode; some keyboard layouts and converters give a hyphen ("‐", or the
// non-breaking "‑") where a minus sign is meant.
constexpr std::pair<std::string_view, char> wideForms[] = {
    {"\u3000", ' '}, {"＋", '+'},     {"－", '-'},     {"−", '-'},  {"ー", '-'},
    {"ｰ", '-'},      {"\u2010", '-'}, {"\u2011", '-'}, {"．", '.'}, {"０", '0'},
    {"１", '1'},     {"２", '2'},     {"３", '3'},     {"４", '4'}, {"５", '5'},
    {"６", '6'},     {"７", '7'},     {"８", '8'},     {"９", '9'},
};

// Walks a text one character at a time, as the narrow character it stands for.
// Any other character, and any byte that does not begin valid UTF-8, reads as
// '\0' and so ends the number.
class NarrowReader {
 public:
  explicit NarrowReader(std::string_view text) : rest_(text) { look(); }

  [[nodiscard]] char current() const noexcept { return current_; }
  void advance() noexcept {
    rest_.remove_prefix(length_);
    look();
  }

 private:
  void look() noexcept {
    current_ = '\0';
    length_ = 0;
    if (rest_.empty()) return;
    if (static_cast<unsigned char>(rest_.front()) < 0x80) {
      current_ = rest_.front();
      length_ = 1;
      return;
    }
    for (const auto& [wide, narrow] : wideForms) {
      if (rest_.starts_with(wide)) {
        current_ = narrow;
        length_ = wide.size();
        return;
      }
    }
  }

  std::string_view rest_;
  char current_ = '\0';
  std::size_t length_ = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// from_chars leaves the value alone when it is out of range: too large, or so
// small that it rounds to zero. Only a non-zero digit before the point makes it large.
double outOfRangeValue(std::string_view digits) {
  const auto integerPart = digits.substr(0, digits.find('.'));
  const bool large = integerPart.find_first_not_of('0') != std::string_view::npos;
  return large ? std::numeric_limits<double>::infinity() : 0.0;
}

// The value of narrow decimal digits with at most one point, in any locale.
double decimalValue(const std::string& digits) {
#if defined(__cpp_lib_to_chars)
  // from_chars, unlike strtod and streams, never looks at the locale.
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc::result_out_of_range ? outOfRangeValue(digits) : value;
#elif defined(__EMSCRIPTEN__)
  // Emscripten's library has no from_chars for floating point; its C
  // library, musl, reads the point the same in every locale.
  errno = 0;
  const double value = std::strtod(digits.c_str(), nullptr);
  return errno == ERANGE ? outOfRangeValue(digits) : value;
#else
#error "reading a number needs from_chars for double, or a strtod that ignores the locale"
#endif
}

}  // namespace

double readNumber(std::string_view text) {
  NarrowReader reader(text);
  while (reader.current() == ' ' || reader.current() == '\t') reader.advance();

  bool negative = false;
  if (reader.current() == '+' || reader.current() == '-') {
    negative = reader.current() == '-';
    reader.advance();
  }

  std::string digits;  // the number in narrow characters, without its sign
  bool seenDigit = false;
  bool seenPoint = false;
  for (;; reader.advance()) {
    const char c = reader.current();
    if (isDigit(c)) {
      seenDigit = true;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
    digits += c;
  }
  if (!seenDigit) return 0;

  const double value = decimalValue(digits);
  return negative ? -value : value;
}

}  // namespace mirvalde
