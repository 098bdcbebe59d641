/*
 * Checks readNumber, which takes the number at the start of a text: leading blanks, one optional
 * sign, then digits with at most one point, in narrow or full-width forms, stopping at the first
 * character that does not fit. A text with no digit there reads 0. A value beyond a double reads
 * as infinity and one too small reads 0. The result does not depend on the C locale's decimal
 * separator.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "drill.h"
#include "printable.h"

namespace mirvalde {
namespace {

struct ReadCase {
  std::string text;
  double value;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
  return out << testing::printable(c.text) << " reads " << c.value;
}

class ReadNumberTest : public ::testing::TestWithParam<ReadCase> {};

// EXPECT_EQ needs an exact match, not a near one.
TEST_P(ReadNumberTest, ReadsTheLeadingNumber) {
  EXPECT_EQ(readNumber(GetParam().text), GetParam().value);
}

// A second point ends the number, as in 1.2.3, and a lone point or sign has no digit, so it reads
// 0.
INSTANTIATE_TEST_SUITE_P(
    Narrow, ReadNumberTest,
    ::testing::Values(ReadCase{"-12", -12}, ReadCase{"+5", 5}, ReadCase{"3.0", 3},
                      ReadCase{"12abc", 12}, ReadCase{"-", 0}, ReadCase{"", 0}, ReadCase{"abc", 0},
                      ReadCase{"5.25", 5.25}, ReadCase{"5.", 5}, ReadCase{".5", 0.5},
                      ReadCase{"-.5", -0.5}, ReadCase{".", 0}, ReadCase{" \t 7", 7},
                      ReadCase{"1.2.3", 1.2}, ReadCase{"007", 7}, ReadCase{"999", 999},
                      ReadCase{"1000", 1000}, ReadCase{"-1000", -1000}));

// Exponents, radix prefixes, blanks between digits and a second sign all end
// the number where they stand.
INSTANTIATE_TEST_SUITE_P(StopsEarly, ReadNumberTest,
                         ::testing::Values(ReadCase{"1e3", 1}, ReadCase{"2E-1", 2},
                                           ReadCase{"0x10", 0}, ReadCase{"&H10", 0},
                                           ReadCase{"1 2", 1}, ReadCase{"- 5", 0},
                                           ReadCase{"--5", 0}, ReadCase{"+-5", 0},
                                           ReadCase{"inf", 0}, ReadCase{"nan", 0},
                                           ReadCase{std::string("7\0"
                                                                "8",
                                                                3),
                                                    7}));

// A long vowel mark reads as minus only where a sign may stand: ５ｰ３ stops at it, and ｰｰ5 has a
// second sign. Narrow and full-width digits mix freely. An ideographic blank is skipped as a
// leading blank but ends the number between digits.
INSTANTIATE_TEST_SUITE_P(FullWidth, ReadNumberTest,
                         ::testing::Values(ReadCase{"１２", 12}, ReadCase{"－５", -5},
                                           ReadCase{"−５", -5}, ReadCase{"ー5", -5},
                                           ReadCase{"ｰ５", -5}, ReadCase{"\u2010１２", -12},
                                           ReadCase{"\u20117", -7}, ReadCase{"ｰｰ5", 0},
                                           ReadCase{"５ｰ３", 5}, ReadCase{"＋７", 7},
                                           ReadCase{"１．５", 1.5}, ReadCase{"　７", 7},
                                           ReadCase{"\u3000 \t-３", -3}, ReadCase{"1２3", 123},
                                           ReadCase{"０１２３４５６７８９", 123456789},
                                           ReadCase{"１　２", 1}, ReadCase{"１２円", 12}));

// Bytes that are not UTF-8 end the number like any other character.
INSTANTIATE_TEST_SUITE_P(NotUtf8, ReadNumberTest,
                         ::testing::Values(ReadCase{"\xff", 0},
                                           ReadCase{"12\xff"
                                                    "3",
                                                    12},
                                           ReadCase{"1\xef\xbc", 1}, ReadCase{"\xef\xbc\x91", 1},
                                           ReadCase{"\xef\xbc", 0},
                                           ReadCase{"\x80"
                                                    "5",
                                                    0},
                                           ReadCase{"4\xe3\x80", 4}));

// Four hundred digits go past the largest double, about 1.8e308, so the reading is infinite and
// keeps its sign, and it is still above answerLimit.
TEST(ReadNumberTest, TooLargeForADoubleIsInfinite) {
  const std::string huge = "1" + std::string(400, '0');
  EXPECT_EQ(readNumber(huge), std::numeric_limits<double>::infinity());
  EXPECT_EQ(readNumber("-" + huge + ".5"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(readNumber("１" + std::string(400, '9')), std::numeric_limits<double>::infinity());
  EXPECT_GT(readNumber(huge), answerLimit);
}

// A 1 after 400 zeros past the point is below the smallest double, so it reads 0; a minus sign may
// give -0, which still compares equal to 0.
TEST(ReadNumberTest, TooSmallForADoubleIsZero) {
  EXPECT_EQ(readNumber("0." + std::string(400, '0') + "1"), 0);
  EXPECT_EQ(readNumber("-000." + std::string(400, '0') + "1"), 0);
}

// A hundred thousand leading zeros or trailing decimals must not cut the reading short.
TEST(ReadNumberTest, LongTextsReadInFull) {
  EXPECT_EQ(readNumber(std::string(100000, '0') + "42"), 42);
  EXPECT_EQ(readNumber("1." + std::string(100000, '0')), 1);
}

// Qt programs take the locale from the environment; under de_DE the decimal
// separator is a comma and strtod reads "5.25" as 5.
TEST(ReadNumberTest, IgnoresACommaDecimalLocale) {
  // setlocale returns nullptr when the locale is not installed, and the test then stops before
  // anything has been changed.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "the comma locale is built by the make_comma_locale test (LOCPATH)";
  // strtod reading 5.25 as 5 shows the comma locale is in force, so the checks that follow test
  // something.
  EXPECT_EQ(std::strtod("5.25", nullptr), 5.0) << "the locale is not in force";
  EXPECT_EQ(readNumber("5.25"), 5.25);
  EXPECT_EQ(readNumber("５．２５"), 5.25);
  // readNumber never takes a comma as the decimal point, so 5,25 stops at the comma.
  EXPECT_EQ(readNumber("5,25"), 5);
  // Puts back the C locale for later tests in the same process. The checks above are EXPECTs, so a
  // failure still reaches this line.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace mirvalde
