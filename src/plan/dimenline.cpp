#include "plan/dimenline.h"

#include "plan/wall.h"

dimenLine::~dimenLine() = default;

int16 dimenLine::which() const { return cc::dimenLine; }

// Dimension marks are kept by the dimension lines; no line holds any yet.
void dimenLine::delDimen(wall* w) { (void)w; }

void wall::dimenTransFrom(wall* from) { (void)from; }
