#pragma once
// Opening records of plan files before version 105. They are laid out again as today's records,
// the fields those files lacked left 0, so that the readers check and build them as any other;
// each reader then gives those fields the values of a converted plan.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace oldOpenings {

// The first version whose opening records have today's layouts.
constexpr int firstNewLayout = 105;

// The record made today's length: its own bytes, zeros after, today's size in its size word.
// Empty when its size lies outside shortest..today (the older records were shorter).
std::vector<std::uint8_t> widened(const std::uint8_t* rec, std::size_t size, std::size_t shortest,
                                  std::size_t today);

// The sub-wall image at off of a bay or bow record of such a file: its thickness was a double in
// inches where the thickness and the six bytes after it stand, its reference offset whole
// inches. False when they are out of range.
bool convertSubWall(std::vector<std::uint8_t>& rec, std::size_t off);

// A bay window record of such a file, whose three window images stood 44 bytes apart and ended
// the record, laid out as today's; empty when it cannot be one.
std::vector<std::uint8_t> bayRecord(const std::uint8_t* rec, std::size_t size);

}  // namespace oldOpenings
