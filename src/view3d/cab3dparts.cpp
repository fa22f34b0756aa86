#include "view3d/cab3dparts.h"

void specCabFront(cabinet*, cabStruct&, location&, double) {}
int setSpecialOpening(cabinet*, double, double, opRect*, int*) { return 0; }
void makeTop3D(cabinet*, cabStruct&, location3*, int) {}
surface* makeTopSide(cabinet*, cabStruct&, location3*, location3*, int*, int, int16*) { return nullptr; }
