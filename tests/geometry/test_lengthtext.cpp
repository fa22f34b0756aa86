// Lengths and angles written as text and read back: feet, inches, fractions, decimals, bearings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/lengthtext.h"
#include "shell/globals.h"

namespace {

// Pairs the writers of lengths and angles with their readers, each through a small wrapper that
// owns the buffer and returns a value easy to compare. The tests walk tables of text and number,
// then send written lengths back through the reader. A code picks the format on writing, and the
// readers report the code they recognised together with an error number. Only the dimension test
// touches shared state, the window options hook, and it restores it.
std::string all(double inches, uchar code) {
  char buf[64];
  cscAll(buf, inches, code);
  return buf;
}

std::string angle(double degrees, uchar code, long offset = 0) {
  char buf[64];
  cscAngle(buf, degrees, code, offset);
  return buf;
}

// The position starts at 0 and must end at the text's length, which is what lets a caller append
// the next piece there.
std::string sixteenths(long v, int withFeet) {
  char buf[64];
  int pos = 0;
  csc16(v, buf, pos, withFeet);
  EXPECT_EQ(pos, static_cast<int>(std::string(buf).size()));
  return buf;
}

std::string dimension(double inches) {
  char buf[64];
  int len = -1;
  numToText(inches, buf, len);
  EXPECT_EQ(len, static_cast<int>(std::string(buf).size()));
  return buf;
}

struct Parsed {
  double value;
  int code;
  int err;
};

// The reader takes a writable pointer, so it works on a copy of the literal. The odd starting
// values 99 and -1 make an output that was left unset stand out.
Parsed length(const char* text) {
  std::string s = text;
  uchar code = 99;
  int err = -1;
  double v = icnfAll(s.data(), code, err);
  return {v, code, err};
}

Parsed readAngle(const char* text, long offset = 0) {
  std::string s = text;
  uchar code = 99;
  int err = -1;
  double v = icnAngle(s.data(), code, err, offset);
  return {v, code, err};
}

}  // namespace

TEST(LengthText, DecimalAppendsAtThePosition) {
  char buf[32] = "x=";
  int pos = 2;
  csc0(-305, buf, pos);
  EXPECT_STREQ(buf, "x=-305");
  EXPECT_EQ(pos, 6);
  pos = 0;
  csc0(0, buf, pos);
  EXPECT_STREQ(buf, "0");
}

// Values count sixteenths of an inch. 200 is 192 + 8, so with feet it reads one foot and a half
// inch. Exactly 192 stays "12", and feet appear from 193 on.
TEST(LengthText, SixteenthsWithAndWithoutFeet) {
  struct Row {
    long v;
    int feet;
    const char* text;
  } rows[] = {
      {200, 1, "1'1/2"}, {24, 0, "1 1/2"}, {8, 0, "1/2"},  {192, 1, "12"},  {193, 1, "1'1/16"},
      {0, 0, "0"},       {16, 0, "1"},     {12, 0, "3/4"}, {400, 1, "2'1"}, {400, 0, "25"},
  };
  for (const Row& r : rows) EXPECT_EQ(sixteenths(r.v, r.feet), r.text) << r.v;
}

// Code 0 writes inches with a fraction, 1 feet and inches, 2 decimal feet, 3 decimal inches and 4
// a percentage. For code 2, 42.48 / 12 gives 3.54. Whole numbers in the two decimal length formats
// keep their point, as in "12.".
TEST(LengthText, EveryLengthFormat) {
  struct Row {
    double inches;
    uchar code;
    const char* text;
  } rows[] = {
      {42.5, 0, "42 1/2"}, {42.5, 1, "3'6 1/2"}, {42.48, 2, "3.54'"},  {42.5, 3, "42.5"},
      {12.5, 4, "12.5%"},  {12, 2, "1.'"},       {-3, 0, "-3"},        {12, 3, "12."},
      {0.0625, 0, "1/16"}, {-42.5, 1, "-3'6 1/2"}, {1.0 / 3, 3, "0.333333"},
  };
  for (const Row& r : rows) EXPECT_EQ(all(r.inches, r.code), r.text) << r.inches << " code " << int(r.code);
}

TEST(LengthText, LongLengthsKeepTheirWholePart) {
  // A 16-bit whole part turned 2048 inches and more into nonsense.
  EXPECT_EQ(all(2048, 3), "2048.");
  EXPECT_EQ(all(40000.25, 3), "40000.25");
  EXPECT_EQ(all(3000, 2), "250.'");
  EXPECT_EQ(all(3000, 1), "250'0");
  char buf[32];
  cscf(123456.5, buf);
  EXPECT_STREQ(buf, "123456.5");
}

// For 45.5042 the fraction gives 30.252 minutes, and the .252 gives 15 seconds. Code 3 writes
// bearings clockwise from north, so 135 lies 45 degrees east of south. The offset is in seconds
// and is taken off before writing: 90 degrees less 90 * 3600 seconds is due north.
TEST(LengthText, Angles) {
  struct Row {
    double deg;
    uchar code;
    long offset;
    const char* text;
  } rows[] = {
      {45.5042, 0, 0, "45d 30' 15\""},  {45.5, 1, 0, "45d 30'"},      {45.5, 2, 0, "45.5"},
      {315, 3, 0, "N45dW"},             {45, 3, 0, "N45dE"},          {225, 3, 0, "S45dW"},
      {135, 3, 0, "S45dE"},             {45.5042, 3, 0, "N45d 30' 15\"E"},
      {90, 3, 90 * 3600, "N0dE"},       {-30, 0, 0, "-30d"},          {45, 0, 0, "45d"},
      // Rounding up to the next minute carries into the degrees.
      {45.996, 1, 0, "46d "},           {45.99999, 0, 0, "46d"},
  };
  for (const Row& r : rows) EXPECT_EQ(angle(r.deg, r.code, r.offset), r.text) << r.deg << " code " << int(r.code);
}

// Without the eighths option the inches are rounded, so 11.6 becomes 12 and shows as one foot,
// while 0.4 becomes nothing at all. With it, the .6 of 40.6 is 4.8 eighths and is written as a 5
// after the inch mark.
TEST(LengthText, DimensionText) {
  struct Row {
    double inches;
    bool eighths;
    const char* text;
  } rows[] = {
      {40, false, "3'4"}, {4, false, "4\""}, {40.6, true, "3'4\"5"}, {0, false, ""},
      {0.4, false, ""},   {24, false, "2'"}, {0.5, true, "0\"4"},    {11.6, false, "1'"},
  };
  unsigned (*saved)() = shellLink::windowOptions;
  for (const Row& r : rows) {
    // The plus turns each captureless lambda into a plain function pointer, the type the hook
    // holds.
    shellLink::windowOptions = r.eighths ? +[] { return kOptEighths; } : +[] { return 0u; };
    EXPECT_EQ(dimension(r.inches), r.text) << r.inches;
  }
  shellLink::windowOptions = saved;
}

TEST(LengthText, DoorAndWindowSizeCode) {
  char buf[32];
  int len = 0;
  // Each size is feet followed directly by inches: 36 is 3'0 and 80 is 6'8, giving 3068.
  numWidHi(36, 80, buf, len);
  EXPECT_STREQ(buf, "3068");
  EXPECT_EQ(len, 4);
  // len still holds 4 here, yet the text starts afresh at the front of the buffer. Ten inches take
  // two digits, so 2'10 by 6'10 needs six characters.
  numWidHi(34, 82, buf, len);
  EXPECT_STREQ(buf, "210610");
}

// The count of characters left shows where the cursor stops. "6 1/2" gives 6 and leaves the
// fraction for the next reader, and "1/2" gives 0 without using up the numerator. A number that is
// too long gives -1 with its digits consumed, whereas "x" gives -1 and stays put.
TEST(LengthText, ReadsWholeNumbersAndFeet) {
  struct Row {
    const char* text;
    long value;
    int rest;  // characters left after the cursor
  } rows[] = {
      {"  42x", 42, 1}, {"3'6", 42, 0}, {"3F 6", 42, 0}, {"3f", 36, 0}, {"6 1/2", 6, 3},
      {"1/2", 0, 3},    {"", 0, 0},     {"x", -1, 1},    {"12345678", -1, 0},
  };
  for (const Row& r : rows) {
    std::string s = r.text;
    char* c = s.data();
    EXPECT_EQ(icnX(&c), r.value) << r.text;
    EXPECT_EQ(static_cast<int>(s.data() + s.size() - c), r.rest) << r.text;
  }
  std::string big = "99999999999999999999999";
  char* c = big.data();
  EXPECT_EQ(icn2(&c), -1) << "digits without end are refused, not wrapped";
  EXPECT_EQ(*c, 0);
}

// 3'6 1/2 is 42 * 16 + 8 = 680. A second number without a slash counts as sixteenths, so "2 3" is
// 35. Thirds do not fit into sixteenths and are refused with -1, as is a zero denominator.
TEST(LengthText, ReadsSixteenths) {
  struct Row {
    const char* text;
    long value;
  } rows[] = {
      {"3'6 1/2", 680}, {"1/2", 8}, {"1 3/4", 28}, {"1 5/16", 21}, {"2 3", 35}, {"1 1/3", -1}, {"1 1/0", -1}, {"0", 0},
  };
  for (const Row& r : rows) {
    std::string s = r.text;
    char* c = s.data();
    EXPECT_EQ(icn16(&c), r.value) << r.text;
  }
}

TEST(LengthText, ReadsEveryLengthFormat) {
  struct Row {
    const char* text;
    double value;
    int code, err;
  } rows[] = {
      {"3'6 1/2", 42.5, 1, 0}, {"42.5", 42.5, 3, 0}, {"3.5'", 42, 2, 0}, {"12 1/2.5", 0, 99, 1},
      {"50%", 50, 4, 0},       {"12.5%", 12.5, 4, 0}, {"1/2%", 0, 99, 2}, {"-3'", -36, 1, 0},
      {" 42", 42, 0, 0},       {"10 1/4", 10.25, 0, 0}, {"abc", 0, 99, 1}, {"-.5", -0.5, 3, 0},
  };
  for (const Row& r : rows) {
    Parsed p = length(r.text);
    EXPECT_DOUBLE_EQ(p.value, r.value) << r.text;
    EXPECT_EQ(p.err, r.err) << r.text;
    // A 99 in the table means that the code is not checked for that row.
    if (r.code != 99) {
      EXPECT_EQ(p.code, r.code) << r.text;
    }
  }
}

TEST(LengthText, NumbersOfOtherProgramsKeepTheirExponentTypedLengthsDoNot) {
  struct Row {
    const char* text;
    double typed, written;
  } rows[] = {
      {"1.5E-05", 1.5, 1.5e-5},    {"2.5e+02", 2.5, 250},    {"-4E1", -4, -40},  {" 3.25e0", 3.25, 3.25},
      {"12.5", 12.5, 12.5},        {"7E", 7, 7},             {"7e+", 7, 7},      {"0E+9999", 0, 0},
      {"1E+9999", 1, HUGE_VAL},    {"1E-9999", 1, 0},        {"-.5e1", -0.5, -5}, {"nan", 0, 0},
  };
  for (const Row& r : rows) {
    std::string a = r.text, b = r.text;
    // icnf stops at the e while icnfExp applies the exponent, so "2.5e+02" gives 2.5 and 250.
    // Where no digits follow the e, both give the number before it.
    EXPECT_DOUBLE_EQ(icnf(a.data()), r.typed) << r.text;
    EXPECT_EQ(icnfExp(b.data()), r.written) << r.text;
  }
  // A typed length with an e goes on being read as before.
  EXPECT_DOUBLE_EQ(length("2.5e2").value, 2.5);
}

TEST(LengthText, WrittenLengthsReadBack) {
  for (double v : {0.0625, 1.5, 42.5, 100.0, 2049.75, 12345.0}) {
    // Code 2 is left out because 42.5 inches is 3.541666... feet, which no finite decimal holds
    // exactly. The values above are whole sixteenths, so codes 0 and 1 write them without loss.
    for (uchar code : {uchar(0), uchar(1), uchar(3)}) {
      std::string t = all(v, code);
      Parsed p = length(t.c_str());
      EXPECT_EQ(p.err, 0) << t;
      EXPECT_DOUBLE_EQ(p.value, v) << t;
    }
  }
}

// Results are brought into one turn: -90 reads as 270 and 400 as 40. Minutes or seconds of 60 and
// more are refused. The offset is added here, the reverse of writing, so n10e with 3600 seconds
// gives 11. In the third format, 30 minutes and 36 seconds add 0.5 and 0.01.
TEST(LengthText, ReadsAngles) {
  struct Row {
    const char* text;
    long offset;
    double value;
    int code, err;
  } rows[] = {
      {"N45E", 0, 45, 3, 0},        {"S45W", 0, 225, 3, 0},      {"N45W", 0, 315, 3, 0},
      {"S45E", 0, 135, 3, 0},       {"45 75", 0, 0, 99, 1},      {"45d 30' 36\"", 0, 45.51, 0, 0},
      {"45.5", 0, 45.5, 2, 0},      {"-90", 0, 270, 0, 0},       {"N45", 0, 0, 99, 0},
      {"45x", 0, 0, 99, 1},         {"45 30.5", 0, 0, 99, 1},    {"n10e", 3600, 11, 3, 0},
      {"45 10 60", 0, 0, 99, 1},    {"400", 0, 40, 0, 0},        {"99999999", 0, 0, 99, 1},
      {"N45d 30' 15\"E", 0, 45.504166666666666, 3, 0},
  };
  for (const Row& r : rows) {
    Parsed p = readAngle(r.text, r.offset);
    EXPECT_NEAR(p.value, r.value, 1e-9) << r.text;
    EXPECT_EQ(p.err, r.err) << r.text;
    if (r.code != 99) {
      EXPECT_EQ(p.code, r.code) << r.text;
    }
  }
}

TEST(LengthText, UpperCaseInPlace) {
  char s[] = "ab1Cz";
  // The result is the length of the string, counting letters that were capitals already.
  EXPECT_EQ(upCase(s), 5);
  EXPECT_STREQ(s, "AB1CZ");
}
