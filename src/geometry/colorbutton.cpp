/*
 * Shows the colour dialog on a byte array and relabels Cancel after a change; the field-list form
 * works through a local array.
 */
#include "geometry/colorbutton.h"

#include "platform/dialog.h"
#include "platform/window.h"
#include "shell/shelllink.h"

bool colorButton(HWND dlg, int kind, const char* templateName, BYTE* values, int count) {
  if (!showColorDlg(dlg, kind, templateName, values, count)) return false;
  SetDlgItemText(dlg, IDCANCEL, "Close");
  return true;
}

bool colorButton(HWND dlg, int kind, const char* templateName, std::initializer_list<BYTE*> fields) {
  BYTE values[8] = {};
  int n = 0;
  for (BYTE* f : fields)
    if (n < 8) values[n++] = *f;
  // On false the fields keep their old values, since only the local copy was edited.
  if (!colorButton(dlg, kind, templateName, values, n)) return false;
  n = 0;
  for (BYTE* f : fields)
    if (n < 8) *f = values[n++];
  return true;
}
