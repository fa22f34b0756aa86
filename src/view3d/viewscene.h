#pragma once
#include "geometry/pvector.h"
// The scene of one 3D window (wall elevation, plan overview or camera view). It stands in the
// window slot where a plan window keeps its plan, so the window machinery reaches it through the
// masterPlan operations. It shows a plan through a model (the plan's shared model, or a private
// one for an elevation), keeps the surfaces to draw in drawing order and owns the pieces that
// view clipping made for it.
#include <string>

#include "plan/plan.h"
#include "view3d/surface.h"

class camera;
class devTrans3;
class plan3D;
class wall;

// The window slot that shows a scene deletes it with the window; scenes are not registered
// with the heap checker.
class viewScene : public masterPlan {
 public:
  std::string title;              // the plan's file name, copied at creation
  int16 displayed = 0;            // the window's Show Items bits
  std::string roomName;           // the elevated room's name; empty for other scenes
  surfList clipList{10};          // pieces made by view clipping (owned)
  surfList displayList{200};      // the surfaces to draw, in drawing order
  BYTE* wallFlags = nullptr;      // per wall number: which faces show in this view
  int16 wallFlagCount = 0;
  int16 viewCount = 0;            // the view transform's change counter at the last load
  int16 nextPieceNo = 0;          // number of the next split piece
  BYTE* spare = nullptr;          // owned (cHeapNewArray); nothing fills it yet
  plan* scenePlan = nullptr;      // null when the scene could not take a slot
  plan3D* sceneModel = nullptr;
  int16 kind = 0;                 // 0 plan overview, 1 wall elevation, 2 camera view
  int16 windowSlot = -1;
  int16 sceneSlot = -1;           // 0 to 7 in the model's scenes; 0 to 3 are camera slots
  int16 elevRoom = -1;            // the elevated room's index, -1 otherwise
  int16 shaded = 0;               // colour and shading shown in this window
  wall* blockingWalls[3] = {nullptr, nullptr, nullptr};

  // kind 1 an elevation (with a private model), 2 a camera view, others a plan overview.
  viewScene(plan* p, int kind);
  ~viewScene() override;
  viewScene(const viewScene&) = delete;
  viewScene& operator=(const viewScene&) = delete;

  // Nothing loaded: the next paint loads the scene again.
  void clear() override;
  // The scene's extent in device units (nothing while printing).
  void setRect(RECT& r) override;
  int getdisplayed() override { return static_cast<uint16>(displayed); }
  void setdisplayed(int bits) override { displayed = static_cast<int16>(bits); }
  void drawPlan(HDC hdc, RECT& r, int& stage, int all) override;
  // Internal error 11114 when the block is not a scene's, 11115 when the wall flags do not
  // match their count.
  void memCheck() override;
  int16 which() const override { return cc::viewScene; }

  // which 0: the split pieces of the display list go and the list empties; which 1: the clip
  // pieces go and this scene's culled marks leave the model's surfaces.
  void tempclear(int which);
  // The camera of a camera slot; null for other scenes.
  camera* getCamera() const;
  // The view transform of the scene's window; null when the window has none.
  devTrans3* getDevTrans() const;
  // Colours the model when it is not yet coloured or when mode is non-zero (mode 1 only what
  // has no colour), and turns shading on in this window the first time; 1 when it did that.
  int shadeAllSurfaces(int mode);
  // Everything dropped, and the window drawn again from its transform (a camera's rebuilt from
  // its eye point).
  void regen();
  // The front-most polygon under the device pixel point; with anyFacing 0 only one that faces
  // the viewer enough to be edited (one seen nearly edge-on in front blocks the pick). Null for
  // none.
  surface* pickSurface(POINT point, int anyFacing);
  // After a load: the scene's extent from the surfaces that were transformed for this view.
  void initSetRect();
  // The model is going away without this scene: the scene lets go of it and of the plan.
  void detach();
  // Builds this scene's private model of room roomIndex as seen from viewpoint for a wall
  // elevation; the plan line the elevation faces. failed is set when the room cannot be used.
  pvector mainView(const location& viewpoint, int roomIndex, bool& failed);

  // Brings the device coordinates of the model up to date for the current view (conv3D) and
  // loads into the display list what falls in the device rectangle (pixels) and passes the
  // window's Show Items bits. 0 when nothing had to be loaded (a pick inside the last load).
  int loadDevice(RECT& r);
  // Appends s to the display list when the Show Items bits and the view let it show.
  void surfTabLoad(surface* s);
  // The walls (up to three) that stand between a camera and what it looks at; their number.
  int getBlockingWall();
  // 1 when s belongs to a blocking wall or to a cabinet on one (s is then culled here).
  int checkBlocked(surface* s);
  // Every surface of the display list, in list order.
  void drawPlan2(HDC hdc);
};

// The plan of the current window: its own, or in a 3D window the plan its scene shows.
plan* currentScenePlan();

// Closes every window that shows the scene (which deletes the scene with the window).
void delViewScene(viewScene* scene);

// The scene being drawn or picked, and its window's view transform; valid during one operation.
extern viewScene* vScene;
extern devTrans3* conv3D;
// The window slot of the 3D window opened last.
extern int16 elevWindNo;
