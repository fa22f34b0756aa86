#include "items/textobj.h"

#include "geometry/devtrans.h"
#include "geometry/drawprim.h"
#include "geometry/fontclass.h"
#include "plan/plan.h"
#include "shell/shelllink.h"

const char* textObj::fontName = "Arial";

textObj::~textObj() {
  // A room label belongs to its room, which forgets it itself; plain text sits in the plan's list.
  if (!(flags & roomLabelFlag))
    if (plan* p = currentPlan()) p->textList.pRem(this);
}

int16 textObj::which() const { return cc::textObj; }

void textObj::setText(const std::string& s) {
  text = s;
  textLen = static_cast<int16>(s.size());
}

void textObj::setUpRect(tagFRECT& r) {
  // Average glyph width of the plan font is taken as 0.6 of the character height.
  const double w = 0.6 * charHeight * textLen, h = charHeight * lineCount;
  r.left = x - w / 2;
  r.right = x + w / 2;
  r.top = y + h / 2;
  r.bottom = y - h / 2;
  width = static_cast<float>(w);
  height = static_cast<float>(h);
}

void textObj::draw(HDC hdc) {
  // One line centred on the anchor, in the plan's colour of its kind.
  plan* p = currentPlan();
  devTrans* t = dynamic_cast<devTrans*>(conv);
  const vector east(1.0, 0.0, 1.0, 1);
  const int kind = (flags & roomLabelFlag) ? kindRoomLabels : kindText;
  fontclass f(hdc, fontName, PS_SOLID, p ? p->getColor(kind) : 0, R2_COPYPEN, &east, charHeight,
              t ? t->devOvrLog() : 1.0);
  location at(x - f.txtWidth(text.c_str()) / 2, y + charHeight / 2);
  if (!hdc) {
    if (dxfOut) DXFText(location(at.x, y - charHeight / 2), charHeight, 0.0, text.c_str(), textLen);
    return;
  }
  if (!t) return;
  const location d = t->toDev(at);
  MoveTo(hdc, static_cast<int>(d.x), static_cast<int>(d.y));
  TextOut(hdc, static_cast<int>(d.x), static_cast<int>(d.y), text.c_str(), textLen);
}
