/*
 * Gives a CAD test a working drawing without the program's shell, and ways to look at the result.
 * The cadFixture constructor points the global plan, transform, graphics and snap settings at its
 * own objects, and the destructor puts the old ones back, so fixtures that overlap must end in
 * reverse order. Tests build figures through the helpers, then read them back as lists, pixels or
 * display-list records. The functions in cadCheck walk the same drawing, one to report broken
 * links and geometry, the other to turn it into comparable text.
 */
#pragma once
// A current plan with an empty CAD drawing in a headless window, 20 device pixels to the inch
// with the plan's origin at the window's middle, and the invariant checker of drawings.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CADN/arcs.h"
#include "CADN/box.h"
#include "CADN/cadfigures.h"
#include "CADN/line.h"
#include "CADN/picture.h"
#include "CADN/point.h"
#include "CADN/polyline.h"
#include "geometry/anglex.h"
#include "geometry/devtrans.h"
#include "geometry/graphics.h"
#include "geometry/pictio.h"
#include "plan/plan.h"
#include "platform/gdi.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "shell/globals.h"

// Everything goes to the default handling, so no message to this window starts a CAD tool or a
// repaint of the drawing.
inline LRESULT cadTestProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProc(w, msg, wp, lp); }

// Members are destroyed in reverse order after the destructor body, so boxes, declared first,
// outlives the plan and the graphics.
struct cadFixture {
  plat::ScriptedMessageBoxes boxes;
  plan p{200, 60, 20, 20};
  picture* pic = nullptr;
  devTrans view{800, 600, 40, 30};
  graphics g;
  HWND win = nullptr;
  // These initializers run before the constructor body, so they catch the globals as they were
  // before the fixture changed them.
  masterPlan* savedPlan = cPlan;
  genTrans* savedConv = conv;
  graphics* savedG = cG;
  BYTE savedType = picture::gSnapType;
  double savedDist = picture::gSnapDist;
  int16 savedGrid[2] = {picture::mGrid[0], picture::mGrid[1]};
  int16 savedGI = picture::gI;

  cadFixture() {
    // A window class name can be registered only once per process, while each test makes a fixture
    // of its own.
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc;
      wc.lpfnWndProc = cadTestProc;
      wc.lpszClassName = "CadFigureTest";
      RegisterClass(&wc);
      registered = true;
    }
    win = CreateWindow("CadFigureTest", "Plan", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                       nullptr);
    plat::pumpMessages();
    // The origin goes to the middle of the 800 by 600 window; 800 / 40 and 600 / 30 both give 20
    // pixels to the inch, so the point (1, 0) lies 20 pixels from the middle.
    view.toDevT.settrans(tTranslate, 400, 300);
    view.setMatrices();
    conv = &view;
    cG = &g;
    g.tempPenColor = RGB(255, 0, 0);
    pic = new picture(40);
    p.cadPict = pic;
    cPlan = &p;
    picture::gSnapType = 1;
    picture::gSnapDist = 1.0;
    picture::mGrid[0] = 0;
    picture::gI = 0;
  }
  ~cadFixture() {
    // The drawing goes while cPlan, conv and cG still name the fixture's objects. Clearing cadPict
    // then keeps the plan, which is destroyed after this body, from holding a dangling pointer.
    delete pic;
    p.cadPict = nullptr;
    cPlan = savedPlan;
    conv = savedConv;
    cG = savedG;
    picture::gSnapType = savedType;
    picture::gSnapDist = savedDist;
    picture::mGrid[0] = savedGrid[0], picture::mGrid[1] = savedGrid[1];
    picture::gI = savedGI;
    DestroyWindow(win);
  }
  cadFixture(const cadFixture&) = delete;
  cadFixture& operator=(const cadFixture&) = delete;

  // The direction code is worked out from the segment itself, so callers give only the two ends.
  static pvector seg(double x0, double y0, double x1, double y1) {
    vector d(location(x0, y0), location(x1, y1), 0);
    const int code = angleX::closeAngle(&d, 0.0001);
    return pvector(location(x0, y0), location(x1, y1), code);
  }
  // Unlike arc() and chain(), this makes no addA call; chain() takes such a line out of the
  // drawing again before making it a member.
  line* addLine(double x0, double y0, double x1, double y1) { return new line(seg(x0, y0, x1, y1)); }
  // A line drawn with the line tool: made, then joined to what its ends touch.
  cadObjectC* draw(double x0, double y0, double x1, double y1, int erase = 1) {
    // The snap type is read at the call, so a test can change it beforehand. Go on with the
    // returned figure, which need not be a line.
    return addLine(x0, y0, x1, y1)->connectNew(win, picture::gSnapType, erase);
  }
  // A single arc on the chord about c, in the drawing, as the arc tools make one.
  cirArc* arc(const pvector& chord, const location& c, whichSide side) {
    cirArc* a = new cirArc();
    a->setup(chord, c, side, 0);
    pic->addA(a);
    return a;
  }
  // A polyline of the given lines in this order, as the file reader makes one.
  polyLine* chain(std::initializer_list<line*> lines) {
    polyLine* P = new polyLine(4);
    for (line* l : lines) {
      // A line must leave the drawing's list before it joins the polyline, or check() reports it
      // as being in both. The lines must be given end to end, because their order here is the
      // chain order.
      pic->removeA(l);
      P->members.pAdd(l);
    }
    pic->addA(P);
    P->initialize(1);
    return P;
  }
  std::vector<cadObjectC*> figures() const {
    std::vector<cadObjectC*> v;
    // Empty slots are passed over, so an index into the result is not the figure's listIndex.
    for (int i = 0; i <= pic->figures.lastSlot(); ++i)
      if (lobject* o = pic->figures.at(i)) v.push_back(static_cast<cadObjectC*>(o));
    return v;
  }
  std::vector<polyLine*> polylines() const {
    std::vector<polyLine*> v;
    for (cadObjectC* f : figures())
      if (f->which() == cc::polyLine) v.push_back(static_cast<polyLine*>(f));
    return v;
  }
  // Members of polylines are not counted: a chain of three lines adds one to cc::polyLine and
  // nothing to cc::line.
  int count(int code) const {
    int n = 0;
    for (cadObjectC* f : figures()) n += f->which() == code;
    return n;
  }
  // Pixels come row by row, so (x, y) is at y * 800 + x; the plan's origin at (400, 300) is
  // element 240400.
  std::vector<COLORREF> image() {
    std::vector<COLORREF> px;
    HDC dc = GetDC(win);
    for (int y = 0; y < 600; y += 1)
      for (int x = 0; x < 800; ++x) px.push_back(GetPixel(dc, x, y));
    ReleaseDC(win, dc);
    return px;
  }
  // The display-list records that f draws with the recording handle.
  template <class F>
  std::vector<std::vector<float>> displayList(F f) {
    // The name is the same for each call in a process, so f must not call displayList itself.
    const std::string path = (std::filesystem::temp_directory_path() / ("cadlist" + std::to_string(::getpid()))).string();
    {
      pictIO io;
      EXPECT_GE(io.open(path.c_str(), 4, 0), 0);
      // Records go to io only while loWrite is set, so f must finish its drawing before it
      // returns. The inner block closes the file before it is read back.
      picture::loWrite = &io;
      f(reinterpret_cast<HDC>(1));
      picture::loWrite = nullptr;
      io.close();
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    std::vector<std::vector<float>> out;
    std::size_t at = 0;
    while (at + 5 <= b.size()) {
      // A record is a 16-bit length that counts its own 5-byte header, a 16-bit type with the low
      // byte first, one byte that is skipped, then floats. A length of 13 thus holds two floats,
      // at offsets 5 and 9, and yields the type followed by both.
      const int len = b[at] | (b[at + 1] << 8);
      const int type = b[at + 2] | (b[at + 3] << 8);
      // A length below 5 ends the walk; a zero would otherwise keep it at the same place for ever.
      if (len < 5 || at + static_cast<std::size_t>(len) > b.size()) break;
      std::vector<float> rec{static_cast<float>(type)};
      for (int k = 5; k + 4 <= len; k += 4) {
        float v;
        // The floats start at odd offsets, so they are copied out rather than read through a float
        // pointer.
        std::memcpy(&v, &b[at + static_cast<std::size_t>(k)], 4);
        rec.push_back(v);
      }
      out.push_back(rec);
      at += static_cast<std::size_t>(len);
    }
    return out;
  }
};

namespace cadCheck {

inline bool finite(double v) { return std::isfinite(v); }

// The coordinates need location:: and vector:: because a figure inherits an x and a y from both.
// Classes without a case, such as line, have only these base values tested.
inline bool geometryFinite(const cadObjectC* f) {
  bool ok = finite(f->location::x) && finite(f->location::y) && finite(f->vector::x) && finite(f->vector::y) &&
            finite(f->length);
  switch (f->which()) {
    case cc::cirArc: {
      const cirArc* a = static_cast<const cirArc*>(f);
      ok = ok && finite(a->center.x) && finite(a->center.y) && finite(a->radius) && finite(a->angles[0]) &&
           finite(a->angles[1]);
      break;
    }
    case cc::arcc: {
      const arcc* a = static_cast<const arcc*>(f);
      for (int i = 0; i < 2; ++i) ok = ok && finite(a->centers[i].x) && finite(a->centers[i].y) && finite(a->radii[i]);
      ok = ok && finite(a->joint.x) && finite(a->joint.y) && finite(a->endVect.location::x) &&
           finite(a->endVect.location::y) && finite(a->endVect.length);
      break;
    }
    case cc::box:
    case cc::circle:
    case cc::oval:
    case cc::polyLine:
    case cc::pictframe:
      ok = ok && finite(static_cast<const box*>(f)->height);
      break;
    default:
      break;
  }
  return ok;
}

// An empty string when every invariant of the drawing holds; else one line per fault.
inline std::string check(picture& pic) {
  std::ostringstream bad;
  // Holds figures and polyline members alike, so one insert finds an object listed twice anywhere.
  // It must be complete before the points are checked against it.
  std::set<const cadObjectC*> seen;
  for (int i = 0; i <= pic.figures.lastSlot(); ++i) {
    lobject* o = pic.figures.at(i);
    if (!o) continue;
    cadObjectC* f = static_cast<cadObjectC*>(o);
    if (!seen.insert(f).second) bad << "figure in slot " << i << " listed twice\n";
    if (f->listIndex != i) bad << "figure in slot " << i << " has listIndex " << f->listIndex << "\n";
    if (!geometryFinite(f)) bad << "figure in slot " << i << " has a NaN or infinite coordinate\n";
    if (isJoinable(f->which()) && static_cast<line*>(f)->owner)
      bad << "figure in slot " << i << " is in the drawing and in a polyline\n";
    if (f->which() != cc::polyLine) continue;
    polyLine* P = static_cast<polyLine*>(f);
    const int n = P->numEdges();
    if (n < 2) bad << "polyline in slot " << i << " has " << n << " members\n";
    // Together these mean slots 0 to n - 1 are all filled: three members in slots 0, 1 and 3 have
    // the right count, but lastSlot is 3 instead of 2.
    if (P->members.numNodes() != n || P->members.lastSlot() != n - 1)
      bad << "polyline in slot " << i << " has holes in its member list\n";
    for (int k = 0; k < n; ++k) {
      line* m = P->member(k);
      if (!m) continue;
      if (!seen.insert(m).second) bad << "member " << k << " of polyline " << i << " is in two lists\n";
      if (m->listIndex != k) bad << "member " << k << " of polyline " << i << " has listIndex " << m->listIndex << "\n";
      if (m->owner != P) bad << "member " << k << " of polyline " << i << " names another owner\n";
      if (!isJoinable(m->which())) bad << "member " << k << " of polyline " << i << " is not a line or arc\n";
      if (!geometryFinite(m)) bad << "member " << k << " of polyline " << i << " has a NaN coordinate\n";
      // The last member has a next one only when the polyline is closed. Three members give the
      // pairs 0-1 and 1-2, and 2-0 as well if closed.
      if (k + 1 < n || P->isClosed()) {
        line* nx = P->member((k + 1) % n);
        if (!nx) continue;
        // chainStart names the end where the chain enters a member, so a reversed member is
        // compared at the right end.
        const location a = m->vgetLoc(otherEnd(m->chainStart())), b = nx->vgetLoc(nx->chainStart());
        const bool lines = m->which() == cc::line && nx->which() == cc::line;
        // Two lines must meet almost exactly, but a joint with an arc may gap by twice the snap
        // distance, 2.0 with the fixture's setting. A NaN distance would pass this comparison,
        // which is why geometryFinite is asked separately.
        const double tol = lines ? 1e-6 : 2 * picture::gSnapDist;
        if (a.DistToLoc(b) > tol)
          bad << "members " << k << " and " << (k + 1) % n << " of polyline " << i << " do not touch ("
              << a.DistToLoc(b) << ")\n";
      }
    }
  }
  int heads = 0;
  bool first = true;
  plistScan s(pic.points);
  // Having no line-end point is valid; one that is set must be found in the list.
  bool currPointListed = pic.currPoint == nullptr;
  while (lobject* o = s.next()) {
    point* pt = static_cast<point*>(o);
    if (pt == pic.currPoint) currPointListed = true;
    heads += pt->current;
    if (first && !pt->current) bad << "the first reference point is not current\n";
    first = false;
    // The owner is only looked up by address, never followed, so a pointer to a deleted line is
    // reported without being read.
    if (pt->owner && !seen.count(pt->owner)) bad << "a reference point belongs to a line that is gone\n";
    if (!finite(pt->x) || !finite(pt->y)) bad << "a reference point has a NaN coordinate\n";
  }
  if (heads > 1) bad << heads << " reference points are current\n";
  if (!currPointListed) bad << "the line-end point is not among the points\n";
  return bad.str();
}

// The drawing as text: each figure, and each member with its ends in chain order.
inline std::string describe(picture& pic) {
  std::ostringstream o;
  // Six significant digits hide rounding noise: 1234.5678 is written as 1234.57.
  o.precision(6);
  for (int i = 0; i <= pic.figures.lastSlot(); ++i) {
    lobject* obj = pic.figures.at(i);
    if (!obj) continue;
    cadObjectC* f = static_cast<cadObjectC*>(obj);
    o << i << ": class " << f->which();
    if (isJoinable(f->which())) {
      line* l = static_cast<line*>(f);
      o << " (" << l->vgetLoc(startEnd).x << "," << l->vgetLoc(startEnd).y << ")-(" << l->vgetLoc(endEnd).x << ","
        << l->vgetLoc(endEnd).y << ")";
    }
    if (f->which() == cc::polyLine) {
      polyLine* p = static_cast<polyLine*>(f);
      o << (p->isClosed() ? " closed" : " open");
      for (int k = 0; k < p->numEdges(); ++k) {
        line* m = p->member(k);
        const location a = m->vgetLoc(m->chainStart()), b = m->vgetLoc(otherEnd(m->chainStart()));
        o << "\n   " << k << ": class " << m->which() << " rev " << int(m->reversed) << " out " << m->outSide << " ("
          << a.x << "," << a.y << ")->(" << b.x << "," << b.y << ")";
      }
    }
    o << "\n";
  }
  return o.str();
}

}  // namespace cadCheck
