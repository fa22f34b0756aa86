#pragma once
// Timers and the millisecond clock. The program runs on the real clock; a test installs a
// ManualClock and advances it, and every timer whose interval has passed posts its WM_TIMER.
#include "platform/wintypes.h"

using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

// Starts (or restarts) timer id of window w; returns the id (for a null window, a new one), 0 on failure.
UINT SetTimer(HWND w, UINT id, UINT ms, TIMERPROC proc);
BOOL KillTimer(HWND w, UINT id);
void KillAllTimers(HWND w);
// Milliseconds since the program started (or the manual clock's time).
DWORD GetTickCount();

namespace plat {

// While one lives, the clock stands still until advance() moves it.
class ManualClock {
 public:
  explicit ManualClock(DWORD start = 0);
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;
  // Moves the clock on; each timer that falls due posts one WM_TIMER (as Windows, a timer that is
  // already waiting in the queue is not posted twice).
  void advance(DWORD ms);
};

// Called when a WM_TIMER is taken from the queue, so the timer may post again.
void timerDelivered(HWND w, UINT id);
// The number of running timers (for tests).
int timerCount();

}  // namespace plat
