#pragma once
// The Color... button of an item dialog.
#include <initializer_list>

#include "platform/wintypes.h"

// The colour dialog templateName on count colours of class kind, edited in place (values may be
// null where the kind's colours are the plan's own). The colours are the item's as soon as the
// colour dialog ends, so Cancel can no longer take them back: it becomes Close. True when the user
// changed them.
bool colorButton(HWND dlg, int kind, const char* templateName, BYTE* values, int count);
// The same on colours held in separate fields of the item, in the order of the dialog's fields.
bool colorButton(HWND dlg, int kind, const char* templateName, std::initializer_list<BYTE*> fields);
