/*
 * Builds one opening by itself: it sets the global labels from the wall that holds the opening,
 * points buildPlan3D at the given model while the trim and body builders run, then clears it.
 */
#include "view3d/windoor3d.h"

#include "geometry/classcode.h"
#include "items/opening.h"
#include "plan/subwall.h"
#include "plan/wall.h"
#include "view3d/buildhooks.h"
#include "view3d/plan3d.h"
#include "view3d/trim3d.h"
#include "view3d/walllines.h"

void makeWindDoor(opening* o, plan3D* model) {
  if (!o || !model) return;
  // A window of a bay or bow window is labelled as its host opening, whose wall is a real one.
  lobject* host = o;
  if (o->owner && o->owner->which() == cc::subWall && o->owner->owner) host = o->owner->owner;
  // For a bay's own window the wall number and list position come from the host opening, since the
  // subWall has no wallNo to give.
  subWall* hostWall = host == o ? o->owner : static_cast<opening*>(host)->owner;
  gWallNo = hostWall && hostWall->which() == cc::wall ? static_cast<wall*>(hostWall)->wallNo : int16(0);
  const int at = hostWall ? hostWall->openList.position(host) : 0;
  gTrimNo = static_cast<int16>(at < 0 ? 0 : at);
  gTrimType = 40;
  buildPlan3D = model;
  const int c = o->which();
  fixTrimWidth(&gtrimTab, o, model);
  if (c != cc::firePlaceO) {
    gSideNo = 0;
    makeTrim(leftSide, &gtrimTab, o, 1);
    gSideNo = 1;
    makeTrim(rightSide, &gtrimTab, o, 1);
  }
  fixCaseThickness(&gcaseTab, o, model);
  gSideNo = 0;
  // The lining is shared by both faces, so it is made once, labelled side 0.
  if (c != cc::firePlaceO) makeTrim(leftSide, &gcaseTab, o, 1);
  if (c == cc::nwindow) makeGenWindow(o);
  else if (c == cc::door) makeDoor(o);
  else if (c == cc::firePlaceO) firePlace3D(o, nullptr);
  buildPlan3D = nullptr;
}
