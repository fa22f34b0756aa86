// A layout box read back from a layout's drawing file: only a box with its snapshot, or a plain
// outline, is taken; a box that would show a window live from the file is damage.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "geometry/anglex.h"
#include "geometry/devtrans3.h"
#include "geometry/heapcheck.h"
#include "geometry/pictio.h"
#include "output/printlayout.h"

namespace {

void putI16(std::vector<char>& b, std::size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void putI32(std::vector<char>& b, std::size_t at, int v) {
  putI16(b, at, v & 0xFFFF);
  putI16(b, at + 2, (v >> 16) & 0xFFFF);
}

struct layoutFile {
  QTemporaryDir dir;
  std::string name = dir.path().toStdString() + "/BOX.CAD";
  std::vector<char> bytes;

  // A 3D view's box with a view and two snapshot lines, as the layout writes it.
  layoutFile() {
    const location top(4, 0), bottom(4, -3);
    vector down(top, bottom, 0);
    layoutBox b(pvector(top, bottom, angleX::closeAngle(&down, 0.0001)), 5);
    b.boxView = cHeapNew(new devTrans3(), 23);
    b.placedScale = 2, b.scaleRatio = 1, b.sourceSlot = 1;
    b.snapshot = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    pictIO io;
    EXPECT_GE(io.open(name.c_str(), 4, 0), 0);
    b.write(io);
    io.close();
    std::ifstream f(name, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  void save() {
    std::ofstream o(name, std::ios::binary | std::ios::trunc);
    o.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The box field at an offset of the object image.
  static std::size_t at(std::size_t field) { return 4 + field; }
  layoutBox* read() {
    pictIO io;
    EXPECT_GE(io.open(name.c_str(), 0, 0), 0);
    int n = 0;
    const std::uint8_t* rec = io.readnext(n);
    std::vector<std::uint8_t> box(rec, rec + n);
    layoutBox* b = layoutBox::read(io, box.data(), n);
    io.close();
    return b;
  }
};

TEST(LayoutRead, ABoxWithAViewButNoSnapshotIsRefusedAsDamage) {
  const struct {
    const char* what;
    int viewPointer, linesPointer, count;
  } cases[] = {
      {"a snapshot of no lines", 1, 1, 0},
      {"no snapshot", 1, 0, 0},
      {"lines but no view", 0, 1, 2},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.what);
    layoutFile f;
    putI32(f.bytes, layoutFile::at(layoutBox::boxViewOffset), t.viewPointer);
    putI32(f.bytes, layoutFile::at(layoutBox::snapshotOffset), t.linesPointer);
    putI16(f.bytes, layoutFile::at(layoutBox::snapshotCountOffset), t.count);
    f.save();
    layoutBox* b = f.read();
    EXPECT_EQ(b, nullptr);
    cHeapDelete(b);
  }
}

TEST(LayoutRead, ASnapshotBoxAndAPlainOutlineAreTaken) {
  {
    layoutFile f;
    layoutBox* b = f.read();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->snapshotCount(), 2);
    EXPECT_EQ(b->snapshot[1].y2, 8);
    ASSERT_NE(b->boxView, nullptr);
    EXPECT_TRUE(b->shows3D());
    cHeapDelete(b);
  }
  {
    // An outline without a view: nothing follows its record.
    layoutFile f;
    putI16(f.bytes, layoutFile::at(layoutBox::viewlessOffset), 1);
    putI32(f.bytes, layoutFile::at(layoutBox::boxViewOffset), 0);
    putI32(f.bytes, layoutFile::at(layoutBox::snapshotOffset), 0);
    putI16(f.bytes, layoutFile::at(layoutBox::snapshotCountOffset), 0);
    f.bytes.resize(4 + layoutBox::imageSize);
    f.save();
    layoutBox* b = f.read();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->viewless, 0);
    EXPECT_EQ(b->boxView, nullptr);
    EXPECT_TRUE(b->snapshot.empty());
    cHeapDelete(b);
  }
}

// The file counts a snapshot's lines in 16 bits: a snapshot of as many lines as that can count is
// written and opens again whole; one more line is refused when the snapshot is taken, so no count
// is ever written negative.
TEST(LayoutRead, ASnapshotIsTakenOnlyWhenItsLineCountFitsTheFile) {
  for (const std::size_t n : {layoutBox::kMaxSnapshotLines, layoutBox::kMaxSnapshotLines + 1}) {
    layoutFile f;
    const location top(4, 0), bottom(4, -3);
    vector down(top, bottom, 0);
    layoutBox b(pvector(top, bottom, angleX::closeAngle(&down, 0.0001)), 5);
    b.boxView = cHeapNew(new devTrans3(), 23);
    b.placedScale = 2, b.scaleRatio = 1, b.sourceSlot = 1;
    std::vector<plotLines> lines(n, plotLines{1, 2, 3, 4});
    lines.back() = {9, 9, 9, 9};
    const bool taken = b.takeSnapshot(std::move(lines));
    if (n > layoutBox::kMaxSnapshotLines) {
      EXPECT_FALSE(taken) << n;
      EXPECT_TRUE(b.snapshot.empty()) << n;
      EXPECT_FALSE(b.keptInFile()) << "nothing of it goes into the file";
      continue;
    }
    ASSERT_TRUE(taken) << n;
    {
      pictIO io;
      ASSERT_GE(io.open(f.name.c_str(), 4, 0), 0);
      b.write(io);
      io.close();
    }
    layoutBox* back = f.read();
    ASSERT_NE(back, nullptr) << n;
    EXPECT_EQ(back->snapshot.size(), n);
    EXPECT_EQ(back->snapshot.back().x1, 9);
    cHeapDelete(back);
  }
}

}  // namespace
