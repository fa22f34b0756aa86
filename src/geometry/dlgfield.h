#pragma once
// Dialog edit fields that hold lengths, in whole inches or in sixteenths, where a setting may
// stand for the plan's default: such a field shows the default value followed by " (D)", and
// typing D (alone or in parentheses) chooses the default again.
#include "platform/wintypes.h"

// What a field holds: a number, the request for the default, or neither.
enum FieldRead { kFieldInvalid = 0, kFieldNumber = 1, kFieldDefault = 2 };

// Whether the field asks for the default: its first character other than blanks and '(' is D.
bool asksDefault(HWND dlg, int id);

void setDlgItem1(HWND dlg, int id, int inches, int isDefault);
// Reads a whole-inch field (feet and inches may be typed, a leading '-' negates, an empty field
// is 0) into value. Text that is neither a length nor D shows message 15401.
int getDlgItem1(HWND dlg, int id, long& value);

void setDlgItem16(HWND dlg, int id, int sixteenths, int isDefault, int withFeet);
// Reads a sixteenths field into value; text that is neither a length nor D shows message 15401
// and takes the focus back only when the field is being left (notify EN_KILLFOCUS).
int getDlgItem16(HWND dlg, int id, int notify, long& value);

// Handles a notification of a length field. value and the bounds are in the caller's units, the
// field shows value - offset; value == defaultCode means the plan's default applies. Leaving the
// field (EN_KILLFOCUS) clamps the value into min..max and rewrites the field. Returns 1 when a
// value was set, 2 when the default was chosen, 0 when nothing changed or the text was invalid.
int defaultHandler(HWND dlg, int id, int& value, int planDefault, int notify, int defaultCode, int offset, int min,
                   int max);
int defaultHandler16(HWND dlg, int id, int& value, int planDefault, int notify, int defaultCode, int offset, int min,
                     int max);

// The same as leaving the field, for OK: Enter ends a dialog without moving the focus, so each
// length field is read and clamped once more before its value is used.
int defaultHandlerOK(HWND dlg, int id, int& value, int planDefault, int defaultCode, int offset, int min, int max);
int defaultHandler16OK(HWND dlg, int id, int& value, int planDefault, int defaultCode, int offset, int min, int max);
