/*
 * Turns the bytes of a metafile into a wmfFile: header fields, records in file order and a text
 * naming a problem. wmfBytes loads the file and wmfParse decodes it: an optional 22-byte placeable
 * header, the main header, then records to the end of the data. A malformed record stops the
 * parse, and the records read before it stay in the result.
 */
#pragma once
// Reads a metafile back record by record, as a program that pastes it would, and says what is
// wrong with it: every field little-endian, every size in 16-bit words.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct wmfRecord {
  std::uint32_t size = 0;   // in words, with the size and function fields
  std::uint16_t fn = 0;
  std::vector<std::uint16_t> params;
  // An index past the end reads as 0, so only params.size() tells a missing parameter from a zero
  // one.
  std::int16_t at(std::size_t i) const { return i < params.size() ? static_cast<std::int16_t>(params[i]) : 0; }
};

struct wmfFile {
  bool placeable = false;
  std::uint32_t key = 0;
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  std::uint16_t unitsPerInch = 0, checksum = 0, computedChecksum = 0;
  std::uint32_t reserved = 0;
  std::uint16_t type = 0, headerSize = 0, version = 0, objects = 0, members = 0;
  std::uint32_t totalWords = 0, maxRecord = 0;
  std::vector<wmfRecord> records;
  std::string problem;   // empty when every size word agrees and the end record comes last

  std::vector<wmfRecord> named(std::uint16_t fn) const {
    std::vector<wmfRecord> out;
    for (const auto& r : records)
      if (r.fn == fn) out.push_back(r);
    return out;
  }
};

// A file that cannot be opened gives an empty vector, which wmfParse reports as having no header.
inline std::vector<std::uint8_t> wmfBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline wmfFile wmfParse(const std::vector<std::uint8_t>& b) {
  wmfFile f;
  std::size_t pos = 0;
  auto u16 = [&](std::size_t at) -> std::uint16_t { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); };
  auto u32 = [&](std::size_t at) -> std::uint32_t { return u16(at) | (static_cast<std::uint32_t>(u16(at + 2)) << 16); };
  if (b.size() >= 22 && u32(0) == 0x9AC6CDD7u) {
    f.placeable = true;
    f.key = u32(0);
    f.left = static_cast<std::int16_t>(u16(6));
    f.top = static_cast<std::int16_t>(u16(8));
    f.right = static_cast<std::int16_t>(u16(10));
    f.bottom = static_cast<std::int16_t>(u16(12));
    f.unitsPerInch = u16(14);
    f.reserved = u32(16);
    f.checksum = u16(20);
    // XOR of the ten words before the checksum. A mismatch does not set problem; the caller
    // compares the two fields.
    for (std::size_t i = 0; i < 20; i += 2) f.computedChecksum ^= u16(i);
    pos = 22;
  }
  if (b.size() < pos + 18) {
    f.problem = "no metafile header";
    return f;
  }
  const std::size_t start = pos;
  f.type = u16(pos);
  f.headerSize = u16(pos + 2);
  f.version = u16(pos + 4);
  f.totalWords = u32(pos + 6);
  f.objects = u16(pos + 10);
  f.maxRecord = u32(pos + 12);
  f.members = u16(pos + 16);
  if ((b.size() - start) % 2 != 0) f.problem = "odd length";
  if (f.totalWords * 2 != b.size() - start) f.problem = "header size word disagrees with the file";
  // The header gives its own length: 9 words put the first record 18 bytes after start.
  pos += f.headerSize * 2u;
  std::uint32_t largest = 0;
  bool ended = false;
  while (pos < b.size()) {
    if (ended) {
      f.problem = "records after the end record";
      break;
    }
    if (pos + 6 > b.size()) {
      f.problem = "a record cut short";
      break;
    }
    wmfRecord r;
    r.size = u32(pos);
    r.fn = u16(pos + 4);
    // Size and function fields alone take three words; a size of 0 would leave pos unmoved and the
    // loop endless.
    if (r.size < 3 || pos + r.size * 2u > b.size()) {
      f.problem = "a record's size word runs past the file";
      break;
    }
    // Parameters begin at word 3, so a record of size 5 yields two, from its bytes 6 and 8.
    for (std::size_t i = 3; i < r.size; ++i) r.params.push_back(u16(pos + i * 2));
    largest = std::max(largest, r.size);
    pos += r.size * 2u;
    if (r.fn == 0) {
      ended = true;
      if (r.size != 3) f.problem = "an end record of the wrong size";
    }
    f.records.push_back(std::move(r));
  }
  // The closing checks run only when no problem is set, so they never replace an earlier one.
  if (f.problem.empty() && !ended) f.problem = "no end record";
  if (f.problem.empty() && largest != f.maxRecord) f.problem = "the largest record is not the header's";
  return f;
}
