#pragma once
// Room mouldings that meet a bay or bow window: instead of stopping at the unit they leave the
// wall face at its inside corner, run round the inside of the unit and come back to the face.
#include "geometry/location3.h"

class roomentry;
struct layOutStruct;
struct trimPattern;

// Whether the covered stretch is a bay or bow window that a moulding of this room face runs round
// (the room lies on the face the unit opens into).
bool mouldRoundsUnit(const roomentry& e, const layOutStruct* s);
// The start of a run that follows such a unit on the face: its point and incoming direction.
void mouldStartAfterUnit(const roomentry& e, const layOutStruct& s, const trimPattern* profile, int n, double z,
                         location3& at, vector3& in);
// The end of a run that meets such a unit: the unit's own moulding is made first; the run's end
// point and outgoing direction.
void mouldEndAtUnit(const roomentry& e, const layOutStruct& s, const trimPattern* profile, int n, double z,
                    location3& at, vector3& out);
