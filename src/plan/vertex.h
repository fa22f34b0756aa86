#pragma once
// A wall end or tee point, shared by every wall that meets there.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/objpool.h"
#include "geometry/location.h"
#include "geometry/plist.h"

class wall;

class vertex : public location {
 public:
  OBJECT_POOL_MEMBERS

  static constexpr std::size_t imageSize = 24;

  int16 vertNo = 0;  // the vertex's number in the plan file, set when the plan is saved
  // The walk of the walls that numbered the vertex last, so that a walk knows which vertices it
  // has numbered already without first clearing what the last walk left.
  std::uint32_t numbering = 0;
  plist wallsHere;   // the walls that have this vertex as an end or tee point

  // A live vertex at p: counted in the current plan's vertCount.
  explicit vertex(const location& p);
  // An empty vertex for the plan reader; not counted.
  vertex();
  ~vertex() override;
  vertex(const vertex&) = delete;
  vertex& operator=(const vertex&) = delete;

  plist& vlist() { return wallsHere; }
  void memCheck() override;
  void write(pictIO& io) override;
  int16 which() const override;

  // Moves every wall of other to this vertex and deletes other.
  void mergeVert(vertex* other);

  std::vector<std::uint8_t> image() const;
  // The same image put at off of w.
  void putRecordImage(plat::ByteWriter& w, std::size_t off) const;

};

// A scan over the walls at a vertex that skips one wall.
class XwallScan {
 public:
  XwallScan(wall* w, vertex* v) { reset(w, v); }
  void reset(wall* w, vertex* v);
  // The next wall at the vertex other than the skipped one, or null; pos receives the vertex's
  // position in that wall's vertex list (0 start, 1 end, 2 or more a tee point).
  wall* next(int& pos);

 private:
  plistScan scan_;
  wall* skip_ = nullptr;
  vertex* v_ = nullptr;
};

inline void vertex::putRecordImage(plat::ByteWriter& w, std::size_t off) const {
  auto f = w.fixed<imageSize>(off);
  f.putF64(2, x);
  f.putF64(10, y);
  f.putI16(18, vertNo);
}
