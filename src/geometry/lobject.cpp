#include "geometry/lobject.h"

lobject::~lobject() = default;
void lobject::draw(HDC) {}
void lobject::setRect(RECT&) {}
void lobject::showCircle(HDC) {}
void lobject::write(pictIO&) {}
int16 lobject::getMatData(matRecord*, BYTE&) { return 0; }
int16 lobject::getTypeString(matRecord*, int16) { return 0; }
void lobject::loadMatData() {}
lobject* lobject::copyItem() { return nullptr; }
// The heap registry checks block sizes; until it exists there is nothing to compare against.
void lobject::memCheck() {}
int16 lobject::which() const { return cc::lobject; }
