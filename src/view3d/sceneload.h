#pragma once
// Loading a scene: the device coordinates of the model's surfaces for the view being drawn, the
// clipping of a camera view against its view pyramid, and the working transforms of a draw.
#include "geometry/location3.h"
#include "geometry/transform3.h"

struct surface;

// The working transforms of one draw, set by viewScene::drawPlan: the view matrix scaled by the
// sub-pixel factor (with the perspective when the view has one), the same before the perspective
// step, and the eye point under that one.
extern transform3 transShift;
extern transform3 transNonPer;
extern location3 viewPtDev;

constexpr int kMaxClipPasses = 10;   // clip operations allowed per surface and load
constexpr int kMaxClipVerts = 39;    // vertices the clip test looks at
constexpr int kClipPlanes = 5;       // x = -w, x = w, y = -w, y = w, the near rectangle

// The five clip polygons of the current camera view (conv3D) with near distance near (inches).
// They are in no list; destClipSurfaces frees them and marks the view clipped (clip state 2).
void makeClipSurfaces(float nearDist);
void destClipSurfaces();
// The clip polygon of plane i while a clip pass runs; null otherwise.
surface* clipPolygon(int i);

// Cuts s with clip polygon plane: when the plane crosses s in two edges the half inside the view
// becomes a clip piece of the current scene (vScene), which replaces s there; otherwise s.
surface* clipSurface(surface* s, int plane);
// s transformed into the current view with clipping: s, a clip piece that stands for it in this
// scene, or null when s lies wholly outside the view.
surface* transSurfClip(surface* s, float nearDist);

// The culled and clipped bits of a scene slot in a surface's cullBits (0 for slots 4 to 7).
unsigned char sceneCullBit(int slot);
unsigned char sceneClipBit(int slot);
