#pragma once
// The panes that dialogs draw into (previews, colour grids, the library's picture): a window class
// of their own, and presses that belong to the dialog around them.
#include "platform/window.h"

// Registers the pane class name with proc once; a refused registration is tried again at the next
// call. False while the class is not registered.
bool registerPaneClass(const char* name, WNDPROC proc, UINT style = 0);
// Hands a mouse message on the pane to its dialog, at the same screen point in the dialog's own
// coordinates, so that the dialog's hit tests see one place whichever window took the press.
void forwardToDialog(HWND pane, UINT msg, WPARAM wp, LPARAM lp);
// The paint of a dialog's preview pane w, which becomes pane: w is validated first, then paint
// draws the picture, unless the dialog is open without the view the picture needs, which is
// reported as message missing.
void paintPreviewPane(HWND w, HWND& pane, bool viewMissing, int missing, void (*paint)());
// Paints the preview pane of dlg (control 19) at once; it becomes pane.
void repaintPreviewPane(HWND dlg, HWND& pane);
