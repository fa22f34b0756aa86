#pragma once
// The eye point of a camera view window: a plan item at the eye, looking along its vector (whose
// length is how far ahead the user aimed). The model keeps the camera of each camera scene slot;
// the camera belongs to the window whose scene holds that slot. Its symbol is drawn with the
// temporary pen in every plan window of its plan, so that drawing it twice takes it away.
#include "geometry/pvector.h"

class plan;
class viewScene;

class camera : public pvector {
 public:
  // Parameters: 0 inches per move, 1 degrees per turn, 2 eye height above the floor, 3 surfaces
  // nearer than this are clipped, 4 walls nearer than this are removed.
  static constexpr int kParams = 5;
  static constexpr int16 kUseDefault = 32766;
  // The defaults of the parameters for the whole run; only the Camera Setup dialog changes them.
  static int16 defMoveJump[kParams];

  int16 windowSlot = -1;  // the window slot of the camera's view window
  int16 drawn = 0;        // 1 while its symbol is drawn in the plan windows
  int16 changed = 0;      // moved, turned or retuned since its view was last regenerated
  plan* ownerPlan = nullptr;
  int16 params[kParams] = {kUseDefault, kUseDefault, kUseDefault, kUseDefault, kUseDefault};
  int16 removeOpenWalls = 0;  // 1: a wall seen through an opening is removed like any other
  viewScene* heldScene = nullptr;  // the window-less scene of a camera placed without its view (owned)

  camera() = default;
  // The eye and direction of the dragged line, for the view window of the slot; its plan is the
  // one of the scene in that slot.
  camera(const pvector& line, int slot);
  // Takes its symbol off the plan windows; when its scene's camera slot still holds it, empties
  // the slot and closes the scene.
  ~camera() override;
  camera(const camera&) = delete;
  camera& operator=(const camera&) = delete;

  // Parameter i, or its default when it holds kUseDefault.
  int camParam(int i) const;
  // The symbol in the current view transform, with the temporary pen.
  void draw(HDC hdc) override;
  void setRect(RECT& r) override { (void)r; }
  // The symbol once in every plan window of its plan; twice takes it away again.
  void tdrawAll(int unused = 0);
  // Internal error 11114 when the block is not a camera's.
  void memCheck() override;
  int16 which() const override;

  // The model's camera slot that holds this camera, or -1.
  int modelSlot() const;
  // The scene of the camera's view, or null.
  viewScene* scene() const;

  // Commands 490 to 495 (kind 0 to 5): forward, back, left, right, turn left, turn right, on the
  // camera of the active camera window; message 31006 outside one.
  static void moveCamera(int kind);
  // Rebuilds the view of a camera that changed: the current camera window's, or from a plan
  // window the first changed camera of its plan (message 31003 when there is none to ask).
  static void displayCamera();
  // The camera that displayCamera would look at from the current window (null when none),
  // and whether the window may ask at all.
  static camera* currentCamera(bool& askable);
};

// A polyline of plan points through the current view transform, closed when asked.
void drawLines(HDC hdc, const location* points, int count, int closed);

// Opens a camera view window of plan p looking along the line; the 3D windows fill it in. Until
// then the camera is only placed in the plan's model.
extern void (*openCameraView)(plan* p, const pvector& line);
// The stand-in for openCameraView: a camera scene in the plan's model without a window, holding a
// new camera on the line, drawn in the plan windows. Null when no camera slot is free.
camera* placeCameraOnly(plan* p, const pvector& line);
