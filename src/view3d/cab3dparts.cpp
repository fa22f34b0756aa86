#include "view3d/cab3dparts.h"

void special3D(cabinet*, cabStruct&, location3*, location3*, int) {}
void specialLayout(cabinet*, location3*, location*, location&, double&) {}
void genSpecial3D(cabinet*, cabStruct*, location3*, location3*, int) {}
void specCabFront(cabinet*, cabStruct&, location&, double) {}
int setSpecialOpening(cabinet*, double, double, opRect*, int*) { return 0; }
int specialCabTop3D(cabinet*, cabStruct*, location3*, location3*, int*, int*) { return 0; }
void makeTop3D(cabinet*, cabStruct&, location3*, int) {}
surface* makeTopSide(cabinet*, cabStruct&, location3*, location3*, int*, int, int16*) { return nullptr; }
