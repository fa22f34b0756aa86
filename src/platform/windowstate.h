#pragma once
// Shared between the files of the window layer (window, windowmsg, windowpaint, windowscroll,
// windowinput): the live windows, the message queue, the input state and small conversions.
// No other file includes this header.
#include <QRect>
#include <QWidget>
#include <deque>
#include <map>
#include <set>

#include "platform/windowimpl.h"

namespace plat {

std::set<WindowRec*>& live();
std::map<WORD, WindowRec*>& byWord();
std::deque<MSG>& queue();

extern bool quitPending;
extern int quitValue;
extern HWND focusWnd;
extern HWND captureWnd;
extern HWND activeWnd;
extern HWND mouseWnd;
extern HCURSOR currentCursor;
extern bool settingFocus;
extern Qt::KeyboardModifiers mods;
extern Qt::MouseButtons buttons;
extern std::set<int> keysDown;

// The widget that is moved, sized and shown for a window.
QWidget* outer(WindowRec* r);
QRect clientQRect(WindowRec* r);
RECT toRECT(const QRect& q);
QRect toQRect(const RECT& r);

// Painting: the class background and the backing image that follows the client size.
QColor background(WindowRec* r);
void resizeImage(WindowRec* r, int w, int h);

// Input: posted as the program's queue carries it, moves merged.
void postInput(HWND w, UINT msg, WPARAM wp, LPARAM lp, int ch = 0);
void mouseInput(PlatWidget* self, UINT msg, const QPointF& global);
bool pressActivates(WindowRec* r, UINT msg);
void ensureFocusTracking();

}  // namespace plat
