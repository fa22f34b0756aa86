// The small 3D view in the preview pane of item dialogs: a scene of the current plan with a model
// of its own, looking square at a stretch of the plan from one side.
#include <cmath>

#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "shell/shelllink.h"
#include "view3d/elevate.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"

void setupDispDlg(pvector& line, float height, float distance, RECT& area, devTrans3** transOut, viewScene** sceneOut,
                  int tilt) {
  if (transOut) *transOut = nullptr;
  if (sceneOut) *sceneOut = nullptr;
  // From a 3D window, the plan its scene shows.
  plan* p = currentScenePlan();
  devTrans3* t = nullptr;
  viewScene* scene = p ? elevPrep(p, nullptr, 1, t) : nullptr;
  if (!scene || !t || !scene->sceneModel) {
    if (vScene == scene) vScene = nullptr;
    delete scene;
    cHeapDelete(t);
    return;
  }
  t->setDev(area.right, area.bottom);
  plan3D* model = scene->sceneModel;
  model->setup();
  model->modelState = 1;
  const int degrees = angleX::getAngle(line);
  const location mid = line.locAlong(line.length / 2, startEnd);
  const location3 at(static_cast<float>(mid.x), static_cast<float>(mid.y), height);
  t->makeDevTrans(at, degrees, 90 - tilt, 0, static_cast<float>(line.length) + 6.0f, distance + 6.0f);
  t->eye = at;
  const vector3& V = t->viewVector;
  const float x = -V.x, y = -V.y, z = -V.z - 1.0f;
  const float n = std::sqrt(x * x + y * y + z * z);
  model->lightVectSet(n > 0 ? vector3(x / n, y / n, z / n, 1.0f) : vector3(0, 0, -1, 1.0f));
  if (transOut) *transOut = t;
  else cHeapDelete(t);
  if (sceneOut) *sceneOut = scene;
  else delete scene;
}
