#include "shell/toolbar.h"

#include <cmath>
#include <numbers>

#include "geometry/anglex.h"
#include "geometry/lengthtext.h"
#include "geometry/location.h"
#include "geometry/vector.h"
#include "platform/window.h"

HWND hWndBarEdit = nullptr;

namespace {
int gGroup = -1;
std::string fieldText;

void setField(const char* text) {
  fieldText = text ? text : "";
  if (hWndBarEdit && IsWindow(hWndBarEdit)) SetWindowText(hWndBarEdit, fieldText.c_str());
}
}  // namespace

void setLower4Buttons(HWND w, int group) {
  (void)w;
  gGroup = group < 0 ? -1 : group;
}

int lowerButtonGroup() { return gGroup; }

void showLengthPad(double inches) {
  char buf[64];
  int len = 0;
  numToText(inches, buf, len);
  setField(buf);
}

void showLengthDeg(const location& from, const location& to, double added) {
  const double length = std::fabs(std::hypot(to.x - from.x, to.y - from.y) + added);
  char buf[96];
  int len = 0;
  numToText(length, buf, len);
  std::string text = buf;
  if (length > 0.1) {
    const int blanks = static_cast<int>((10 - static_cast<int>(text.size())) * 1.5);
    if (blanks > 0) text.append(static_cast<std::size_t>(blanks), ' ');
    char deg[48];
    cscAngle(deg, angleX::fGetAngle(vector(from, to, 0)), 1, 0);
    text += deg;
  }
  setField(text.c_str());
}

void showAnglePad(double radians) {
  char buf[48];
  cscAngle(buf, radians * 180.0 / std::numbers::pi, 1, 0);
  setField(buf);
}

void showTextPad(const char* text) {
  setField(text);
  if (hWndBarEdit && IsWindow(hWndBarEdit)) UpdateWindow(hWndBarEdit);
}

std::string padText() { return fieldText; }
