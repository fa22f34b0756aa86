#include "geometry/anglex.h"
#include "geometry/messages.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "geometry/location.h"
#include "geometry/vector.h"

// These nine-decimal values are what stored plans were computed with; full-precision sines would
// move snapped points by a few billionths and break exact comparisons against saved coordinates.
const angTabEntry angleX::angTab[7] = {
    {0.0, 1.0, 0.0, 0},
    {-1.0, 0.707106781, -0.707106781, 3150},
    {1.0, 0.707106781, 0.707106781, -1},
    {-0.577350269, 0.866025403, -0.5, 3300},
    {-0.267949192, 0.965925826, -0.258819045, 3450},
    {0.267949192, 0.965925826, 0.258819045, 150},
    {0.577350269, 0.866025403, 0.5, 300},
};

namespace {

// A code outside +-numAngles can only come from damaged data; it reads as code 0 so that no
// table is indexed past its end.
int checked(int k) { return (k < -angleX::numAngles || k > angleX::numAngles) ? 0 : k; }

int entryOf(int k) {
  k = checked(k);
  return k == 0 ? 0 : (std::abs(k) - 1) / 2;
}

bool isOdd(int k) { return (k & 1) != 0; }

// The angle of a code in tenths of a degree, as the order table sorts it.
int orderTenths(int k) {
  const int a = k < 0 ? -k : k;
  int t = angleX::angTab[(a - 1) / 2].tenths;
  if (k < 0) t += 1800;
  if ((a & 1) == 0) t += 900;
  if (t >= 3600) t -= 3600;
  return t;
}

struct orderTable {
  int16 codes[32];
};

// Insertion by ascending angle; a new angle goes before the first entry whose angle is not smaller.
orderTable buildOrder() {
  orderTable o{};
  int n = 0;
  for (int a = 1; a <= angleX::numAngles; ++a) {
    if ((a - 1) / 2 == 2) continue;
    for (int k : {a, -a}) {
      const int t = orderTenths(k);
      int at = 0;
      while (at < n && orderTenths(o.codes[at]) < t) ++at;
      for (int i = n; i > at; --i) o.codes[i] = o.codes[i - 1];
      o.codes[at] = static_cast<int16>(k);
      ++n;
    }
  }
  for (int i = n; i < 32; ++i) o.codes[i] = 0;
  return o;
}

constexpr int activeCodes = 24;

int positionOf(int k) {
  if (k == 0) return -1;
  for (int i = 0; i < activeCodes; ++i)
    if (angleX::angOrder[i] == k) return i;
  return -1;
}

}  // namespace

// Constant-initialised, so code that turns or mirrors codes during start-up finds it ready.
int16 angleX::angOrder[32] = {1,  11, 13, 4,  8,  10,  2,   12,  14, -3, -7, -9, -1, -11, -13, -4,
                              -8, -10, -2, -12, -14, 3, 7, 9, 0, 0, 0, 0, 0, 0, 0, 0};

int16 angleX::isAspect = 0;
float angleX::aspect = 1.0f;
int16 angleX::aspAng[angleX::numAngles + 1] = {};
float angleX::aspFact[angleX::numAngles + 1] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                                 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

void angleX::angOrdSet() {
  const orderTable o = buildOrder();
  for (int i = 0; i < 32; ++i) angOrder[i] = o.codes[i];
}

double angleX::unitX(int k) {
  k = checked(k);
  const angTabEntry& e = angTab[entryOf(k)];
  // Code 0 reads as the even code of entry 0, negated: (0, -1).
  const double u = (k != 0 && isOdd(k)) ? e.cosine : -e.sine;
  return k <= 0 ? -u : u;
}

double angleX::unitY(int k) {
  k = checked(k);
  const angTabEntry& e = angTab[entryOf(k)];
  const double u = (k != 0 && isOdd(k)) ? e.sine : e.cosine;
  return k <= 0 ? -u : u;
}

double angleX::tancot(int k) {
  k = checked(k);
  const angTabEntry& e = angTab[entryOf(k)];
  return isOdd(k) ? e.tangent : -e.tangent;
}

int angleX::getAngle(int k) {
  k = checked(k);
  int d = angTab[entryOf(k)].tenths / 10;
  if (!isOdd(k)) d += 90;
  if (k < 0) d += 180;
  if (d >= 360) d -= 360;
  return d;
}

int angleX::diffAngle(int a, int b) {
  int d = getAngle(b) - getAngle(a);
  if (d > 180) d -= 360;
  if (d < -179) d += 360;
  return d;
}

int angleX::diffAngle360(int a, int b) { return modPos(getAngle(b) - getAngle(a), 360); }

int angleX::perpAng(int k) {
  int r = (isOdd(k) ? k : -k) + 1;
  if (k <= 0) r -= 2;
  return r;
}

int angleX::nextCCW(int k) {
  const int i = positionOf(k);
  if (i < 0) return angOrder[0];
  return angOrder[(i + 1) % activeCodes];
}

int angleX::nextCW(int k) {
  for (int i = activeCodes - 1; i >= 0; --i)
    if (angOrder[i] == k && k != 0) return angOrder[modPos(i - 1, activeCodes)];
  return angOrder[activeCodes - 1];
}

int angleX::reflect(int m, int k) {
  const int i = positionOf(m), j = positionOf(k);
  if (i < 0 || j < 0) return 0;
  return angOrder[modPos(2 * i - j, activeCodes)];
}

int angleX::stdAngle(const location& from, location& to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  int code = 0;
  // Only the coordinate across the main direction moves, so the drag keeps its reach.
  auto nearest = [](int first, double slope) {
    int best = 0;
    double bound = 10000.0;
    for (int k = first; k <= numAngles; k += 2) {
      const double d = std::fabs(tancot(k) - slope);
      if (d < bound) bound = d, best = k;
    }
    return best;
  };
  if (std::fabs(dx) > std::fabs(dy)) {
    code = nearest(1, dy / dx);
    to.y = from.y + tancot(code) * dx;
    if (!((unitX(code) > 0.0 && dx > 0.0) || (unitX(code) < 0.0 && dx < 0.0))) code = -code;
  } else if (dy != 0.0) {
    code = nearest(2, dx / dy);
    to.x = from.x + tancot(code) * dy;
    if (!((unitY(code) > 0.0 && dy > 0.0) || (unitY(code) < 0.0 && dy < 0.0))) code = -code;
  } else {
    return 0;
  }
  // The slope search may land on the inactive 45-degree entry; name it by its active code.
  if (code == 5) code = 4;
  else if (code == -5) code = -4;
  else if (code == 6) code = -3;
  else if (code == -6) code = 3;
  return code;
}

int angleX::fontAngle(int k) {
  k = checked(k);
  if (isAspect) return aspAng[k == 0 ? 2 : std::abs(k)];
  const int t = angTab[entryOf(k)].tenths;
  if (isOdd(k)) return t;
  int r = modPos(t + 900, 3600);
  if (r > 900 && r < 2700) r += 1800;
  return r;
}

void angleX::aspAngSet(double a) {
  isAspect = std::fabs(1.0 - std::fabs(a)) > 0.01 ? 1 : 0;
  aspect = static_cast<float>(a);
  for (int k = 1; k <= numAngles; ++k) {
    const double ux = unitX(k), uy = unitY(k);
    const double g = std::fabs(a) * uy;
    int t = static_cast<int>(std::atan2(g, ux) * 1800.0 / std::numbers::pi);
    if (t < 0) t += 3600;
    if (t > 900 && t < 2700) t += 1800;
    aspAng[k] = static_cast<int16>(t);
    const double sq = ux * ux + g * g;
    if (sq > 1e-7) {
      aspFact[k] = static_cast<float>(std::sqrt(sq));
    } else {
      aspFact[k] = 0.0f;
      error(1113);
    }
  }
}

int angleX::getAngle(const vector& v) {
  if (v.angle != 0) return getAngle(v.angle);
  // The tenth of a degree keeps a direction a hair below a whole degree on that degree.
  double d = std::atan2(v.y, v.x) * 180.0 / std::numbers::pi + 0.1;
  if (d < 0.0) d += 360.0;
  return static_cast<int>(d);
}

double angleX::fGetAngle(const vector& v) {
  if (v.angle != 0) return getAngle(v.angle);
  return std::atan2(v.y, v.x) * 180.0 / std::numbers::pi;
}

int angleX::closeAngle(const vector* v, double tol) {
  if (v->angle != 0) return v->angle;
  for (int i = 0; i < numAngles / 2; ++i) {
    if (i == 2) continue;
    double r = angTab[i].cosine, s = angTab[i].sine;
    for (int j = 0; j < 2; ++j) {
      if (j == 1) {
        const double t = r;
        r = -s;
        s = t;
      }
      if (std::fabs(std::fabs(v->x) - std::fabs(r)) < tol) {
        double yy = v->y;
        int sign = 1;
        // v may match the candidate reversed: for a near-vertical v only y can tell.
        if (std::fabs(v->x - r) > tol || (std::fabs(v->x) < tol && std::fabs(v->y - s) > tol)) {
          yy = -v->y;
          sign = -1;
        }
        if (std::fabs(yy - s) < tol) return sign * (2 * i + j + 1);
      }
    }
  }
  return 0;
}

int angleX::fontAngle(const vector& v) {
  if (v.angle != 0) return fontAngle(v.angle);
  if (std::fabs(v.x) < 0.001) return 900;
  int t = static_cast<int>(std::atan(v.y / v.x) * 1800.0 / std::numbers::pi);
  if (t < 0) t += 3600;
  return t;
}

double angleX::aspLength(const vector& v) {
  const int k = checked(v.angle);
  if (k != 0) return aspFact[std::abs(k)];
  return v.x > 0.7 ? 1.0 : aspect;
}
