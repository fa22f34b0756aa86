// Makes the drawing files of library symbols from a plain text description, with the program's
// own figures and drawing writer:  symgen DESCRIPTION OUTDIR EXT
//   symbol NAME DEPTH WIDTH      starts a drawing (its page frame: DEPTH along y, WIDTH along x)
//   line X0 Y0 X1 Y1
//   box X0 Y0 X1 Y1 HEIGHT [RADIUS]   a box on the centre line, rounded when RADIUS > 0
//   circle X Y R
//   label X Y                    where the symbol's name is written
// Coordinates are inches in the item's frame: x from -WIDTH/2 to WIDTH/2, y from -DEPTH to 0.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "CADN/box.h"
#include "CADN/cadfigures.h"
#include "CADN/line.h"
#include "CADN/picture.h"
#include "geometry/anglex.h"
#include "plan/plan.h"
#include "shell/shelllink.h"

namespace {
pvector seg(double x0, double y0, double x1, double y1) {
  vector d(location(x0, y0), location(x1, y1), 0);
  const int code = angleX::closeAngle(&d, 0.0001);
  return pvector(location(x0, y0), location(x1, y1), code);
}

struct generator {
  std::string dir, ext, name;
  plan p{10, 10, 10, 10};
  picture* pic = nullptr;
  int written = 0;

  bool finish() {
    if (!pic) return true;
    const std::string owner = dir + "/" + name + ".PL" + ext.substr(2, 1);
    const bool ok = picture::cadWrite(pic, owner.c_str(), 0x100, false) == 0;
    p.cadPict = nullptr;
    delete pic;
    pic = nullptr;
    if (ok) ++written;
    else std::fprintf(stderr, "symgen: cannot write %s\n", name.c_str());
    return ok;
  }
  void start(const std::string& n, double depth, double width) {
    name = n;
    pic = new picture(40);
    p.cadPict = pic;
    cPlan = &p;
    pic->frame = new pictframe(seg(0, 0, depth, 0), width);
  }
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: symgen DESCRIPTION OUTDIR EXT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "symgen: cannot read %s\n", argv[1]);
    return 1;
  }
  generator g;
  g.dir = argv[2];
  g.ext = argv[3];
  std::string text;
  int lineNo = 0;
  while (std::getline(in, text)) {
    ++lineNo;
    std::istringstream s(text);
    std::string word;
    if (!(s >> word) || word[0] == '#') continue;
    double v[6] = {0, 0, 0, 0, 0, -1};
    auto need = [&](int n) {
      for (int i = 0; i < n; ++i)
        if (!(s >> v[i])) return false;
      return true;
    };
    bool ok = true;
    if (word == "symbol") {
      std::string n;
      ok = g.finish() && static_cast<bool>(s >> n) && need(2) && n.size() <= 12;
      if (ok) g.start(n, v[0], v[1]);
    } else if (!g.pic) {
      ok = false;
    } else if (word == "line" && need(4)) {
      new line(seg(v[0], v[1], v[2], v[3]));
    } else if (word == "box" && need(5)) {
      s >> v[5];
      box* b = new box(seg(v[0], v[1], v[2], v[3]), v[4]);
      b->cornerRadius = v[5] > 0 ? v[5] : -1.0;
    } else if (word == "circle" && need(3)) {
      new circle(seg(v[0] - v[2], v[1], v[0] + v[2], v[1]));
    } else if (word == "label" && need(2)) {
      new circle(seg(v[0] - 0.2, v[1], v[0] + 0.2, v[1]));
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "%s:%d: cannot read: %s\n", argv[1], lineNo, text.c_str());
      return 1;
    }
  }
  return g.finish() && g.written > 0 ? 0 : 1;
}
