#pragma once
// Drawing the small 3D preview of an item dialog into its pane.
#include <functional>

#include "platform/wintypes.h"

class devTrans3;
class plan3D;
class viewScene;

// Fills the pane white, then, with the current view and scene pointed at the preview's for the
// time, has build make the preview's model anew and draws the scene clipped to the pane with its
// plan's palette. The active window's record says meanwhile that the drawing goes elsewhere.
// The current view and scene are given back afterwards.
void paintPreviewScene(HDC dc, const RECT& pane, viewScene* scene, devTrans3* view,
                       const std::function<void(plan3D& model)>& build);
// Frees a preview's scene (with its model) and view, and lets no current pointer keep them.
void dropPreviewScene(viewScene*& scene, devTrans3*& view);
// A line across the pane at the floor (the device height of the model's origin), when it shows.
void drawPreviewFloor(HDC dc, const RECT& pane, const devTrans3& view);
