#include "CADN/picture.h"

picture::~picture() = default;

int16 picture::which() const { return cc::picture; }
