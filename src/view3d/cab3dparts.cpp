/*
 * Defines two face builders that ignore their arguments and build nothing.
 */
#include "view3d/cab3dparts.h"

void makeTop3D(cabinet*, cabStruct&, location3*, int) {}
// The result is always null, so test it before dereferencing.
surface* makeTopSide(cabinet*, cabStruct&, location3*, location3*, int*, int, int16*) { return nullptr; }
