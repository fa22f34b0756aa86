#pragma once
// Hidden surfaces are removed by drawing a scene's display list back to front. After a load the
// list is sorted by nearest depth and then corrected pair by pair: boxes in model space first,
// then the sides of the two planes in device space, and where two polygons cross each other or
// three or more overlap in a cycle, one is cut along the other's plane.
#include "platform/wintypes.h"
#include "view3d/pairsearch.h"

struct surface;
class plan3D;
class viewScene;

constexpr int kEdgeFacingLimit = 1000;     // device normal z above which a shared edge hides
constexpr int kMaxOrderMoves = 64;         // surfaces moved to the front of one position
constexpr int kSplitHistory = 4;           // pairs of owners that are no longer split

// Edges that neighbouring wall polygons share: hidden when both faces turn steeply toward the
// viewer (or both away), drawn otherwise.
void suppressEdges(plan3D& model);

// Prepares the display list for ordering: edges toward neighbours are hidden until the horizon
// test draws them again, back faces and empty places leave, and the list is sorted by nearest
// depth.
void orderTab(viewScene& scene);

// How the pair scan finds the later entries to test against each entry: by walking every later
// entry a run at a time, from a grid of screen cells, or walking until the walks have cost as
// much as testing orderWalkBudget entries one by one per entry of the list and from the grid
// after that; entryByEntry walks the surfaces one by one, the plain form that the others are
// held against. All four find the same entries in the same order.
enum class pairSearch { automatic, screenGrid, walk, entryByEntry };
extern int orderWalkBudget;

// Corrects the sorted order pair by pair, cutting crossing polygons and breaking cycles. 1 when
// done; 0 when the list could not take another piece (the user is told, the order reached stays).
int fineOrder(viewScene& scene, pairSearch search = pairSearch::automatic);

// Order of two surfaces by their model boxes along the three axes: 0 a lies behind b, 1 a lies
// in front of b, 2 undecidable or contradictory, 3 the boxes overlap on every axis.
int logOrder(const surface* a, const surface* b);
// Bounds that every b for which logOrder(a, b) is 1 or 3 meets, so that the pair search may pass
// over the others.
modelBounds logOrderBounds(const surface* a);

// Horizon edges of surfaces with neighbour arrays: an edge between a face turned to the viewer
// and one turned away, or along a face seen edge-on, is drawn.
void fixHorizon(surface* s, plan3D* model);
void propHorizon(surface* s, int edge, plan3D* model, int depth);
