#include "items/textobj.h"

#include "plan/plan.h"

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
