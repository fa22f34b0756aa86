#pragma once
// Hidden-line output of an ordered 3D scene: the drawn edges of its polygons, cut where nearer
// polygons cover them, as plain lines for pen plotters and for the snapshots of print layouts.
#include <vector>

#include "platform/wintypes.h"

struct surface;
class devTrans3;
class viewScene;

// One visible line, in the sub-pixel device units of the view.
struct plotLines {
  int16 x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

constexpr int kMaxEdgePieces = 20;     // pieces one edge may be cut into
constexpr int kMinPlotLines = 500;     // the line array holds max(this, 2 x highest index) ...
constexpr int kMaxPlotLines = 8190;    // ... but never more than this

// Removes from pieces[i] the part that lies inside the outline on the screen: n device points
// (x, y, z triples) whose turn is the sign of the polygon's device normal z. A piece through the
// middle keeps its part before the outline and a new piece at pieces[count] (count grows) takes
// the part after it; a covered piece becomes zero length. k is the view's sub-pixel factor;
// pieces holds kMaxEdgePieces entries.
void edgeCheckOutline(plotLines* pieces, int i, int& count, const int16* xyz, int n, int turn,
                      int k);
// The same for a nearer polygon of the scene.
void edgeCheck(plotLines* pieces, int i, int& count, const surface* polygon, int k);
// Drops the pieces whose ends differ by less than 2 in both x and y.
void dropShortPieces(plotLines* pieces, int& count);

// The visible lines of the scene's ordered display list, nearest polygons first: each drawn edge
// less what the polygons after it in the list cover. At most max(kMinPlotLines, 2 x the list's
// highest index) lines, and never kMaxPlotLines; a view with more is cut short (internal error
// 773). k is the view's (conv3D's) sub-pixel factor.
std::vector<plotLines> getPlotterLines(viewScene& scene);
// Each line in pixels of the view being drawn (device units over its sub-pixel factor).
void drawPlotterLines(HDC dc, const plotLines* lines, int count);
// Each line scaled by scale over the view's sub-pixel factor and moved by (x, y), as a print
// layout draws a view's snapshot.
void drawPlotterLines2(HDC dc, const plotLines* lines, int count, const devTrans3& view,
                       double scale, int x, int y);
