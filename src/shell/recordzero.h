#pragma once
// Zeroing the fixed head of a record as a save composes it in the stream's buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

// Zeroes N bytes with plain stores, a few to a record: the string instruction that memset of a
// record's size compiles to here takes longer to start than these take to finish (the benchmark
// of plan files times both side by side).
template <std::size_t N>
inline void zeroFixed(unsigned char* p) {
  constexpr std::uint64_t zero = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (std::memcpy(p + 8 * I, &zero, 8), ...);
  }(std::make_index_sequence<N / 8>{});
  if constexpr (N % 8 != 0) std::memcpy(p + N - N % 8, &zero, N % 8);
}
