#pragma once
// A camera in the plan window of the tool fixture, with its camera view in a second window slot:
// a camera scene in the plan's model, and a 3D view transform marked as a camera view.
#include <cmath>
#include <vector>

#include "../plan/toolfixture.h"
#include "geometry/devtrans3.h"
#include "view3d/camera.h"
#include "view3d/editcamera.h"
#include "view3d/plan3d.h"
#include "view3d/viewscene.h"

struct cameraFixture : toolFixture {
  HWND camWin = nullptr;
  devTrans3 camView;
  viewScene* scene = nullptr;
  camera* cam = nullptr;
  int16 savedDefaults[camera::kParams];
  void (*savedOpen)(plan*, const pvector&) = openCameraView;

  cameraFixture() {
    // The fixture has no frame to open a camera window in: a dragged line places the camera in a
    // scene of the model without one.
    openCameraView = [](plan* pl, const pvector& line) { placeCameraOnly(pl, line); };
    for (int i = 0; i < camera::kParams; ++i) savedDefaults[i] = camera::defMoveJump[i];
    slots[0].displayed = 0;  // no dimension lines: the window shows the camera alone
    camWin = CreateWindow("WallToolTest", "Camera", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    installCameraTool();
  }
  ~cameraFixture() {
    wAp = &slots[0];
    if (scene) {
      slots[1].mPlan = nullptr;
      delete scene;
    }
    for (int i = 0; i < camera::kParams; ++i) camera::defMoveJump[i] = savedDefaults[i];
    DestroyWindow(camWin);
    openCameraView = savedOpen;
  }

  // A camera at the eye looking along the code's direction, aimed `aim` inches ahead, shown in
  // the plan window; its view is slot 1.
  camera* place(double x, double y, int code, double aim = 60.0) {
    scene = new viewScene(&p, 2);
    scene->windowSlot = 1;
    slots[1].hWnd = camWin;
    slots[1].kind = 3;
    slots[1].mPlan = scene;
    slots[1].conv = &camView;
    camView.perspective = 1;
    vector d(code);
    d.setlength(aim);
    cam = new camera(pvector(location(x, y), d), 1);
    p.model3D->cameras[scene->sceneSlot] = cam;
    cam->tdrawAll();
    return cam;
  }
  // The camera window active, as for the camera commands.
  void inCameraWindow() { wAp = &slots[1]; }
  void inPlanWindow() { wAp = &slots[0]; }

  // Whether anything is drawn within a pixel of the plan point.
  bool inkNear(double x, double y) {
    const location d = view.toDev(location(x, y));
    HDC dc = GetDC(win);
    bool any = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (GetPixel(dc, static_cast<int>(std::lround(d.x)) + dx, static_cast<int>(std::lround(d.y)) + dy) != RGB(255, 255, 255))
          any = true;
    ReleaseDC(win, dc);
    return any;
  }
  COLORREF pixelAt(double x, double y) {
    const location d = view.toDev(location(x, y));
    HDC dc = GetDC(win);
    const COLORREF c = GetPixel(dc, static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)));
    ReleaseDC(win, dc);
    return c;
  }
};
