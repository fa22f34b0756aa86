/*
 * Converts lengths and angles between numbers and the text a user reads or types. The writers
 * share csc0 for whole numbers, csc16 for sixteenths and cscf for decimals; cscAll and cscAngle
 * choose among them by a format code. The readers are layered too: icn2 takes one run of digits,
 * icnX adds feet and inches, icn16f a fraction. icnfAll and icnAngle hand back the codes the
 * writers take, so a value can be shown again as it was typed. Readers share one moving cursor, so
 * their order matters. Writers get no buffer size: the caller must provide the room.
 */
#include "geometry/lengthtext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "shell/shelllink.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isFootMark(char c) { return c == 'F' || c == 'f' || c == '\''; }

void skipBlanks(char** c) {
  while (**c == ' ' || **c == '\t') ++*c;
}

// Blanks, then an optional minus sign; true when there was one.
bool leadingMinus(char** c) {
  skipBlanks(c);
  if (**c != '-') return false;
  ++*c;
  return true;
}

void put(char* buf, int& pos, char ch) {
  buf[pos++] = ch;
  buf[pos] = 0;
}

// Beyond this a length or angle is no value a plan holds; converting it would overflow.
constexpr double kWriteLimit = 1e12;

}  // namespace

void csc0(long n, char* buf, int& pos) {
  char tmp[24];
  int k = 0;
  // Negating in unsigned arithmetic also gives the magnitude of the lowest long, which has no
  // positive counterpart.
  unsigned long u = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  // Digits come out lowest first and are copied back in reverse; testing at the end lets 0 write
  // its one digit.
  do {
    tmp[k++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  if (n < 0) buf[pos++] = '-';
  while (k) buf[pos++] = tmp[--k];
  buf[pos] = 0;
}

// v counts sixteenths, 192 to the foot, and is expected without a sign. With feet, 210 leaves 18
// after 1' and reads 1'1 1/8; exactly 192 is written as 12 inches.
void csc16(long v, char* buf, int& pos, int withFeet) {
  if (withFeet && v > 192) {
    long feet = v / 192;
    csc0(feet, buf, pos);
    put(buf, pos, '\'');
    v -= feet * 192;
  }
  long inches = v / 16, r = v % 16;
  bool wroteInches = false;
  // A bare fraction drops its zero inches, 8 giving 1/2; without a fraction the 0 must be written
  // or nothing would be.
  if (inches != 0 || r == 0) {
    csc0(inches, buf, pos);
    wroteInches = true;
  }
  if (r > 0) {
    if (wroteInches) put(buf, pos, ' ');
    long num = r, den = 16;
    // r is 1 to 15 here, so halving reaches an odd numerator while den is still at least 2: 12/16
    // becomes 3/4.
    while (num % 2 == 0) {
      num /= 2;
      den /= 2;
    }
    csc0(num, buf, pos);
    put(buf, pos, '/');
    csc0(den, buf, pos);
  }
  buf[pos] = 0;
}

void cscf(double x, char* buf) {
  int pos = 0;
  buf[0] = 0;
  if (!std::isfinite(x) || std::fabs(x) >= kWriteLimit) return;  // beyond any plan: no text
  if (x < 0) {
    put(buf, pos, '-');
    x = -x;
  }
  // Lifts a value stored just under its decimal, because the digits below are cut off, not
  // rounded.
  x += 0.0000001;
  // The integer part is kept wide: lengths of 2048 inches and more are ordinary.
  long whole = static_cast<long>(x);
  csc0(whole, buf, pos);
  put(buf, pos, '.');
  long frac = static_cast<long>((x - static_cast<double>(whole)) * 1000000.0);
  if (frac > 999999) frac = 999999;
  char digits[7];
  for (int i = 5; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + frac % 10);
    frac /= 10;
  }
  // Trailing zeros go but the point stays: 12 is written as "12.", which icnfAll reads back as
  // decimal inches rather than sixteenths.
  int n = 6;
  while (n > 0 && digits[n - 1] == '0') --n;
  for (int i = 0; i < n; ++i) put(buf, pos, digits[i]);
}

// Code 1 writes feet, inches and sixteenths, 2 decimal feet, 3 decimal inches, 4 a percentage, and
// other codes inches and sixteenths. The sign is written first, so the helpers get a magnitude.
void cscAll(char* buf, double inches, uchar code) {
  int pos = 0;
  buf[0] = 0;
  if (!std::isfinite(inches) || std::fabs(inches) >= kWriteLimit) return;
  if (inches < 0) {
    put(buf, pos, '-');
    inches = -inches;
  }
  switch (code) {
    case 2:
      cscf(inches / 12.0, buf + pos);
      // cscf keeps its own position, so pos must catch up before the mark is added, or the mark
      // would overwrite the number.
      pos += static_cast<int>(std::strlen(buf + pos));
      put(buf, pos, '\'');
      break;
    case 3:
      cscf(inches, buf + pos);
      break;
    case 4:
      cscf(inches, buf + pos);
      pos += static_cast<int>(std::strlen(buf + pos));
      put(buf, pos, '%');
      break;
    default: {
      // Cuts down to a sixteenth; the small addition keeps a value a hair below one from losing
      // it.
      long s = static_cast<long>(inches * 16.0 + 0.0001);
      csc16(s, buf, pos, code == 1);
      break;
    }
  }
}

// Code 3 writes a bearing, 2 decimal degrees, 1 degrees and minutes, 0 seconds as well. offset is
// in seconds of arc; icnAngle adds back what is subtracted here. With offset 0, 150 reads S30dE
// and -150 reads S30dW.
void cscAngle(char* buf, double a, uchar code, long offset) {
  int pos = 0;
  buf[0] = 0;
  if (!std::isfinite(a) || std::fabs(a) >= kWriteLimit) return;
  char suffix = 0;
  if (code == 3) {
    a -= static_cast<double>(offset) / 3600.0;
    a = std::fmod(a, 360.0);  // brings far values near before the single-step fold below
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    if (std::fabs(a) <= 90) {
      put(buf, pos, 'N');
      if (a < 0) {
        suffix = 'W';
        a = -a;
      } else {
        suffix = 'E';
      }
    } else {
      put(buf, pos, 'S');
      if (a < 0) {
        suffix = 'W';
        a = 180 + a;
      } else {
        suffix = 'E';
        a = 180 - a;
      }
    }
  } else if (a < 0) {
    put(buf, pos, '-');
    a = -a;
  }
  if (code == 2) {
    cscf(a, buf + pos);
    return;
  }
  // The addition takes 29.99995 to 30 degrees; the slightly negative rest then rounds to 0 seconds
  // below.
  long d = static_cast<long>(a + 0.0001);
  long s = static_cast<long>((a - static_cast<double>(d)) * 3600.0 + 0.5);
  // Half a minute, because code 1 cuts to whole minutes further down.
  if (code == 1) s += 30;
  // Rounding up the minutes can reach a whole degree: carry it rather than show 60 minutes.
  if (s >= 3600) {
    // With code 1, 10d 59'40" gives 3580 + 30 = 3610, so 11 degrees are written and the 30 left
    // over shows no minutes.
    d += 1;
    s = code == 1 ? 30 : s - 3600;  // code 1 carries its half-minute rounding like any whole degree
  }
  csc0(d, buf, pos);
  put(buf, pos, 'd');
  if (s > 0) {
    put(buf, pos, ' ');
    long m = s / 60;
    if (!(code == 1 && m == 0)) {
      csc0(m, buf, pos);
      put(buf, pos, '\'');
      if (code != 1 && s % 60 != 0) {
        put(buf, pos, ' ');
        csc0(s % 60, buf, pos);
        put(buf, pos, '"');
      }
    }
  }
  if (suffix) put(buf, pos, suffix);
}

// With the eighths option 29.5 gives 2'5"4, the last digit counting eighths; without it the value
// rounds to whole inches, 2'6. A length that rounds to zero leaves the text empty.
void numToText(double inches, char* buf, int& len) {
  len = 0;
  buf[0] = 0;
  if (!std::isfinite(inches) || std::fabs(inches) >= kWriteLimit) return;
  double b;
  long e;
  if (shellLink::windowOptions() & kOptEighths) {
    b = inches + 1.0 / 16.0;
    e = static_cast<long>(8.0 * b) % 8;
  } else {
    b = inches + 0.5;
    e = 0;
  }
  long c = static_cast<long>(b);
  long f = c / 12, i = c % 12;
  if (f > 0) {
    csc0(f, buf, len);
    put(buf, len, '\'');
  }
  if (i > 0 || e > 0) {
    csc0(i, buf, len);
    if (e > 0) {
      put(buf, len, '"');
      csc0(e, buf, len);
    } else if (f == 0) {
      put(buf, len, '"');
    }
  }
}

// Feet and inches of both sizes run together: 30 by 80 gives 2668. Remainders of 10 or 11 inches
// take two digits.
void numWidHi(double width, double height, char* buf, int& len) {
  len = 0;
  buf[0] = 0;
  if (!std::isfinite(width) || !std::isfinite(height) || std::fabs(width) >= kWriteLimit ||
      std::fabs(height) >= kWriteLimit)
    return;
  long w = static_cast<long>(width + 0.5), h = static_cast<long>(height + 0.5);
  csc0(w / 12, buf, len);
  csc0(w % 12, buf, len);
  csc0(h / 12, buf, len);
  csc0(h % 12, buf, len);
}

// Works in place on plain a to z and returns the string's length.
int upCase(char* s) {
  int n = 0;
  for (; s[n]; ++n)
    if (s[n] >= 'a' && s[n] <= 'z') s[n] = static_cast<char>(s[n] - 'a' + 'A');
  return n;
}

// Gives 0 when no digit follows, so callers that must tell that from a typed 0 test for a digit
// first. A number too large gives -1, yet the cursor still passes its remaining digits.
long icn2(char** cursor) {
  skipBlanks(cursor);
  long v = 0;
  bool tooBig = false;
  while (isDigit(**cursor)) {
    if (!tooBig) {
      v = v * 10 + (**cursor - '0');
      if (v > kMaxTypedNumber) tooBig = true;
    }
    ++*cursor;
  }
  return tooBig ? -1 : v;
}

// Whole inches from feet and inches: 5'6 gives 60 + 6 = 66. An empty text is 0 and a non-digit
// start is -1. For 3/4 the cursor goes back to the 3, so icn16f can read the fraction.
long icnX(char** cursor) {
  skipBlanks(cursor);
  if (**cursor == 0) return 0;
  if (!isDigit(**cursor)) return -1;
  long feet = 0, last = 0;
  while (isDigit(**cursor)) {
    char* start = *cursor;
    long n = icn2(cursor);
    if (n < 0) return -1;
    skipBlanks(cursor);
    if (isFootMark(**cursor)) {
      feet = n * 12;
      last = 0;
      ++*cursor;
      skipBlanks(cursor);
      continue;
    }
    if (**cursor == '/') {  // a fraction's numerator: left for the caller
      *cursor = start;
      last = 0;
    } else {
      last = n;
    }
    break;
  }
  return feet + last;
}

long icn(char* s) { return icnX(&s); }

namespace {

// icn16, telling also whether a fraction was read.
long icn16f(char** cursor, bool& fraction) {
  fraction = false;
  long whole = icnX(cursor);
  if (whole < 0) return -1;
  long v = whole * 16;
  skipBlanks(cursor);
  if (!isDigit(**cursor)) return v;
  long n = icn2(cursor);
  if (n < 0) return -1;
  skipBlanks(cursor);
  if (n > 0 && **cursor == '/') {
    ++*cursor;
    long den = icn2(cursor);
    fraction = true;
    // Scales the numerator to sixteenths: 6 3/4 gives 96 + 12 = 108. Other denominators are
    // refused.
    switch (den) {
      case 2: return v + n * 8;
      case 4: return v + n * 4;
      case 8: return v + n * 2;
      case 16: return v + n;
      default: return -1;
    }
  }
  // A second number with no slash counts as sixteenths: 6 8 gives 96 + 8 = 104.
  return v + n;
}

}  // namespace

long icn16(char** cursor) {
  bool fraction;
  return icn16f(cursor, fraction);
}

namespace {

// The number icnf reads, from *c on; *c is left at the first character it did not use.
double numberAt(char** c) {
  char* p = *c;
  bool neg = leadingMinus(&p);
  double v = 0;
  for (;; ++p) {
    if (isDigit(*p)) v = v * 10 + (*p - '0');
    else if (*p != ' ' && *p != '\t') break;
  }
  if (*p == '.') {
    ++p;
    double scale = 0.1;
    for (;; ++p) {
      if (isDigit(*p)) {
        v += (*p - '0') * scale;
        scale /= 10;
      } else if (*p != ' ' && *p != '\t') {
        break;
      }
    }
  }
  *c = p;
  return neg ? -v : v;
}

}  // namespace

double icnf(char* s) { return numberAt(&s); }

double icnfExp(char* s) {
  char* p = s;
  const double v = numberAt(&p);
  // Zero leaves here because 0 times an infinite scale would be no number.
  if ((*p != 'e' && *p != 'E') || v == 0) return v;
  char* q = p + 1;
  bool down = false;
  if (*q == '+' || *q == '-') down = *q++ == '-';
  if (!isDigit(*q)) return v;
  int e = 0;
  // The cap keeps e from overflowing on a long run of digits.
  for (; isDigit(*q); ++q) e = std::min(e * 10 + (*q - '0'), 9999);
  // Powers of ten are exact as far as 1e22, so dividing rather than multiplying by 1e-5 keeps
  // "1.5E-05" the double nearest to it. Far exponents give 0 or infinity, for the caller to bound.
  const double scale = std::pow(10.0, e);
  return down ? v / scale : v * scale;
}

// The minus is taken off first so that it applies to the whole value, feet and fraction included.
// err 1 means an unreadable number, err 2 a fraction with a percent sign; an empty text is 0
// without error.
double icnfAll(char* s, uchar& code, int& err) {
  err = 0;
  char* p = s;
  bool neg = leadingMinus(&p);
  bool feet = std::strpbrk(p, "Ff'") != nullptr;
  char* c = p;
  bool fraction;
  long six = icn16f(&c, fraction);
  skipBlanks(&c);
  double value;
  // Tested before six, since .5 makes icn16f return -1 with the cursor still on the point.
  if (*c == '.') {
    if (fraction) {
      err = 1;
      return 0;
    }
    // Reads again from the first digit, as icn16f stopped at the point: 5.5' gives 5.5 * 12 = 66
    // with code 2.
    value = icnf(p);
    for (++c; isDigit(*c) || *c == ' ' || *c == '\t';) ++c;  // past the decimals, to a mark
    if (isFootMark(*c)) ++c;
    if (feet) {
      value *= 12;
      code = 2;
    } else {
      code = 3;
    }
  } else {
    if (six < 0) {  // no number at all
      err = 1;
      return 0;
    }
    value = static_cast<double>(six) / 16.0;
    code = feet ? 1 : 0;
  }
  skipBlanks(&c);
  if (*c == '%') {
    if (code == 0 && fraction) {
      err = 2;
      return 0;
    }
    code = 4;
  }
  return neg ? -value : value;
}

// Reads up to three numbers whose marks may be left out, so 30 15 20 equals 30d 15' 20". Errors
// are gathered and answered after the parse with 0.
double icnAngle(char* s, uchar& code, int& err, long offset) {
  err = 0;
  char* p = s;
  skipBlanks(&p);
  bool neg = false;
  int bearing = 0;  // 1 from north, 2 from south
  if (*p == '-') {
    neg = true;
    ++p;
  } else if (*p == 'N' || *p == 'n') {
    bearing = 1;
    ++p;
  } else if (*p == 'S' || *p == 's') {
    bearing = 2;
    ++p;
  }
  char* numbers = p;
  static const char marks[3] = {'d', '\'', '"'};
  long dms[3] = {0, 0, 0};
  bool decimal = false;
  double degrees = 0;
  for (int k = 0; k < 3; ++k) {
    skipBlanks(&p);
    if (!isDigit(*p)) break;
    long n = icn2(&p);
    if (n < 0) err = 1;
    dms[k] = n;
    skipBlanks(&p);
    if (*p == '.') {
      // Decimal degrees only: a point after minutes would run the numbers together.
      if (k > 0) err = 1;
      decimal = true;
      degrees = icnf(numbers);
      ++p;
      while (isDigit(*p) || *p == ' ' || *p == '\t') ++p;
      if (*p == 'd') ++p;
      break;
    }
    if (*p == marks[k]) ++p;
  }
  skipBlanks(&p);
  if (*p) {
    // After a bearing's numbers letters and spaces may follow, for the closing E or W; a plain
    // angle must end at its last mark.
    bool trailingLetters = bearing != 0;
    for (char* q = p; *q && trailingLetters; ++q)
      if (!((*q >= 'A' && *q <= 'Z') || (*q >= 'a' && *q <= 'z') || *q == ' ')) trailingLetters = false;
    if (!trailingLetters) err = 1;
  }
  if (dms[1] >= 60 || dms[2] >= 60) err = 1;
  if (err) return 0;
  if (decimal) {
    code = 2;
  } else {
    code = 0;
    degrees = static_cast<double>(dms[0] * 3600 + dms[1] * 60 + dms[2]) / 3600.0;
  }
  if (neg) degrees = -degrees;
  if (bearing) {
    std::size_t len = std::strlen(s);
    while (len > 0 && (s[len - 1] == ' ' || s[len - 1] == '\t')) --len;
    char last = len ? s[len - 1] : 0;
    bool east = last == 'E' || last == 'e', west = last == 'W' || last == 'w';
    if (!east && !west) return 0;
    // The inverse of cscAngle: S30dW gives 30 - 180 = -150, which the folding below turns into 210
    // when offset is 0.
    if (bearing == 1) degrees = east ? degrees : -degrees;
    else degrees = east ? 180 - degrees : degrees - 180;
    degrees += static_cast<double>(offset) / 3600.0;
    code = 3;
  }
  // Bounds the number of turns the loops below must take off one at a time.
  if (std::fabs(degrees) > kMaxTypedNumber) {
    err = 1;
    return 0;
  }
  while (degrees > 360) degrees -= 360;
  while (degrees < 0) degrees += 360;
  return degrees;
}
