/*
 * Reads and writes dialog edit fields that hold a length or the plan's default, and carries what
 * was typed into the caller's setting. The setters turn a number into text, the getters sort the
 * text into a number, the default or neither, and handle runs one such pair for a notification.
 * The public handlers differ only in the pair they pass, and their OK forms replay the loss of
 * focus.
 */
#include "geometry/dlgfield.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "geometry/lengthtext.h"
#include "geometry/messages.h"
#include "platform/dialog.h"

namespace {

constexpr int kNotANumber = 15401;

// Needs five free bytes at pos, for four characters and the terminating zero; pos moves past the
// four, so it stays on the zero.
void withMarker(char* buf, int& pos, int isDefault) {
  if (isDefault) {
    std::strcpy(buf + pos, " (D)");
    pos += 4;
  }
}

using Reader = int (*)(HWND, int, int, long&);
using Writer = void (*)(HWND, int, int, int);

// These adapters give both units one signature, so handle need not know which it serves; the
// whole-inch reader has no use for notify.
int read1(HWND dlg, int id, int, long& v) { return getDlgItem1(dlg, id, v); }
int read16(HWND dlg, int id, int notify, long& v) { return getDlgItem16(dlg, id, notify, v); }
void write1(HWND dlg, int id, int v, int isDefault) { setDlgItem1(dlg, id, v, isDefault); }
void write16(HWND dlg, int id, int v, int isDefault) { setDlgItem16(dlg, id, v, isDefault, 0); }

int handle(Reader read, Writer write, HWND dlg, int id, int& value, int planDefault, int notify, int defaultCode,
           int offset, int min, int max) {
  bool leaving = notify == EN_KILLFOCUS;
  long f = 0;
  int status = read(dlg, id, notify, f);
  int result = status;
  if (status != kFieldInvalid) {
    // Adding offset turns the field's number into the caller's, and each write subtracts it again:
    // with offset 4, a typed 10 becomes 14 and is shown as 10. A sum that equals defaultCode
    // counts as the default.
    long v = status == kFieldDefault ? defaultCode : f + offset;
    if (value == v && v != defaultCode && !leaving) return 0;
    if (v != defaultCode) {
      const long typed = v;
      if (leaving) v = std::clamp<long>(v, static_cast<long>(min) + offset, static_cast<long>(max) + offset);
      // The field still shows the default's value: the setting stays the default.
      if (value == defaultCode && v == planDefault) {
        // A value pulled onto the default's shows as the default, not as what was typed.
        if (v != typed) write(dlg, id, planDefault - offset, 1);
        return 0;
      }
    }
    if (value == v && v != defaultCode) return 0;
    value = static_cast<int>(v);
  }
  // Unreadable text arrives here with value untouched, so leaving the field puts the last accepted
  // setting back on screen.
  if (value == defaultCode) write(dlg, id, planDefault - offset, 1);
  else if (leaving) write(dlg, id, value - offset, 0);
  return result;
}

}  // namespace

bool asksDefault(HWND dlg, int id) {
  char buf[31];
  GetDlgItemText(dlg, id, buf, sizeof buf);
  const char* p = buf;
  while (*p == ' ' || *p == '\t' || *p == '(') ++p;
  return *p == 'D' || *p == 'd';
}

void setDlgItem1(HWND dlg, int id, int inches, int isDefault) {
  char buf[32];
  // Five bytes stay free for the marker and its zero.
  int pos = std::snprintf(buf, sizeof buf - 5, "%d", inches);
  withMarker(buf, pos, isDefault);
  SetDlgItemText(dlg, id, buf);
}

int getDlgItem1(HWND dlg, int id, long& value) {
  char buf[21];
  GetDlgItemText(dlg, id, buf, sizeof buf);
  char* p = buf;
  while (*p == ' ' || *p == '\t') ++p;
  // The sign is taken off first because a negative result from icnX means that no length was read.
  bool neg = *p == '-';
  if (neg) ++p;
  long n = icnX(&p);
  if (n >= 0) {
    value = neg ? -n : n;
    return kFieldNumber;
  }
  if (asksDefault(dlg, id)) return kFieldDefault;
  userErr2(kNotANumber, nullptr);
  return kFieldInvalid;
}

void setDlgItem16(HWND dlg, int id, int sixteenths, int isDefault, int withFeet) {
  char buf[48];
  int pos = 0;
  csc16(sixteenths, buf, pos, withFeet);
  withMarker(buf, pos, isDefault);
  SetDlgItemText(dlg, id, buf);
}

int getDlgItem16(HWND dlg, int id, int notify, long& value) {
  char buf[21];
  GetDlgItemText(dlg, id, buf, sizeof buf);
  char* p = buf;
  long n = icn16(&p);
  if (n >= 0) {
    value = n;
    return kFieldNumber;
  }
  if (asksDefault(dlg, id)) return kFieldDefault;
  // Half-typed text is reported as invalid without a message while the focus stays in the field.
  if (notify == EN_KILLFOCUS) {
    userErr2(kNotANumber, nullptr);
    SetFocus(GetDlgItem(dlg, id));
  }
  return kFieldInvalid;
}

int defaultHandler(HWND dlg, int id, int& value, int planDefault, int notify, int defaultCode, int offset, int min,
                   int max) {
  return handle(read1, write1, dlg, id, value, planDefault, notify, defaultCode, offset, min, max);
}

int defaultHandler16(HWND dlg, int id, int& value, int planDefault, int notify, int defaultCode, int offset, int min,
                     int max) {
  return handle(read16, write16, dlg, id, value, planDefault, notify, defaultCode, offset, min, max);
}

int defaultHandlerOK(HWND dlg, int id, int& value, int planDefault, int defaultCode, int offset, int min, int max) {
  return defaultHandler(dlg, id, value, planDefault, EN_KILLFOCUS, defaultCode, offset, min, max);
}

int defaultHandler16OK(HWND dlg, int id, int& value, int planDefault, int defaultCode, int offset, int min, int max) {
  return defaultHandler16(dlg, id, value, planDefault, EN_KILLFOCUS, defaultCode, offset, min, max);
}
