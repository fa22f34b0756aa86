#pragma once
// An electrical item (outlet, light, switch or library symbol), on a wall face or free in the
// plan, linked through `next` in a ring with the items it is connected to. Exactly one item of a
// ring is its head: the chain runs from the head to the item whose `next` is the head again.
#include <cstddef>
#include <string>
#include <vector>

#include "geometry/location.h"
#include "geometry/vector.h"
#include "platform/wintypes.h"

class wall;
class plan;
class pictIO;
class fixtHeader;

using servType = int;

class service : public lobject {
 public:
  static constexpr int kSymbols = 60;        // symbol codes 0..59: item types 10..69
  static constexpr std::size_t imageSize = 30;  // the item's 16-bit image, class word included

  int16 type = 0;
  // 0 (or bit 0 as the file holds it) for an item of a plan; the two below for copies of one.
  static constexpr BYTE kToolCopy = 254;  // the edit tool's drawing copy
  static constexpr BYTE kHeld = 255;      // held for pasting
  BYTE state = 0;
  BYTE applianceMark = 0;   // 1 when automatic placement made the outlet for an appliance
  int16 side = 0;           // on a wall: the face that holds it (0 left of the reference line)
  float along = 0.0f;       // on a wall: inches from the wall's start; free: x
  float offset = 0.0f;      // on a wall: shift along the right-hand normal; free: y
  int16 height = 0;         // inches above the floor
  ::wall* wall = nullptr;   // the wall whose list holds it; null for a free item
  service* next = this;     // the next item of its ring
  BYTE reserved = 0;        // carried to the file and back
  BYTE ringHead = 1;
  int16 angle = -2;         // facing of a free item, a standard-angle code

  // The library symbols in use, by symbol code; shared by all plans.
  static fixtHeader* servArray[kSymbols];
  static void initArray();

  service() = default;  // empty, for the file reader
  service(servType t, ::wall* w, double along, whichSide side, int height);
  service(servType t, const location& p, int height);
  ~service() override;
  service(const service&) = delete;
  service& operator=(const service&) = delete;

  void draw(HDC hdc) override;
  void setRect(RECT& r) override;
  void showCircle(HDC hdc) override;
  int16 getMatData(matRecord* rec, BYTE& category) override;
  int16 getTypeString(matRecord* rec, int16 kind) override;
  lobject* copyItem() override;
  void memCheck() override;
  int16 which() const override;

  static int getTypeS(int t);
  int getType() const { return getTypeS(type); }
  bool isFan() const { return type >= 40 && type <= 43; }
  bool isSwitched() const { return type == 3 || (type >= 21 && type <= 44); }
  void setNewType(int t);
  void convertRing();
  void disconnect();
  // The item before this one in its ring (itself when alone).
  service* prev() const;
  int ringSize() const;
  service* head();

  void servAdd(::wall* w);
  void servRemove(int report);
  void setup();
  location servPosition() const;
  location getServLocs(location& base, vector& out, vector& across) const;

  void tdraw(HWND w, int erase);
  void tdrawh(HDC hdc, int erase);
  void tdrawRing(HWND w, int erase);
  void invalRect(int pending);

  // The electrical section of the plan file.
  static bool writeAll(pictIO& stream, plan* p);
  static void writeArray(pictIO& stream, unsigned char* used);
  int writeServ(pictIO& stream, int first, int wallNumber);
  // The 34-byte record of this item.
  std::vector<std::uint8_t> record(int first, int wallNumber) const;
  // Reads item records up to the section's end; false (with why) when the section is damaged.
  static bool readAll(pictIO& stream, plan* p, int version, std::string& why);

 private:
  void unlink(bool draw);
  void pservArc(HDC hdc, const location& centre, const vector& out, double b, double c);
};

// Reverses the chain of s's ring; the last item becomes the head.
void reverseConnect(service* s);

// Drawing state of electrical items: how library symbols are coloured, and arcs erased.
extern int textSignal;
extern int servArcSignal;

// Every ring of plan p well formed: one head, mutual links, each item on exactly the list its
// wall says. Empty when so, else what is wrong.
std::string checkRings(plan* p);
