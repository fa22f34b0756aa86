#pragma once
// Print layouts: a plan window in CAD mode whose drawing is one printer page, an inch of the
// drawing to a printed inch. Views of other windows are placed on it as layout boxes at a chosen
// scale (a plan view drawn live from its window, a 3D view as the hidden lines taken when it was
// placed), and the whole page prints on one sheet.
#include <vector>

#include "CADN/box.h"
#include "output/printplan.h"
#include "view3d/hiddenline.h"

class genTrans;
class pvector;

class layoutBox : public box {
 public:
  // The object image: the box's 72 bytes, then the layout fields.
  static constexpr std::size_t viewlessOffset = 72;
  static constexpr std::size_t sourceSlotOffset = 74;
  static constexpr std::size_t sourceViewOffset = 76;
  static constexpr std::size_t boxViewOffset = 80;
  static constexpr std::size_t placedScaleOffset = 84;
  static constexpr std::size_t boxPrintScaleOffset = 92;
  static constexpr std::size_t boxScreenOffset = 94;
  static constexpr std::size_t scaleRatioOffset = 96;
  static constexpr std::size_t reservedOffset = 104;
  static constexpr std::size_t boxWallLinesOffset = 112;
  static constexpr std::size_t boxFlagsOffset = 114;
  static constexpr std::size_t boxFlags2Offset = 116;
  static constexpr std::size_t snapshotOffset = 118;
  static constexpr std::size_t snapshotCountOffset = 122;
  static constexpr std::size_t snapshotXOffset = 124;
  static constexpr std::size_t snapshotYOffset = 132;
  static constexpr std::size_t imageSize = 140;

  // The axis runs down the middle from the top edge; height is the width across.
  layoutBox() = default;
  layoutBox(const pvector& axis, double height);
  ~layoutBox() override;
  layoutBox(const layoutBox&) = delete;
  layoutBox& operator=(const layoutBox&) = delete;

  void draw(HDC hdc) override;
  int16 which() const override;
  // Boxes of live plan views are not kept in a file: their windows are gone when it is opened.
  void write(pictIO& io) override;
  // The box of the record rec (len bytes) and the records that follow it; null when any of them
  // is damaged or missing. The box joins no drawing.
  static layoutBox* read(pictIO& io, const std::uint8_t* rec, int len);

  int16 viewless = 0;
  int16 sourceSlot = 0;
  genTrans* boxView = nullptr;  // owned
  double placedScale = 0.0;
  int16 boxPrintScale = 0;
  int16 boxScreen = 0;
  double scaleRatio = 0.0;
  double reserved = 0.0;
  int16 boxWallLines = 0;
  int16 boxFlags = 0;
  int16 boxFlags2 = 0;
  std::vector<plotLines> snapshot;  // empty for plan views
  double snapshotX = 0.0;
  double snapshotY = 0.0;

  // The CAD modify tool's edits of the outline: a 3D view is a snapshot, which cannot be drawn
  // at another size; a plan view is scaled with its box; either is shifted on the page.
  bool shows3D() const;
  void scaleView(double factor);
  void shiftView(int dx, int dy);
  // The layout was zoomed (or is printing) since the box last drew: its view follows, so that it
  // keeps its printed scale.
  void keepPrintedScale(genTrans* layoutView);

  // The file keeps a snapshot's line count in 16 bits.
  static constexpr std::size_t kMaxSnapshotLines = 32767;
  // Takes the hidden lines of a 3D view as the box's snapshot; false, keeping none, when there
  // are more than the file can count.
  bool takeSnapshot(std::vector<plotLines> lines);
  int16 snapshotCount() const { return static_cast<int16>(snapshot.size()); }
  bool keptInFile() const { return !snapshot.empty() && boxView; }
};

// The printer page of the layout, read when the layout was made.
extern printerInfo gPI;

// Command 223: a new window becomes the print layout. 0 when refused (a message said why).
int printLayout();
// Command 224 in that window: the page frame of the selected printer, CAD mode, the layout marks.
int printLayout2(int setting);
// Command 109 in another window while the layout is open: the window's view goes on the page.
// 1 placed, 0 refused (a message said why).
int printLayWind(int screen, int scale, int fill, int wallLines);
// Command 109 in the layout window: the page prints. 1 printed (or cancelled by the user), 0 failed.
int printLayOut(HWND window);
// A layout file was opened in the window of slot: 1 when it became the layout window; 0 when its
// drawing is no layout or its page is not the selected printer's (a message said which).
int openPrintLayout(int slot);
// 1 when the layout shows the plan window of slot live, so that the window must stay open.
int layoutChkPlanDel(int slot);
