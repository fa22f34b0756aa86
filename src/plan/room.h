#pragma once
// A room traced from wall faces: its ring of faces, name type, signed area, label and heights.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/objpool.h"
#include "geometry/location.h"
#include "geometry/plist.h"
#include "plan/roomentry.h"
#include "plan/roomparam.h"

class plan;
class textObj;

class room : public lobject {
 public:
  OBJECT_POOL_MEMBERS

  static constexpr std::size_t imageSize = 101;
  static constexpr int16 recordSize = 105;
  static constexpr BYTE noName = 255;
  static constexpr int nameCount = 29;

  roomentry* entries = nullptr;  // owned array, in tracing order
  int16 numEntries = 0;
  BYTE roomType = noName;
  plist oldRooms;                // rooms of the previous generation while rooms are rebuilt
  double area = 0.0;             // square inches; negative for the outline
  location labelLoc;
  int16 valid = 1;
  int16 areaCorrected = 0;
  int16 spare1 = 1;
  int16 listIndex = -1;
  int16 spare2 = 0;
  int16 livingArea = 0;          // whole square feet, outline only
  textObj* label = nullptr;
  roomParam params;
  BYTE colors[20];               // walls, floor, ceiling, trim; 255 the plan's colour
  int16 width = 0;               // whole inches; 0 not measured
  int16 depth = 0;
  plist cabinets;                // filled on demand and cleared after use
  // In memory only: set when rooms across this room's faces came or changed class, so that a
  // room with no exterior face is looked at again by correctArea; clear while nothing changed.
  int16 exposureChanged = 1;
  // In memory only: 1 for a ring of negative area that lies inside another room (a free-standing
  // box inside a room): part of that room's boundary, not an outline of the building.
  int16 hole = 0;

  // Set by every invalidation; cleared when the rooms are traced again.
  static int16 invalidFlag;

  room();
  // A room whose record is read next, which sets its heights and colours.
  struct forRecord {};
  explicit room(forRecord) {}
  ~room() override;
  room(const room&) = delete;
  room& operator=(const room&) = delete;

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void showCircle(HDC hdc) override;
  void memCheck() override;
  void write(pictIO& io) override;
  int16 which() const override;
  // The room's wall board, mouldings, flooring and deck joists in the current plan's list.
  void loadMatData() override;

  void roomParInit();
  // The mouldings of every face in the model being built (3D model).
  void makeMoulding();
  room* copyRoom() const;
  // Takes over a ring of entries (the array is copied), each then naming this room.
  void setEntries(const roomentry* ring, int n);
  void cleanUp();
  int linkUp();
  void invalRoom();
  // Tells the rooms across this room's faces that their exterior faces may have changed.
  void markNeighbours();
  bool isOutline() const { return roomType == 0; }

  void setArea();
  void correctArea();
  void orientation();
  void setLastArea();
  void setFRect(tagFRECT& r) const;

  static void getRoomName(int type, char* out);
  static const char* typeName(int type);
  void setType(unsigned window, int type);
  int roomClass() const { return classOf(roomType); }
  static int classOf(int type) { return type >= 0 && type < nameCount ? classTable[type] : 6; }
  static const BYTE classTable[nameCount];
  static const char* floorString(BYTE index);
  int getFloorType() const;

  // Room finding through railings and stubs.
  room* setExtRoom();
  room* roomMerge();
  // The faced wall and the run of faces (entry indexes) seen from viewpoint in an elevation; the
  // faced line. Built by the 3D model code.
  pvector visibleWalls2(const location& viewpoint, int& first, int& last);
  void cleanRoom();
  void removeEntry(int i);

  // Deletes the items of the Delete Items categories that lie in this room.
  void delObjects();
  // Exterior dimensions of an outline.
  int extDimenGen();
  int dimenSide(int k, struct ListTag* tags, struct ListTag** ptrs, int* ends);

  // Queries.
  int isInRoom(location& p, tagFRECT* box, int all);
  void setCabList(tagFRECT& box);
  void setServiceList(tagFRECT& box, plist& out);
  double distAcrossRoom(wall* w, double along);
  void attachCabs();
  void endCover(struct wlStruct* runs, int k, int& n);
  // The perimeter runs and electrical items for automatic outlets; null (message given) when
  // nothing can be placed.
  struct editRoom* wallRuns();
  void roomPerimeter(HDC hdc);
  // The text under the label: living area, area or size; -1 when an outline draws nothing.
  int secondLine(char* buf);
  void tdraw(HWND w, int flag);
  // Lays the walls under this outline ring in the current plan (the plan being derived).
  void makeFoundation();
  // Lays the stem walls of this garage or slab (a cleaned copy) in plan p.
  void garageFoundation(plan* p, double t);
  // Piers along the faces from e1 to e2 (interior), or with both null around the whole ring.
  void insertPiers(roomentry* e1, roomentry* e2);
  // The next span of the pier traversal over the entries range[0]..range[1] (more 0 starts it):
  // its wall, with the entry and the opening that ends it; null when the range is walked.
  wall* wallTraverse(int more, int range[2], struct pierSpan& span, roomentry*& entry, class opening*& ending);
  // Doors, windows and faces of the first 20 entries; findings 18101 to 18103 go to log.
  void roomAnal(struct roomAnalysis& out, class errorLogger* log);

  // The 101-byte image of the record; lists and entries are written empty.
  std::vector<std::uint8_t> image() const;
  // The same image put at off of w.
  void putRecordImage(plat::ByteWriter& w, std::size_t off) const;
  // Takes the fields of a stored image; the room comes back invalid and without entries.
  bool setImage(const std::uint8_t* data, std::size_t size);

 private:
  // The plan the room lives in: the current window's.
  static plan* roomPlan();
};

// Whether a stored room image says that a label record follows it.
bool roomImageHasLabel(const std::uint8_t* data, std::size_t size);

// While set, the room lookup at a point passes over faces of this room.
extern room* ignoreRoom;

// An outlet placement run along a room's perimeter.
struct wlStruct {
  float perimPos = 0.0f;
  float start = 0.0f;
  float end = 0.0f;
  lobject* object = nullptr;  // a wall or a cabinet
  roomentry* entry = nullptr;
  int16 flag = 0;
};

inline void room::putRecordImage(plat::ByteWriter& w, std::size_t off) const {
  auto f = w.fixed<imageSize>(off);
  f.putU8(8, roomType);
  f.putF64(13, area);
  f.putF64(23, labelLoc.x);
  f.putF64(31, labelLoc.y);
  f.putI16(41, areaCorrected);
  f.putI16(43, spare1);
  f.putI16(45, listIndex);
  f.putI16(47, spare2);
  f.putI16(49, livingArea);
  f.putU32(51, label ? 1u : 0u);
  f.putBytes(73, colors, sizeof colors);
  f.putI16(93, width);
  f.putI16(95, depth);
  params.putImage(w, off + 55);
}
