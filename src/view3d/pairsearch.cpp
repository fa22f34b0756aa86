#include "view3d/pairsearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

#include "view3d/surface.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define VANDOTES_WIDE_RUNS 1
#endif

int pairSearchLanes = 0;

modelBox modelBoxOf(const surface* s) {
  return {{s->logMin[0], s->logMin[1], s->logMin[2]}, {s->logMax[0], s->logMax[1], s->logMax[2]}};
}

screenBox screenBoxOf(const surface* s) {
  return {{s->devMax[0], s->devMax[1], s->devMax[2]}, {s->devMin[0], s->devMin[1], s->devMin[2]}};
}

boxColumns::boxColumns(int room) : base_(std::max(0, room)) { grow(base_); }

void boxColumns::store(int q, const surface* s) {
  const auto at = static_cast<std::size_t>(q);
  xMin[at] = s->devMin[0], xMax[at] = s->devMax[0], yMin[at] = s->devMin[1], yMax[at] = s->devMax[1];
  zMin[at] = s->devMin[2];
}

void boxColumns::measure(int run) {
  const int from = run * kRun, to = std::min(end(), from + kRun);
  const auto r = static_cast<std::size_t>(run), q = static_cast<std::size_t>(from);
  taken[r] = 0;
#if defined(__SSE2__)
  if (to - from == kRun && kRun % 8 == 0) {
    // Eight entries to an instruction, then the eight lanes folded into one.
    auto fold = [&](const std::vector<int16>& column, bool least) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&column[q]));
      for (int k = 8; k < kRun; k += 8) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&column[q + static_cast<std::size_t>(k)]));
        v = least ? _mm_min_epi16(v, w) : _mm_max_epi16(v, w);
      }
      auto with = [least](__m128i a, __m128i b) { return least ? _mm_min_epi16(a, b) : _mm_max_epi16(a, b); };
      v = with(v, _mm_srli_si128(v, 8));
      v = with(v, _mm_srli_si128(v, 4));
      v = with(v, _mm_srli_si128(v, 2));
      return static_cast<int16>(_mm_cvtsi128_si32(v));
    };
    runXMin[r] = fold(xMin, true), runXMax[r] = fold(xMax, false);
    runYMin[r] = fold(yMin, true), runYMax[r] = fold(yMax, false);
    runZMinLo[r] = fold(zMin, true), runZMinHi[r] = fold(zMin, false);
    return;
  }
#endif
  int16 lo[3] = {INT16_MAX, INT16_MAX, INT16_MAX}, hi[3] = {INT16_MIN, INT16_MIN, INT16_MIN};
  for (int p = from; p < to; ++p) {
    const auto e = static_cast<std::size_t>(p);
    lo[0] = std::min(lo[0], xMin[e]), hi[0] = std::max(hi[0], xMax[e]);
    lo[1] = std::min(lo[1], yMin[e]), hi[1] = std::max(hi[1], yMax[e]);
    lo[2] = std::min(lo[2], zMin[e]), hi[2] = std::max(hi[2], zMin[e]);
  }
  runXMin[r] = lo[0], runXMax[r] = hi[0], runYMin[r] = lo[1], runYMax[r] = hi[1], runZMinLo[r] = lo[2],
  runZMinHi[r] = hi[2];
}

void boxColumns::grow(int places) {
  if (static_cast<int>(xMin.size()) < places) {
    // A half more each time, so that a list built entry by entry grows its columns seldom.
    const auto size = static_cast<std::size_t>(std::max(places, places + places / 2));
    for (std::vector<int16>* c : {&xMin, &xMax, &yMin, &yMax, &zMin}) c->resize(size);
    id.resize(size);
  }
  while (runCount() * kRun < places) {
    // A new run holds nothing yet; the box after the last run meets every box and holds every
    // depth, so that no scan passes it.
    const std::size_t r = taken.size();
    taken.push_back(0);
    for (auto [column, nothing, all] :
         {std::tuple{&runXMin, INT16_MAX, INT16_MIN}, {&runXMax, INT16_MIN, INT16_MAX}, {&runYMin, INT16_MAX, INT16_MIN},
          {&runYMax, INT16_MIN, INT16_MAX}, {&runZMinLo, INT16_MAX, INT16_MIN}, {&runZMinHi, INT16_MIN, INT16_MAX}}) {
      column->resize(r + 1 + kRunPad, static_cast<int16>(all));
      (*column)[r] = static_cast<int16>(nothing);
    }
  }
}

// Inlined into both of its callers: the shifts of the ordering call them once per change of the
// list, most often for a single run.
[[gnu::always_inline]] inline void boxColumns::takeInEvery(int q, int runs) {
  int16 *xLo = runXMin.data(), *xHi = runXMax.data(), *yLo = runYMin.data(), *yHi = runYMax.data(),
        *zLo = runZMinLo.data(), *zHi = runZMinHi.data();
  const int16 *x0 = xMin.data(), *x1 = xMax.data(), *y0 = yMin.data(), *y1 = yMax.data(), *z = zMin.data();
  int* counts = taken.data();
  for (int r = q / kRun; runs > 0; --runs, ++r, q += kRun) {
    // Measuring again after as many entries came as the run holds keeps the cost of a shift one
    // step per run, and the box within what its entries need and what came through.
    if (++counts[r] > kRun) {
      measure(r);
      continue;
    }
    xLo[r] = std::min(xLo[r], x0[q]), xHi[r] = std::max(xHi[r], x1[q]);
    yLo[r] = std::min(yLo[r], y0[q]), yHi[r] = std::max(yHi[r], y1[q]);
    zLo[r] = std::min(zLo[r], z[q]), zHi[r] = std::max(zHi[r], z[q]);
  }
}

void boxColumns::takeIn(int q, int last) {
  takeInEvery(q, 1);
  const int next = (q / kRun + 1) * kRun;
  if (next <= last) takeInEvery(next, (last - next) / kRun + 1);
}

void boxColumns::takeInDown(int first, int last) {
  // The last place of each run from first - 1 on holds the entry that was first in the next.
  int q = (first - 1 + kRun) / kRun * kRun - 1;
  if (q < 0) q += kRun;
  if (q <= last - 1) takeInEvery(q, (last - 1 - q) / kRun + 1);
}

void boxColumns::shiftUp(int from, int to) {
  for (std::vector<int16>* c : {&xMin, &xMax, &yMin, &yMax, &zMin})
    std::copy_backward(c->begin() + from, c->begin() + to, c->begin() + to + 1);
  std::copy_backward(id.begin() + from, id.begin() + to, id.begin() + to + 1);
}

void boxColumns::shiftDown(int from, int to) {
  for (std::vector<int16>* c : {&xMin, &xMax, &yMin, &yMax, &zMin}) std::copy(c->begin() + from, c->begin() + to, c->begin() + from - 1);
  std::copy(id.begin() + from, id.begin() + to, id.begin() + from - 1);
}

void boxColumns::freeze(int p) {
  for (; front_ < std::min(p, n_); ++front_) done_.push_back(id[static_cast<std::size_t>(place(front_))]);
}

void boxColumns::set(int p, surface* s) {
  ++version;
  const int q = place(p);
  surfaces[id[static_cast<std::size_t>(q)]] = s;
  models[id[static_cast<std::size_t>(q)]] = modelBoxOf(s);
  store(q, s);
  takeIn(q, q);
}

void boxColumns::insert(int p, surface* s) {
  ++version;
  const auto newId = static_cast<std::uint16_t>(surfaces.size());
  surfaces.push_back(s);
  models.push_back(modelBoxOf(s));
  const int front = place(front_), q = place(p);
  if (p - front_ < n_ - p && front >= 1) {
    // The entries from the front to p come down one into the room; the new one takes the place
    // before p's.
    shiftDown(front, q);
    --base_, ++n_;
    takeInDown(front, q - 1);
    id[static_cast<std::size_t>(q - 1)] = newId;
    store(q - 1, s);
    takeIn(q - 1, q - 1);
  } else {
    const int last = end();
    grow(last + 1);
    shiftUp(q, last);
    ++n_;
    id[static_cast<std::size_t>(q)] = newId;
    store(q, s);
    // Every later run starts with the entry that ended the run before it.
    takeIn(q, last);
  }
}

void boxColumns::moveToFront(int i, int j) {
  ++version;
  const int qi = place(i), qj = place(j), last = end();
  if (i == front_ && n_ - 1 - j < j - i && qi >= 1) {
    // The entry at j goes to the place before the front, and those after it come down one.
    const int16 box[5] = {xMin[static_cast<std::size_t>(qj)], xMax[static_cast<std::size_t>(qj)],
                          yMin[static_cast<std::size_t>(qj)], yMax[static_cast<std::size_t>(qj)],
                          zMin[static_cast<std::size_t>(qj)]};
    const std::uint16_t moved = id[static_cast<std::size_t>(qj)];
    shiftDown(qj + 1, last);
    --base_;
    takeInDown(qj + 1, last - 1);
    const auto to = static_cast<std::size_t>(qi - 1);
    xMin[to] = box[0], xMax[to] = box[1], yMin[to] = box[2], yMax[to] = box[3], zMin[to] = box[4];
    id[to] = moved;
    takeIn(qi - 1, qi - 1);
    return;
  }
  auto shift = [qi, qj](auto& column) {
    const auto moved = column[static_cast<std::size_t>(qj)];
    std::copy_backward(column.begin() + qi, column.begin() + qj, column.begin() + qj + 1);
    column[static_cast<std::size_t>(qi)] = moved;
  };
  for (std::vector<int16>* c : {&xMin, &xMax, &yMin, &yMax, &zMin}) shift(*c);
  shift(id);
  takeIn(qi, qj);
}

std::string boxColumns::check(const std::vector<surface*>& d) const {
  const int n = static_cast<int>(d.size());
  if (size() != n) return "the columns hold " + std::to_string(size()) + " entries";
  if (front_ < 0 || front_ > n || static_cast<int>(done_.size()) != front_) return "the front is wrong";
  if (place(front_) < 0 || end() > static_cast<int>(xMin.size()) || runCount() * kRun < end())
    return "the places run past the columns";
  for (auto* column : {&runXMin, &runXMax, &runYMin, &runYMax, &runZMinLo, &runZMinHi})
    if (static_cast<int>(column->size()) != runCount() + kRunPad) return "a column of the runs' boxes misses runs";
  for (int p = 0; p < n; ++p) {
    const surface* s = d[static_cast<std::size_t>(p)];
    const std::string at = " at position " + std::to_string(p);
    const std::size_t who = p < front_ ? done_[static_cast<std::size_t>(p)] : id[static_cast<std::size_t>(place(p))];
    if (who >= surfaces.size() || this->at(p) != s) return "another surface" + at;
    const modelBox& model = models[who];
    for (int c = 0; c < 3; ++c)
      if (model.min[c] != s->logMin[c] || model.max[c] != s->logMax[c]) return "another model box" + at;
    if (p < front_) continue;
    const auto q = static_cast<std::size_t>(place(p));
    if (xMin[q] != s->devMin[0] || xMax[q] != s->devMax[0] || yMin[q] != s->devMin[1] || yMax[q] != s->devMax[1] ||
        zMin[q] != s->devMin[2])
      return "another box" + at;
    const std::size_t r = q / kRun;
    if (runXMin[r] > xMin[q] || runXMax[r] < xMax[q] || runYMin[r] > yMin[q] || runYMax[r] < yMax[q] ||
        runZMinLo[r] > zMin[q] || runZMinHi[r] < zMin[q])
      return "the run's box misses the entry" + at;
  }
  return "";
}

namespace {

bool fits16(int v) { return v >= INT16_MIN && v <= INT16_MAX; }

// Bit k set for each byte k of a run's flags that is 1 (each is 0 or 1).
boxColumns::runBits bitsOf(const std::uint8_t (&flags)[boxColumns::kRun]) {
  static_assert(boxColumns::kRun % 8 == 0 && boxColumns::kRun <= 64);
  boxColumns::runBits bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight flags at a time: the product gathers the low bit of each byte into the top byte.
    for (int w = 0; w < boxColumns::kRun / 8; ++w) {
      std::uint64_t word;
      std::memcpy(&word, flags + 8 * w, 8);
      bits |= static_cast<boxColumns::runBits>((word * 0x0102040810204080ull) >> 56) << (8 * w);
    }
  } else {
    for (int k = 0; k < boxColumns::kRun; ++k) bits |= static_cast<boxColumns::runBits>(flags[k]) << k;
  }
  return bits;
}

// The entries of one run tested column by column against the entry scanned, without a branch
// per entry: bit k of nearer set when the entry at start + k is wholly nearer, of meets when its
// screen box meets the scanned one's.
struct runBits2 {
  boxColumns::runBits nearer = 0, meets = 0;
};

#if defined(VANDOTES_WIDE_RUNS)
// Sixteen entries to an instruction, on processors that can.
__attribute__((target("avx2"))) runBits2 testRunWide(const boxColumns& c, std::size_t q, const int16 (&bound)[5][8]) {
  __m256i wide[5];
  for (int k = 0; k < 5; ++k) wide[k] = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(bound[k])));
  const __m256i nearer = wide[0], x0 = wide[1], x1 = wide[2], y0 = wide[3], y1 = wide[4];
  const int16 *xa = &c.xMin[q], *xb = &c.xMax[q], *ya = &c.yMin[q], *yb = &c.yMax[q], *z = &c.zMin[q];
  runBits2 b;
  for (int h = 0; h < boxColumns::kRun; h += 32) {
    __m256i isNearer[2], misses[2];
    for (int g = 0; g < 2; ++g) {
      const int at = h + 16 * g;
#define VANDOTES_LOAD(column) _mm256_loadu_si256(reinterpret_cast<const __m256i*>((column) + at))
      isNearer[g] = _mm256_cmpgt_epi16(VANDOTES_LOAD(z), nearer);
      misses[g] = _mm256_or_si256(
          _mm256_or_si256(_mm256_cmpgt_epi16(VANDOTES_LOAD(xa), x1), _mm256_cmpgt_epi16(x0, VANDOTES_LOAD(xb))),
          _mm256_or_si256(_mm256_cmpgt_epi16(VANDOTES_LOAD(ya), y1), _mm256_cmpgt_epi16(y0, VANDOTES_LOAD(yb))));
#undef VANDOTES_LOAD
    }
    // Packing to bytes works in the two halves apart; the quarters are put back in order after.
    const __m256i nearerBytes = _mm256_permute4x64_epi64(_mm256_packs_epi16(isNearer[0], isNearer[1]), 0xD8);
    const __m256i missBytes = _mm256_permute4x64_epi64(_mm256_packs_epi16(misses[0], misses[1]), 0xD8);
    const auto nearerMask = static_cast<std::uint32_t>(_mm256_movemask_epi8(nearerBytes));
    const auto missMask = static_cast<std::uint32_t>(_mm256_movemask_epi8(missBytes));
    b.nearer |= static_cast<boxColumns::runBits>(nearerMask) << h;
    b.meets |= static_cast<boxColumns::runBits>(~missMask) << h;
  }
  return b;
}

bool wideRuns() {
  static const bool can = __builtin_cpu_supports("avx2");
  return can && (pairSearchLanes == 0 || pairSearchLanes >= 16);
}
#endif

runBits2 testRun(const boxColumns& c, int start, int count, const int16 (&bound)[5][8]) {
  const auto q = static_cast<std::size_t>(start);
#if defined(VANDOTES_WIDE_RUNS)
  if constexpr (boxColumns::kRun % 32 == 0)
    if (count == boxColumns::kRun && wideRuns()) return testRunWide(c, q, bound);
#endif
#if defined(__SSE2__)
  // Eight entries to an instruction, for whole runs.
  if constexpr (boxColumns::kRun % 16 == 0) {
    if (count == boxColumns::kRun && pairSearchLanes != 1) {
      auto wide = [&](int k) { return _mm_load_si128(reinterpret_cast<const __m128i*>(bound[k])); };
      const __m128i nearer = wide(0), x0 = wide(1), x1 = wide(2), y0 = wide(3), y1 = wide(4);
      runBits2 b;
      for (int h = 0; h < boxColumns::kRun; h += 16) {
        __m128i isNearer[2], misses[2];
        for (int g = 0; g < 2; ++g) {
          const std::size_t at = q + static_cast<std::size_t>(h + 8 * g);
          auto load = [at](const std::vector<int16>& v) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&v[at]));
          };
          isNearer[g] = _mm_cmpgt_epi16(load(c.zMin), nearer);
          misses[g] = _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi16(load(c.xMin), x1), _mm_cmpgt_epi16(x0, load(c.xMax))),
                                   _mm_or_si128(_mm_cmpgt_epi16(load(c.yMin), y1), _mm_cmpgt_epi16(y0, load(c.yMax))));
        }
        // Each lane is all ones or all zeros, so packing to bytes keeps it.
        const auto nearerMask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(isNearer[0], isNearer[1])));
        const auto missMask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(misses[0], misses[1])));
        b.nearer |= static_cast<boxColumns::runBits>(nearerMask) << h;
        b.meets |= static_cast<boxColumns::runBits>(~missMask & 0xFFFFu) << h;
      }
      return b;
    }
  }
#endif
  const int16 nearer = bound[0][0], x0 = bound[1][0], x1 = bound[2][0], y0 = bound[3][0], y1 = bound[4][0];
  const int16 *xa = &c.xMin[q], *xb = &c.xMax[q], *ya = &c.yMin[q], *yb = &c.yMax[q], *z = &c.zMin[q];
  alignas(8) std::uint8_t isNearer[boxColumns::kRun] = {}, meets[boxColumns::kRun] = {};
  for (int k = 0; k < count; ++k) {
    isNearer[k] = z[k] > nearer;
    meets[k] = (xa[k] <= x1) & (xb[k] >= x0) & (ya[k] <= y1) & (yb[k] >= y0);
  }
  return {bitsOf(isNearer), bitsOf(meets)};
}

}  // namespace

runScan::runScan(const boxColumns& c, int i, int m, const modelBounds& kept)
    : c_(c), i_(i), version_(c.version), serial_(c.scans++), kept_(kept) {
  const auto ai = static_cast<std::size_t>(c.place(i));
  nearer_ = c.at(i)->devMax[2] - m, x0_ = c.xMin[ai] + m, x1_ = c.xMax[ai] - m, y0_ = c.yMin[ai] + m, y1_ = c.yMax[ai] - m;
  columnwise_ = fits16(nearer_) && fits16(x0_) && fits16(x1_) && fits16(y0_) && fits16(y1_);
  const int bounds[5] = {nearer_, x0_, x1_, y0_, y1_};
  for (int k = 0; k < 5; ++k) std::fill(wide_[k], wide_[k] + 8, columnwise_ ? static_cast<int16>(bounds[k]) : int16{0});
}

int nextPairByRuns(const boxColumns& c, int i, int j, int furthest, int m, long* cost, const modelBounds& kept) {
  return runScan(c, i, m, kept).next(j, furthest, cost);
}

// The first run from run on that may hold something to find: each run before it either lies
// before the place of the furthest move and holds no entry not wholly nearer whose box meets,
// or lies past it and holds no entry that meets nor one wholly nearer.
int runScan::passRuns(int run, int furthest) const {
  const boxColumns& c = c_;
  const int runs = c.runCount();
  const int lastBefore = (furthest + 1) / boxColumns::kRun - 1, firstPast = furthest / boxColumns::kRun + 1;
  auto pass = [&](int r) {
    const auto q = static_cast<std::size_t>(r);
    const bool meets = (c.runXMin[q] <= x1_) & (c.runXMax[q] >= x0_) & (c.runYMin[q] <= y1_) & (c.runYMax[q] >= y0_);
    return ((r <= lastBefore) & (!meets | (c.runZMinLo[q] > nearer_))) |
           ((r >= firstPast) & !meets & (c.runZMinHi[q] <= nearer_));
  };
#if defined(__SSE2__)
  if (columnwise_ && runs < INT16_MAX - 16) {
    // Eight runs to an instruction; the padding after the last run ends the search there.
    auto wide = [&](int k) { return _mm_load_si128(reinterpret_cast<const __m128i*>(wide_[k])); };
    const __m128i nearer = wide(0), x0 = wide(1), x1 = wide(2), y0 = wide(3), y1 = wide(4);
    const __m128i before = _mm_set1_epi16(static_cast<int16>(std::clamp(lastBefore, -1, runs))),
                  pastFrom = _mm_set1_epi16(static_cast<int16>(std::clamp(firstPast - 1, -1, runs)));
    const __m128i steps = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    auto load = [](const std::vector<int16>& v, int r) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&v[static_cast<std::size_t>(r)]));
    };
    auto missesFrom = [&](int r) {  // the eight runs from r whose boxes miss the entry scanned
      return _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi16(load(c.runXMin, r), x1), _mm_cmpgt_epi16(x0, load(c.runXMax, r))),
                          _mm_or_si128(_mm_cmpgt_epi16(load(c.runYMin, r), y1), _mm_cmpgt_epi16(y0, load(c.runYMax, r))));
    };
    // Eight runs wholly before the furthest move pass when each misses or holds only entries
    // wholly nearer: most of the runs passed lie there.
    for (; run + 7 <= lastBefore; run += 8) {
      const __m128i passes = _mm_or_si128(missesFrom(run), _mm_cmpgt_epi16(load(c.runZMinLo, run), nearer));
      const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(passes));
      if (bits != 0xFFFFu) return run + std::countr_zero(~bits & 0xFFFFu) / 2;
    }
    for (; run < runs; run += 8) {
      const __m128i index = _mm_add_epi16(_mm_set1_epi16(static_cast<int16>(run)), steps);
      const __m128i misses = missesFrom(run);
      const __m128i passBefore = _mm_andnot_si128(_mm_cmpgt_epi16(index, before),
                                                  _mm_or_si128(misses, _mm_cmpgt_epi16(load(c.runZMinLo, run), nearer)));
      const __m128i passPast = _mm_andnot_si128(_mm_cmpgt_epi16(load(c.runZMinHi, run), nearer),
                                                _mm_and_si128(_mm_cmpgt_epi16(index, pastFrom), misses));
      const auto passes = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(passBefore, passPast)));
      if (passes != 0xFFFFu) return std::min(runs, run + std::countr_zero(~passes & 0xFFFFu) / 2);
    }
    return runs;
  }
#endif
  while (run < runs && pass(run)) ++run;
  return runs < run ? runs : run;
}

int runScan::next(int position, int furthestPosition, long* walked) const {
  const boxColumns& c = c_;
  const int nearer = nearer_, x0 = x0_, x1 = x1_, y0 = y0_, y1 = y1_;
  // The walk goes by places: j, furthest and n are those of the positions.
  const int origin = c.place(0), n = c.end(), furthest = c.place(furthestPosition);
  int j = c.place(position);
  // Whether the entry at p ends the search, as the walk over every entry decides it.
  auto ends = [&](int p) {
    const auto q = static_cast<std::size_t>(p);
    if (c.zMin[q] > nearer) return p > furthest;
    return c.xMin[q] <= x1 && c.xMax[q] >= x0 && c.yMin[q] <= y1 && c.yMax[q] >= y0 && kept_.keeps(c.models[c.id[q]]);
  };
  // The cost, in entries tested one by one: a run's box costs one, a run tested column by
  // column a quarter of its entries' worth.
  long cost = 0;
  auto done = [&](int p) {
    if (walked) *walked += cost;
    return p < n && c.zMin[static_cast<std::size_t>(p)] <= nearer ? p - origin : -1;
  };
  boxColumns::runEnds& last = c.lastRun;
  // The first of the entries of the run from start that ahead holds which ends the search: one
  // wholly nearer, or one the model bounds keep; those they pass over leave the run's ends.
  constexpr int kNone = INT_MIN;
  auto first = [&](int start, boxColumns::runBits ahead) {
    for (; ahead; ahead &= ahead - 1) {
      const int k = std::countr_zero(ahead), p = start + k;
      if (c.zMin[static_cast<std::size_t>(p)] > nearer || kept_.keeps(c.models[c.id[static_cast<std::size_t>(p)]]))
        return done(p);
      last.ending &= ~(boxColumns::runBits{1} << k);
    }
    return kNone;
  };
  while (j < n) {
    const int run = j / boxColumns::kRun, end = std::min(n, (run + 1) * boxColumns::kRun);
    const int start = run * boxColumns::kRun;
    if (last.version == c.version && last.scan == serial_ && last.run == run && last.furthest == furthest) {
      ++cost;
      const int p = first(start, last.ending & (~boxColumns::runBits{0} << (j - start)));
      if (p != kNone) return p;
      j = end;
      continue;
    }
    const bool before = end - 1 <= furthest, past = j > furthest;  // the part of the run to test
    const auto at = static_cast<std::size_t>(run);
    ++cost;
    const bool meets = c.runXMin[at] <= x1 && c.runXMax[at] >= x0 && c.runYMin[at] <= y1 && c.runYMax[at] >= y0;
    if ((before && (!meets || c.runZMinLo[at] > nearer)) || (past && !meets && c.runZMinHi[at] <= nearer)) {
      const int next = passRuns(run + 1, furthest);
      cost += next - run - 1;
      j = next * boxColumns::kRun;
      continue;
    }
    if (!columnwise_) {
      for (; j < end; ++j, ++cost)
        if (ends(j)) return done(j);
      continue;
    }
    // Whether each entry of the run ends the search (all of the run, so that the scans that go on
    // in it find it done), then the first from j that does: a wholly nearer one past the furthest
    // move, or one whose box meets.
    const runBits2 b = testRun(c, start, end - start, wide_);
    const int pastFrom = std::clamp(furthest - start + 1, 0, boxColumns::kRun);
    const boxColumns::runBits pastBits = pastFrom >= boxColumns::kRun ? 0 : ~boxColumns::runBits{0} << pastFrom;
    last.version = c.version, last.scan = serial_, last.run = run, last.furthest = furthest;
    last.ending = (b.nearer & pastBits) | (~b.nearer & b.meets);
    cost += boxColumns::kRun / 4;
    const int p = first(start, last.ending & (~boxColumns::runBits{0} << (j - start)));
    if (p != kNone) return p;
    j = end;
  }
  return done(n);
}

namespace {
constexpr int kWalkFirst = 32;  // entries walked before the partners are gathered
}  // namespace

pairIndex::pairIndex(const std::vector<surface*>& list, int m) : d_(list), m_(m) {
  const int n = static_cast<int>(d_.size());
  int lo[2] = {INT_MAX, INT_MAX}, hi[2] = {INT_MIN, INT_MIN};
  for (const surface* s : d_)
    for (int c = 0; c < 2; ++c) {
      lo[c] = std::min<int>(lo[c], s->devMin[c]);
      hi[c] = std::max<int>(hi[c], s->devMax[c]);
    }
  if (n > 0) {
    // Cells the size of a middling box, so that most boxes meet a few cells, but not so many
    // more cells than entries when the boxes are small.
    std::vector<int> sizes[2];
    for (const surface* s : d_)
      for (int c = 0; c < 2; ++c) sizes[c].push_back(s->devMax[c] - s->devMin[c] + 1);
    const double w = std::max(1, hi[0] - lo[0] + 1), h = std::max(1, hi[1] - lo[1] + 1);
    int cell[2];
    for (int c = 0; c < 2; ++c) {
      std::nth_element(sizes[c].begin(), sizes[c].begin() + n / 2, sizes[c].end());
      cell[c] = std::max(1, sizes[c][static_cast<std::size_t>(n / 2)]);
    }
    const double least = std::sqrt(w * h / (4.0 * n));
    x0_ = lo[0], y0_ = lo[1];
    cellW_ = std::max(cell[0], static_cast<int>(std::ceil(least)));
    cellH_ = std::max(cell[1], static_cast<int>(std::ceil(least)));
    cols_ = std::max(1, static_cast<int>(std::ceil(w / cellW_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(h / cellH_)));
  }
  cells_.resize(static_cast<std::size_t>(cols_) * rows_);
  surf_.reserve(static_cast<std::size_t>(n));
  idAt_.reserve(static_cast<std::size_t>(n));
  for (int p = 0; p < n; ++p) idAt_.push_back(add(d_[static_cast<std::size_t>(p)], p, false));
}

pairIndex::cellRange pairIndex::cellsOf(int xMin, int xMax, int yMin, int yMax) const {
  auto col = [&](int x) { return std::clamp((x - x0_) / cellW_, 0, cols_ - 1); };
  auto row = [&](int y) { return std::clamp((y - y0_) / cellH_, 0, rows_ - 1); };
  return {col(xMin), col(xMax), row(yMin), row(yMax)};
}

// The boxes that meet s's, taken in by m, are those meeting the span between its sides so taken
// in (which run the other way round when s is narrower than twice m).
pairIndex::cellRange pairIndex::spanOf(const deviceBox* s) const {
  const int xa = s->devMin[0] + m_, xb = s->devMax[0] - m_, ya = s->devMin[1] + m_, yb = s->devMax[1] - m_;
  return cellsOf(std::min(xa, xb), std::max(xa, xb), std::min(ya, yb), std::max(ya, yb));
}

// Every id, once, whose screen box meets s's, with that box.
template <class F>
void pairIndex::forEachMeeting(const deviceBox* s, F&& f) {
  const cellRange r = spanOf(s);
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x)
      for (const cellEntry& e : cells_[static_cast<std::size_t>(y) * cols_ + x])
        if (std::max<int>(e.col, r.x0) == x && std::max<int>(e.row, r.y0) == y && screenBoxesMeet(s, &e.box, m_))
          f(e.id, e.box);
}

int pairIndex::add(surface* s, int p, bool joinPartners) {
  const int id = static_cast<int>(surf_.size());
  surf_.push_back(s);
  const deviceBox b = screenBoxOf(s);
  box_.push_back(b);
  pos_.push_back(p);
  partners_.emplace_back();
  partnersKnown_.push_back(0);
  // A piece joins the partners of those already known that it meets.
  if (joinPartners)
    forEachMeeting(&b, [&](int other, const deviceBox& box) {
      if (partnersKnown_[static_cast<std::size_t>(other)] && pos_[static_cast<std::size_t>(other)] >= 0 &&
          !whollyNearer(&box, &b, m_))
        partners_[static_cast<std::size_t>(other)].push_back(id);
    });
  const cellRange r = cellsOf(b.devMin[0], b.devMax[0], b.devMin[1], b.devMax[1]);
  const cellEntry e{id, static_cast<int16>(r.x0), static_cast<int16>(r.y0), b};
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) cells_[static_cast<std::size_t>(y) * cols_ + x].push_back(e);
  return id;
}

void pairIndex::replaced(int p) {
  pos_[static_cast<std::size_t>(idAt_[static_cast<std::size_t>(p)])] = -1;
  idAt_[static_cast<std::size_t>(p)] = add(d_[static_cast<std::size_t>(p)], p, true);
  foundValid_ = false;
}

void pairIndex::inserted(int p) {
  idAt_.insert(idAt_.begin() + p, add(d_[static_cast<std::size_t>(p)], p, true));
  const int n = static_cast<int>(idAt_.size());
  for (int q = p + 1; q < n; ++q) pos_[static_cast<std::size_t>(idAt_[static_cast<std::size_t>(q)])] = q;
  foundValid_ = false;
}

void pairIndex::movedToFront(int i, int j) {
  std::rotate(idAt_.begin() + i, idAt_.begin() + j, idAt_.begin() + j + 1);
  for (int q = i; q <= j; ++q) pos_[static_cast<std::size_t>(idAt_[static_cast<std::size_t>(q)])] = q;
  foundValid_ = false;
}

// Every later entry that is not wholly nearer than the entry at i and whose screen box meets
// its own, by position. Partners behind i stay behind for good and leave the list.
void pairIndex::gather(int i) {
  found_.clear();
  foundAt_ = i;
  foundValid_ = true;
  const int self = idAt_[static_cast<std::size_t>(i)];
  std::vector<int>& partners = partners_[static_cast<std::size_t>(self)];
  if (!partnersKnown_[static_cast<std::size_t>(self)]) {
    partnersKnown_[static_cast<std::size_t>(self)] = 1;
    const deviceBox* a = &box_[static_cast<std::size_t>(self)];
    forEachMeeting(a, [&](int other, const deviceBox& box) {
      if (other != self && pos_[static_cast<std::size_t>(other)] > i && !whollyNearer(a, &box, m_))
        partners.push_back(other);
    });
  }
  // Kept in the order of their positions from the last time: the moves since shifted most of
  // them up one together, so an insertion sort has little left to do.
  std::size_t kept = 0;
  for (const int id : partners) {
    const int p = pos_[static_cast<std::size_t>(id)];
    if (p <= i) continue;
    std::size_t k = kept++;
    found_.push_back(p);
    for (; k > 0 && found_[k - 1] > p; --k) {
      found_[k] = found_[k - 1];
      partners[k] = partners[k - 1];
    }
    found_[k] = p;
    partners[k] = id;
  }
  partners.resize(kept);
  foundNext_ = 0;
}

int pairIndex::next(int i, int j, int furthest) {
  if (!foundValid_ || foundAt_ != i || j < foundFrom_) {
    // A few entries walked first: where the entries to test lie close together (the near
    // polygons of a camera view cover most of the screen) that finds the next before a gather.
    const deviceBox* a = boxAt(i);
    const int n = static_cast<int>(d_.size()), end = std::min(n, j + kWalkFirst);
    for (; j < end; ++j) {
      const deviceBox* b = boxAt(j);
      if (whollyNearer(a, b, m_)) {
        if (j > furthest) return -1;
      } else if (screenBoxesMeet(a, b, m_)) {
        return j;
      }
    }
    if (j >= n) return -1;
    gather(i);
  }
  foundFrom_ = j;
  while (foundNext_ < found_.size() && found_[foundNext_] < j) ++foundNext_;
  if (foundNext_ == found_.size()) return -1;
  const int c = found_[foundNext_];
  // A wholly nearer entry past the furthest move and before the candidate ends the scan. Past
  // the furthest move the list is still nearly in the order of nearest depth, so few are met.
  const deviceBox* a = boxAt(i);
  for (int p = std::max(j, furthest + 1); p < c; ++p)
    if (whollyNearer(a, boxAt(p), m_)) return -1;
  return c;
}

std::string pairIndex::check() {
  const int n = static_cast<int>(d_.size());
  if (static_cast<int>(idAt_.size()) != n) return "the index holds " + std::to_string(idAt_.size()) + " positions";
  int live = 0;
  for (const int p : pos_) live += p >= 0 ? 1 : 0;
  if (live != n) return std::to_string(live) + " surfaces have a position";
  for (int p = 0; p < n; ++p) {
    const std::string at = " at position " + std::to_string(p);
    const int id = idAt_[static_cast<std::size_t>(p)];
    const surface* s = d_[static_cast<std::size_t>(p)];
    if (pos_[static_cast<std::size_t>(id)] != p || surf_[static_cast<std::size_t>(id)] != s)
      return "another surface" + at;
    const deviceBox& b = box_[static_cast<std::size_t>(id)];
    for (int c = 0; c < 3; ++c)
      if (b.devMin[c] != s->devMin[c] || b.devMax[c] != s->devMax[c]) return "another box" + at;
    const cellRange r = cellsOf(s->devMin[0], s->devMax[0], s->devMin[1], s->devMax[1]);
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) {
        const std::vector<cellEntry>& c = cells_[static_cast<std::size_t>(y) * cols_ + x];
        if (std::find_if(c.begin(), c.end(), [&](const cellEntry& e) { return e.id == id; }) == c.end())
          return "a cell misses the surface" + at;
      }
  }
  return "";
}
