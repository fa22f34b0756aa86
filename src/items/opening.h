#pragma once
// The base of the items set into a wall: doors, windows, bay and bow windows, piers, hatching.
// Every opening lives in exactly one subWall's list, kept in ascending order of pos.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/location.h"
#include "platform/bytes.h"
#include "platform/wintypes.h"

class subWall;
class vector;
class plan;

class opening : public lobject {
 public:
  // The opening part of every opening record: record bytes 4-43.
  static constexpr std::size_t partSize = 40;
  // The plan-file version whose opening records the writers make; readers take older ones too.
  static constexpr int recordVersion = 108;

  double pos = 0.0;          // centre, inches from the owner's start along its reference line
  double width = 0.0;        // 0 marks an opening its constructor refused
  double depth = 0.0;
  int16 top = 80;            // whole inches above the floor
  int16 bottom = 0;
  subWall* owner = nullptr;  // null while held in no wall
  int16 side = 0;            // the face toward outside, 4 in an interior wall
  BYTE editState = 0;        // 0 idle, 1 sliding, 2 held by the edit tool, 3 a door's swing dragged
  BYTE trimColor = 255;      // 255: the plan's default
  BYTE foundMark = 0;        // 255 when made on the foundation floor
  BYTE trimWidth = 255;      // sixteenths; 255: the plan's default

  opening() = default;
  opening(double p, whichSide s, subWall* o) : pos(p), owner(o), side(static_cast<int16>(s)) {}
  // A plain opening of a given width, for fixtures that need an item in a wall and nothing more.
  opening(double p, double w, int s) : pos(p), width(w), side(static_cast<int16>(s)) {}
  ~opening() override;
  // The footing lines across the opening of a foundation wall, for a footing w inches wide.
  void drawFoundDoor(HDC hdc, double w);

  void setRect(RECT& r) override;
  void showCircle(HDC hdc) override;
  int16 which() const override;
  // The opening's own unit in the current plan's materials list, and the lumber and trim around
  // it: interior is the number of faces with interior trim, exterior 1 for trim outside.
  void loadMatData() override;
  void loadTrimData(int interior, int exterior);
  // The trim of a group of openings side by side: one sill or threshold and casing over the span.
  static void loadGroupData(opening** group, int count, double largestGap, int interior, int exterior);
  void addCasing(double length, int trimWidth16, int interior, int exterior);

  // Fits the item to its wall again after a change of size.
  virtual int adjust() { return 0; }
  virtual void setWidth(double w) {
    width = w;
    adjust();
  }
  virtual void setDepth(double d) { (void)d; }
  virtual int depthSide() { return side; }
  virtual int noSec() { return 1; }
  virtual void drawDimen(HDC hdc, int phase);
  // Whether the current window shows automatic dimensions (drawn with the plan) and opening
  // sizes (each opening's size label).
  static bool showsAutoDimens();
  static bool showsSizes();
  // The start of a drawDimen: while the opening slides (editState 1) phases below 2 draw nothing,
  // and the final phase ends the slide so that what follows draws as a first image (phase 0).
  // False where nothing is drawn.
  bool endSlide(int& phase);
  // Whether marks of the opening that the window draws with the plan where `shown` go into the
  // temporary drawing of phase: an idle opening has none where they are not shown, and phases -1
  // and 2 none where they are, as the plan's own drawing holds them then.
  bool tempShown(int phase, bool shown) const {
    return (shown || editState != 0) && !(shown && (phase == -1 || phase == 2));
  }
  // How far the item reaches beyond width along the wall on a face; 0 for plain openings.
  virtual double getExt(whichSide s) const {
    (void)s;
    return 0.0;
  }

  // The device rectangle of an opening that projects from its wall (bays and bows): its width
  // plus a margin along the wall, `inward` inches into the room and `outward` inches out.
  void projectingRect(double inward, double outward, RECT& r) const;
  int getTrimWidth16() const;
  // The same with the defaults of the plan given (the plan a model is built for).
  int getTrimWidth16(const plan* p) const;
  double getTrimWidth() const { return getTrimWidth16() / 16.0; }
  location wcornerLoc(whichSide face, whichSide end, vector& inward) const;
  int maxHeight() const;
  // Draws the opening in the not-xor pen, then its temporary dimensions.
  void tdraw(HWND hwnd, int phase);
  // The opening part of the record image (object bytes 2-39 at record offset off + 2).
  void putOpeningPart(plat::ByteWriter& w, std::size_t off) const;
  bool getOpeningPart(plat::ByteReader& r, std::size_t off);
  // Copies the opening fields of o (the owner included).
  void copyOpening(const opening& o);
  // The size label beside the owner at pos, offset inches to its right.
  void drawSizeLabel(HDC hdc, double offset, bool showText);
  // The copy becomes the item held for pasting (the old one goes), disarmed as -state.
  static void holdForPaste(opening* copy, int state);
  // Writes a record of an item set into a wall; a record that fails recordInBounds fails the
  // save instead (the old file stays), as the file it went into would not open.
  static void writeRecord(pictIO& io, const std::vector<std::uint8_t>& rec);
  // The bounds of the records of items set into walls: whether rec is a record its kind's reader
  // takes. The writer runs them before each record goes to the file and the plan reader after
  // its fix-ups (the width rule, the refit of bow segments), so that values a plan opens with are
  // values that save into a file that opens.
  static bool recordInBounds(const std::vector<std::uint8_t>& rec);
  // The record the opening o writes (of its kind); empty for a kind that writes none.
  static std::vector<std::uint8_t> recordOf(const opening& o);
};

// Rounds a width in whole inches: down to even inches, above 96 down to whole feet, at least 6.
void setAllowed(int& w);
