#pragma once
// A straight wall segment with its thickness, reference-line offset, openings and electrical items.
#include <cstddef>
#include <cstdint>

#include "geometry/plist.h"
#include "geometry/pvector.h"
#include "platform/bytes.h"

class opening;
class editOpening;

class subWall : public pvector {
 public:
  static constexpr std::size_t imageSize = 70;

  int16 thick = 0;               // sixteenths of an inch
  BYTE reserved48[6] = {};       // copied by assignment; no reader
  int16 refOffset = 0;           // where the reference line lies between the faces, see halfthick
  plist openList;                // openings, sorted by position
  plist servList;                // electrical items
  lobject* owner = nullptr;      // the bay or bow window that owns the segment; null for walls
  int16 subFlags = 1;

  subWall();
  explicit subWall(const pvector& line);
  subWall(const location& a, const location& b);
  ~subWall() override;
  subWall(const subWall&) = delete;
  // Shares the two lists with the source, as the segments of a bay window do.
  subWall& operator=(const subWall& o);

  double halfthick() const { return thick / 32.0; }
  // Distance from the line to the face on side s.
  double halfthick(int s) const { return s != 0 ? (thick + refOffset) / 32.0 : (thick - refOffset) / 32.0; }
  // Signed position of the face on side s, measured to the right of the line.
  double shalfthick(int s) const { return s != 0 ? (thick + refOffset) / 32.0 : (refOffset - thick) / 32.0; }
  plist& getOpen() { return openList; }
  plist& getServ() { return servList; }

  void setRect(RECT& r) override;
  void memCheck() override;
  int16 which() const override;

  // Openings: kept in order along the segment and inside its ends.
  void openAdd(opening* o);
  // Called before end e moves to p: openings slide back inside or go.
  void moveOpening(int e, const location& p);
  // Deletes openings that overlap the ones before them.
  void collideOpening();
  // The free stretch [lo, hi] for the edges of o (null: a new one of command mode) around x.
  virtual int checkOpening(opening* o, double x, double& lo, double& hi, int mode);
  // A new opening of the placing command mode at p with its edit tool; null when none is placed.
  opening* newOpening(const location& p, int mode, editOpening*& tool);

  // The 70-byte image of the segment part, at off.
  void putSubImage(plat::ByteWriter& w, std::size_t off) const;
};

inline void subWall::putSubImage(plat::ByteWriter& w, std::size_t off) const {
  putImage(w, off);
  auto f = w.fixed<imageSize>(off);
  f.putI16(46, thick);
  f.putBytes(48, reserved48, 6);
  f.putI16(54, refOffset);
  f.putI16(68, subFlags);
}
