#pragma once
// A small boundary-representation model of solids for a 3D window: vertices, edges and faces
// linked as winged edges, solids made of faces, and the space that holds them. Objects name one
// another by their number in the space's item list (-1 none), so the space is what resolves a
// link. Solids draw the edges of their faces that face the viewer, an edge can be picked near a
// device point, and a cylinder can be generated. No command makes a solid space yet; the plan's
// 3D model of surfaces does not use any of this.
#include <string>
#include <vector>

#include "geometry/location3.h"
#include "geometry/lobject.h"
#include "plan/plan.h"
#include "platform/wintypes.h"

class devTrans3;
class edge;
class face;
class solid;
class threeSpace;

// The current solid space; none until something makes one.
extern threeSpace* c3d;

class cadObject3 : public lobject {
 public:
  int16 which() const override;
  virtual void draw3(HDC hdc, tagRECT& clip);

  int16 number = -1;             // place in the space's item list
  threeSpace* space = nullptr;   // the space that numbered it
};

class vertex3 : public location3, public cadObject3 {
 public:
  explicit vertex3(const location3& p) : location3(p) {}
  int16 which() const override;

  // Device x, y and depth through the view transform, computed once per drawing stamp.
  void getDevCoords(devTrans3& t);
  // The edges that meet here.
  int numEdges() const;
  // The edge n steps around the vertex from e (forward for n > 0, backward for n < 0) and the
  // end of it that lies here; null when the ring is broken.
  edge* nextEdge(edge* e, int n, whichEnd& end) const;
  // The face between e and the edge n steps on; n = 0 is internal error 1009.
  face* nextFace(edge* e, int n) const;

  int16 firstEdge = -1;
  int16 spare[2] = {0, -1};
  int16 devX = 0, devY = 0, devZ = 0;
  BYTE devStamp = 0;
};

class edge : public cadObject3 {
 public:
  edge(vertex3* a, vertex3* b);
  int16 which() const override;

  vertex3* vert(int end) const;
  face* faceAt(int side) const;
  edge* wingAt(int side, int end) const;
  // The next edge around the face on side s (its loop runs from end 0 to end 1 on side 0 and back
  // on side 1), and the side of it that face is on.
  edge* getNext(int side, int& nextSide) const;
  edge* getNext(const face* f, int& nextSide) const;
  // Links the wing of this edge's side and end to other, and other's given wing back to this.
  void connect(int side, int end, edge* other, int otherSide, int otherEnd);
  // Among the other edges of the face on side s, the one running most nearly opposite.
  edge* opposite(int side) const;
  // From the vertex at end to the other one.
  vector3 edgeVector(int end) const;
  location3 getLoc(int end) const;

  int16 verts[2] = {-1, -1};
  int16 faces[2] = {-1, -1};
  int16 wings[2][2] = {{-1, -1}, {-1, -1}};  // [side][end]
  int16 further[2] = {-1, -1};
  int16 word = 0;
  BYTE drawn = 0;
  BYTE flag = 1;
};

class face : public cadObject3 {
 public:
  // Walks the loop from e on its side, giving every edge of it this face, then sets it up.
  face(threeSpace& s, edge* e, int side);
  int16 which() const override;

  void setup();
  // The first edge and the side this face is on.
  edge* getEdge(int& side) const;
  // The signed distance of a point from the plane, along the normal.
  float DistToLoc(const location3& p) const;
  // The visibility state from the view transform's rotation of the normal: 3 facing the viewer,
  // 2 nearly edge-on toward it, 1 edge-on, 0 facing away.
  void setWillDraw(devTrans3& t);
  bool willDraw() const { return state >= 2; }
  // The device points of its vertices, in loop order; the count.
  int getFacePolygon(devTrans3& t, std::vector<POINT>& out) const;
  // Whether a device point lies inside the (convex) device polygon.
  bool inConvexFace(devTrans3& t, const POINT& p) const;
  void drawEdges(HDC hdc, devTrans3& t);

  vector3 normal;
  float planeConst = 0;
  int16 firstEdge = -1;
  int16 owner = -1;
  BYTE edgeCount = 0;
  BYTE state = 0;
  BYTE devStamp = 0;
  BYTE onScreen = 0;
  BYTE firstSide = 0;  // the side of the first edge this face is on
};

class solid : public cadObject3 {
 public:
  solid(threeSpace& s, const location3& at, int faceCount);
  ~solid() override;
  int16 which() const override;

  // A right prism of `sides` faces about an axis (its length the height) with the given radius
  // to the middle of each side face, and its two end faces. Null when sides is out of 3 to 96.
  static solid* createCyl(threeSpace& s, const location3& base, const vector3& axis, float radius, int sides);
  // The reverse of the first reference face's normal, the part of the second's perpendicular to
  // it, and their cross product.
  void refDirections(vector3 out[3]) const;
  void draw3(HDC hdc, tagRECT& clip) override;
  face* faceAt(int i) const;

  location3 position;
  std::vector<int16> faceNos;
  int16 solidIndex = -1;
  int16 refFaces[2] = {0, 1};
};

// A 3D line: a start and the vector from it.
struct pvector3 {
  location3 start;
  vector3 dir;
  pvector3() = default;
  pvector3(const location3& from, const location3& to) : start(from), dir(from, to) {}
  // The point d along the unit direction.
  location3 locAlong(float d) const { return start + dir.unitVector() * d; }
  int16 which() const { return 74; }
};

// A dimension line across edges of solids: a mark at the first vertex of each edge, measured
// along the line, the distances between the marks written beside it.
class dimenLine3 : public cadObject3 {
 public:
  struct mark {
    int16 edgeNo = -1;
    float dist = 0;     // along the line from its start
    int16 offset = 0;   // sixteenths along the offset direction
  };
  int16 which() const override;
  void write(pictIO&) override {}

  // Marks at the given edges, the line from start along line, drawn off it along offset; then
  // adjusted.
  void dimenLoad(edge** edges, int count, const location3& start, const vector3& line, const vector3& offset);
  // Measures the marks again, sorts them along the line and starts the line at the first.
  void adjust();
  // Drops the mark of an edge about to go; true when the line has two marks or fewer and is to go
  // with it.
  bool delDimen(const edge* e);
  void draw3(HDC hdc, tagRECT& clip) override;

  pvector3 line;
  std::vector<mark> marks;
  vector3 offsetDir;
  float devScale = 1;
  BYTE devStamp = 0;
};

// The text of a distance: whole inches and a double quote, then the eighths left when more
// than 1/32 in remains.
std::string dimen3Text(float inches);

// Gives the picked face of the edge nearest a device point, or none. Mode -2 refuses a pick near
// an end (message 1012) and one between two faces facing the viewer (message 1013).
struct edgePick {
  float best = 1e30f;
  bool nearEnd = false;
  edge* hit = nullptr;
  face* hitFace = nullptr;
};

class threeSpace : public masterPlan {
 public:
  threeSpace();
  ~threeSpace() override;
  threeSpace(const threeSpace&) = delete;
  threeSpace& operator=(const threeSpace&) = delete;

  void clear() override {}
  void setRect(RECT& r) override;
  void drawPlan(HDC hdc, RECT& r, int& stage, int all) override;
  int16 which() const override;
  void setTitle();
  // Every vertex, face and dimension line whose stamp lies strictly between first and first +
  // count loses it.
  void initDraw(int first, int count);

  // Numbers an object and takes it into the item list.
  int add(cadObject3* o);
  // Takes it out (without freeing it).
  void remove(cadObject3* o);
  cadObject3* item(int n) const;
  template <class T>
  T* itemAs(int n) const {
    return dynamic_cast<T*>(item(n));
  }
  face* pickEdge(const POINT& at, int mode, edgePick& pick);
  // Before an edge goes: its marks leave the dimension lines, and lines left with too few go.
  void edgeGoing(const edge* e);

  devTrans3* view = nullptr;  // the transform the space is drawn through
  std::string fileName;       // empty until the space is saved
  int16 snapStep = 0;         // sixteenths of an inch, 0 none
  std::vector<cadObject3*> items;
  std::vector<solid*> solids;
};

// Whether edge e is picked at a device point; keeps the best pick in pick.
void locateEdge(edge* e, devTrans3& t, const POINT& at, edgePick& pick);
// The bounding rectangle of device points, right and bottom one past the largest.
void setRectPolygon(RECT& r, const POINT* points, int count);
