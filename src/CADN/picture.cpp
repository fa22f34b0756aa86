#include "CADN/picture.h"

int16 picture::mGrid[2] = {16, 1};
int16 picture::gI = 0;

picture::~picture() = default;

int16 picture::which() const { return cc::picture; }
