// The materials of railings: rails, shoes and middle rails, balusters, posts and half posts, and
// the beam over a railing, for railing walls and for the railings of stairs and landings.
#include <algorithm>
#include <cmath>
#include <string>

#include "items/opening.h"
#include "output/materiallist.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "view3d/railing3d.h"

namespace {

constexpr double kSixteenth = 0.0625;
// A count from a damaged size is kept to what fits a list line.
constexpr double kMostCount = 32000;

int boundedCount(double v) {
  // Written as a negated test so that a NaN also gives 0. The limit is applied before the cast,
  // since a double too large for an int has no defined result.
  if (!(v > 0)) return 0;
  return static_cast<int>(std::min(v, kMostCount));
}

}  // namespace

// Counts the parts that run the length of the railing, and the balusters. An exterior railing goes
// to the decks category, an interior one to the interior trim.
void materialList::railPartLoad(const railSpecify* railing, double length, int balusters, int noShoe) {
  if (!railing) return;
  const bool ext = railing->exterior != 0;
  const int c = ext ? catDecks : catIntTrim;
  const std::string size = sixteenthsText(railing->rails[0].width) + "\" wide";
  // Adding 0.9 before the cut rounds nearly every fraction up: 120.2 gives 121, while 120.0 stays
  // 120.
  const int n = boundedCount(length + 0.9);
  auto add = [&](int key1, const char* item) {
    if (ext)
      matAddCode(this, c, size, key1, 1, item, unitInches, n);
    else
      matAdd(this, c, size, key1, 1, item, "in", n);
  };
  add(4, ext ? "ext. railing" : "int. railing");
  // Rail 0 is the top rail, counted above. The others are read until one has no width, so a gap in
  // the array ends the list.
  for (int i = 1; i < 3 && railing->rails[i].width != 0; ++i) {
    if (railing->rails[i].top < 65) {
      if (noShoe) break;
      add(6, "railing shoe");
    } else {
      add(5, "middle rail");
    }
  }
  if ((railing->flags & hasBalusters) && balusters > 0)
    matAdd(this, c, sixteenthsText(2L * railing->balusterHalf) + "\" diam", 18, 0, "baluster", nullptr, balusters);
}

void materialList::railSecLoad(double from, double to, double gapEnd, const int* endKinds,
                               const railSpecify* railing) {
  if (!railing || !endKinds) return;
  int endPosts = 0, halfPosts = 0;
  for (int e = 0; e < 2; ++e) {
    const int k = endKinds[e];
    // A run pays for a whole post at these ends and for half a post at a wall; the other end kinds
    // add nothing here.
    if (k == freeEnd || k == railCornerFirst || k == bayStart || k == atGap) ++endPosts;
    if (k == atWall) ++halfPosts;
  }
  const double L = to - from;
  const double spacing = railing->postSpacing * kSixteenth;
  // The posts between the ends: a run of 120 with posts every 48 inches gives 2. A spacing of 0
  // gives none.
  const int e = spacing > 0 ? boundedCount(L / spacing) : 0;
  int posts;
  // A run shorter than four post widths gets at most one post and no half posts: with postHalf 28
  // the post is 3.5 inches wide and the limit is 14.
  if (L < 4 * railing->postHalf * 2 * kSixteenth) {
    posts = std::min(endPosts + e, 1);
    halfPosts = 0;
  } else {
    posts = endPosts + e;
  }
  const double balSpacing = railing->balusterSpacing * kSixteenth;
  // The posts between the ends take the place of balusters: 120 inches at a spacing of 6 gives 20,
  // less 2 posts, so 18.
  const int balusters = balSpacing > 0 ? boundedCount(L / balSpacing - e) : 0;
  railPartLoad(railing, L, balusters, 0);

  const bool ext = railing->exterior != 0;
  const int c = ext ? catDecks : catIntTrim;
  if ((railing->flags & beamOver) && railing->beam.width != 0) {
    // Over a run that ends at a gap the beam spans the gap too; elsewhere it spans the run.
    const bool spans = (railing->flags & postsToBeam) && endKinds[1] == atGap;
    matAddCode(this, c, "4x8 in", 7, 0, "beam over rail", unitInches, boundedCount((spans ? gapEnd : to) - from + 0.9));
  }
  const std::string size =
      sixteenthsText(2L * railing->postHalf) + (railing->postSides == 4 ? "\" square" : "\" diam");
  const std::string item = (railing->flags & tallPosts) ? "support post" : ext ? "rail post" : "newel post";
  if (posts > 0) matAdd(this, c, size, 12, 1, item, nullptr, posts);
  if (halfPosts > 0) matAdd(this, c, size, 14, 1, "half " + item, nullptr, halfPosts);
}

void materialList::loadRailing(wall* w, const double* /*range*/) {
  if (!w) return;
  railSpecify sizes;
  railSetup(w->railStyle, w->halfthick(), sizes);
  const double length = w->vGetlength();
  // A room of class 0 on either side of the wall's middle makes the whole railing an exterior one.
  for (whichEnd side : {startEnd, endEnd})
    if (roomentry* e = w->getRoomEntry(side, length / 2); e && e->ownerRoom && e->ownerRoom->roomClass() == 0)
      sizes.exterior = 1;
  location corners[2][2];
  int kinds[2];
  getRailStuff(w, corners, kinds);
  // The end of the last opening passed. Each opening closes the run that began there, so the
  // openings must come in order along the wall.
  double gapEndAt = 0;
  bool first = true;
  plistScan scan(w->getOpen());
  while (lobject* item = scan.next()) {
    const opening* o = static_cast<const opening*>(item);
    const double a = o->pos - o->width * 0.5, b = o->pos + o->width * 0.5;
    // Only the first run starts with the wall's own end kind; later runs start at a gap. An
    // opening at 60, 36 wide, in a wall of 120 gives the runs 0 to 42 and 78 to 120.
    const int k[2] = {first ? kinds[0] : atGap, atGap};
    // A run of less than an inch between a wall and an opening is skipped, or it would still be
    // counted as a piece of railing.
    if (!(first && kinds[0] == atWall && a < 1)) railSecLoad(gapEndAt, a, b, k, &sizes);
    gapEndAt = b;
    first = false;
  }
  const int k[2] = {first ? kinds[0] : atGap, kinds[1]};
  // The run after the last opening, or the whole wall if there is none. No gap follows, so the
  // wall's length serves as both ends.
  if (!(kinds[1] == atWall && length - gapEndAt < 1)) railSecLoad(gapEndAt, length, length, k, &sizes);
}
