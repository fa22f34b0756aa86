#pragma once
// The select-and-edit tool of CAD mode: a click selects a figure and shows its handles; a press
// on a handle drags an edit, previewed through a changed view, applied at the release.
#include "CADN/editgen.h"
#include "geometry/affine.h"

class cadObjectC;
class devTrans;
class line;
class picture;

class modClass : public editGen {
 public:
  location centreDev;
  location pressLoc;
  location dragLoc;
  location centre;
  location itemCentre;
  cadObjectC* figure = nullptr;
  line* part = nullptr;
  double hitDist = 0.0;
  int16 hitEnd = 3;
  int16 editType = 0;
  picture* pict = nullptr;
  double offset = 0.0, offsetStep = 0.0, factor = 1.0;
  // A layout box's view is drawn from its top corner: that corner's device point at the press,
  // so that an edit which moves the corner can hold the view where it was on the page.
  location anchor;
  double cosA = 1.0, sinA = 0.0;
  transform rotation;
  transform savedView;
  int16 alongSide = 0;
  double baseLen = 0.0, baseDist = 0.0;
  double dragValue = 0.0;
  int16 sideIndex = 0;
  // A moved polyline side as it was at the press, the guide its drag is measured along, the
  // lines its two neighbours' touching ends slide on, and the offset at which it is 1 inch long.
  pvector sideLine, guide;
  pvector neighbours[2];
  double limit = -32766.0;
  int16 highlighted = 0;
  int16 previewed = 0;
  // 1 when a polyline member is edited as a figure of its own.
  int16 polyPart = 0;
  // The figure's device rectangle at selection, repainted with its new one at the release.
  RECT oldRect{0, 0, 0, 0};
  // What the sweep drag adds to the pointer, so that the press on the handle leaves the arc as is.
  double sweepDx = 0.0, sweepDy = 0.0;

  // Layout boxes are figures of the print layouts, which install these: whether a box shows a 3D
  // view, its view scaled by a factor, and its view shifted by a device offset.
  static bool (*layoutShows3D)(cadObjectC* box);
  static void (*layoutScaleView)(cadObjectC* box, double factor);
  static void (*layoutShiftView)(cadObjectC* box, int dx, int dy);

  // The figure under the device position (none but except), selected; null when none.
  static modClass* startEdit(HWND w, int mode, LPARAM position, cadObjectC* except, picture* pict);
  // The next figure under the plan point after except (Tab), selected and armed.
  static modClass* nextCadItem(HWND w, const location& at, cadObjectC* except, picture* pict);
  ~modClass() override;

  editGen* initEdit(HWND w, int keys, LPARAM position) override;
  void execEdit(HWND w, LPARAM position) override;
  void finishEdit(HWND w) override;
  void dblClick(HWND w) override;
  lobject* getObject() override;
  void memCheck() override;
  int16 which() const override;

  // The rotation from the press direction to the drag direction about centre, in radians, as
  // the rotate jump or the 15-degree steps allow.
  double rotationAngle() const;
  // The scale of a resize drag: the drag point's distance from the centre over the press point's.
  double getFactor() const;

 private:
  modClass() = default;
  void makeHandles(HWND w);
  void highlight(HWND w);
  void preview(HWND w);
  bool componentSetup();
  void componentMove(double raw);
  bool resizeSetup(int code);
  void moveArcEnd();
  bool filletSetup();
  bool polyFilletSetup();
  void filletMod();
  bool concentricSetup(int code);
  double concentricRaw() const;
  bool offsetKeepsShape(double step) const;
  // The circular arc a sweep drag changes: the figure, or the polyline member of the handle.
  line* sweptArc() const;
  // A layout box's view after an edit of its outline.
  void layoutViewFollows(devTrans* view);
  // Where end i of the pressed side lands when the side is moved off by o along its right normal.
  location cutAt(int i, double o) const;
};

// After an edit: the reference points kept at the ends of a line, arc or north pointer, or at
// the two ends of a polyline, go where those ends now are.
void moveLinePoints(HWND w, cadObjectC* f);
