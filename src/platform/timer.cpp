/*
 * Keeps the running timers in one list and drives them from one of two clocks: a QTimer each in
 * real time, or a manual clock that a test moves. Both paths end in fire(), which posts WM_TIMER
 * and marks the timer as waiting; timerDelivered has to clear that mark before the timer can post
 * again. While a ManualClock lives no QTimer runs, and its end starts one for each timer still
 * listed.
 */
#include "platform/timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/window.h"

namespace plat {
namespace {

struct Timer {
  HWND w = nullptr;
  UINT id = 0;
  UINT ms = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
  bool waiting = false;   // a WM_TIMER of it sits in the queue
  QTimer* qt = nullptr;   // on the real clock
};

std::vector<Timer>& timers() {
  static std::vector<Timer> t;
  return t;
}

bool manual = false;
DWORD manualNow = 0;
UINT nextAnon = 0x7F00;

QElapsedTimer& realClock() {
  static QElapsedTimer t;
  if (!t.isValid()) t.start();
  return t;
}

void fire(Timer& t) {
  if (t.waiting) return;
  t.waiting = true;
  PostMessage(t.w, WM_TIMER, static_cast<WPARAM>(t.id), reinterpret_cast<LPARAM>(t.proc));
}

void startReal(Timer& t) {
  if (manual) return;
  t.qt = new QTimer(QCoreApplication::instance());   // goes with the application at the latest
  t.qt->setInterval(static_cast<int>(std::max<UINT>(t.ms, 1)));
  HWND w = t.w;
  UINT id = t.id;
  // Looks the timer up by window and id at each timeout, since a Timer pointer would dangle once
  // the vector grows or erases.
  QObject::connect(t.qt, &QTimer::timeout, [w, id]() {
    for (Timer& x : timers())
      if (x.w == w && x.id == id) fire(x);
  });
  t.qt->start();
}

void stop(Timer& t) {
  if (t.qt) {
    t.qt->stop();
    t.qt->deleteLater();
    t.qt = nullptr;
  }
}

}  // namespace

ManualClock::ManualClock(DWORD start) {
  manual = true;
  manualNow = start;
  for (Timer& t : timers()) {
    stop(t);
    t.due = manualNow + t.ms;
  }
}

ManualClock::~ManualClock() {
  // Has to be cleared first: startReal does nothing while manual is set.
  manual = false;
  for (Timer& t : timers()) startReal(t);
}

void ManualClock::advance(DWORD ms) {
  DWORD end = manualNow + ms;
  // Walk the due times in order so each timer sees the clock at its own moment.
  for (;;) {
    Timer* next = nullptr;
    for (Timer& t : timers())
      if (t.due <= end && (!next || t.due < next->due)) next = &t;
    if (!next) break;
    manualNow = next->due;
    // A zero interval counts as 1 ms, or this loop would not end. A timer of 100 ms set at 0 and
    // advanced by 250 falls due at 100 and 200, yet posts once, and is next due at 300.
    next->due += std::max<UINT>(next->ms, 1);
    fire(*next);
  }
  manualNow = end;
}

void timerDelivered(HWND w, UINT id) {
  for (Timer& t : timers())
    if (t.w == w && t.id == id) t.waiting = false;
}

int timerCount() { return static_cast<int>(timers().size()); }

}  // namespace plat

using plat::timers;

UINT SetTimer(HWND w, UINT id, UINT ms, TIMERPROC proc) {
  if (w && !IsWindow(w)) return 0;
  if (!w) id = ++plat::nextAnon;
  KillTimer(w, id);
  plat::Timer t;
  t.w = w;
  t.id = id;
  t.ms = ms;
  t.proc = proc;
  t.due = GetTickCount() + ms;
  timers().push_back(t);
  // Starts the stored copy, so that its qt pointer is the one KillTimer later finds.
  plat::startReal(timers().back());
  return id ? id : 1;
}

BOOL KillTimer(HWND w, UINT id) {
  auto& v = timers();
  auto it = std::find_if(v.begin(), v.end(), [&](const plat::Timer& t) { return t.w == w && t.id == id; });
  if (it == v.end()) return FALSE;
  plat::stop(*it);
  v.erase(it);
  return TRUE;
}

void KillAllTimers(HWND w) {
  auto& v = timers();
  for (auto& t : v)
    if (t.w == w) plat::stop(t);
  v.erase(std::remove_if(v.begin(), v.end(), [w](const plat::Timer& t) { return t.w == w; }), v.end());
}

DWORD GetTickCount() {
  if (plat::manual) return plat::manualNow;
  return static_cast<DWORD>(plat::realClock().elapsed());
}
