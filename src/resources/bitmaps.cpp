// The bitmaps of the program: one 24 x 24 picture per tool-bar button ("btn" and the command
// number; "btn100" is the blank of empty places) and the splash picture. The pictures are drawn
// here when first asked for: a raised grey face with a short caption in a small block font, and a
// corner mark on the buttons that stand for a family of modes.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/restypes.h"
#include "resources/strings.h"

namespace res {
namespace {

constexpr unsigned kFace = 0xC0C0C0, kLight = 0xFFFFFF, kShade = 0x808080, kDark = 0x000000, kInk = 0x000000;
constexpr unsigned kMark = 0x000080;

// A 3 x 5 block font: five rows of three pixels per character, '#' set.
struct Glyph {
  char c;
  const char* rows;   // 15 characters, row by row
};

// Reading three characters at a time gives the picture: 'A' is ".#.", "#.#", "###", "#.#", "#.#".
// Letters stand here in upper case only, since rowsOf() folds its argument before the search.
constexpr Glyph font[] = {
    {'A', ".#.#.#####.##.#"}, {'B', "##.#.###.#.###."}, {'C', ".###..#..#...##"}, {'D', "##.#.##.##.###."},
    {'E', "####..##.#..###"}, {'F', "####..##.#..#.."}, {'G', ".###..#.##.#.##"}, {'H', "#.##.#####.##.#"},
    {'I', "###.#..#..#.###"}, {'J', "..#..#..##.#.#."}, {'K', "#.##.###.#.##.#"}, {'L', "#..#..#..#..###"},
    {'M', "#.########.##.#"}, {'N', "##.#.##.##.##.#"}, {'O', ".#.#.##.##.#.#."}, {'P', "##.#.###.#..#.."},
    {'Q', ".#.#.##.##.#.##"}, {'R', "##.#.###.#.##.#"}, {'S', ".###...#...###."}, {'T', "###.#..#..#..#."},
    {'U', "#.##.##.##.#.#."}, {'V', "#.##.##.#.#..#."}, {'W', "#.##.########.#"}, {'X', "#.##.#.#.#.##.#"},
    {'Y', "#.##.#.#..#..#."}, {'Z', "###..#.#.#..###"}, {'0', "####.##.##.####"}, {'1', ".#.##..#..#.###"},
    {'2', "##...#.#.#..###"}, {'3', "##...#.#...###."}, {'4', "#.##.####..#..#"}, {'5', "####..##...###."},
    {'6', ".###..####.####"}, {'7', "###..#.#..#..#."}, {'8', "####.#####.####"}, {'9', "####.####..###."},
    {'\"', "#.##.#........."}, {'-', "......###......"}, {' ', "..............."},
};

// The cast to unsigned char matters because toupper() is undefined for negative values, which a
// plain char above 127 can have. A character without a glyph gives nullptr, which the caller must
// test.
const char* rowsOf(char c) {
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : font)
    if (g.c == c) return g.rows;
  return nullptr;
}

class Canvas {
 public:
  Canvas(int w, int h, unsigned fill) : b{w, h, std::vector<unsigned>(static_cast<std::size_t>(w) * h, fill)} {}
  // Points outside the picture are dropped, so the other drawing methods need no clipping of their
  // own. Rows are stored from the top without padding: in a 24 wide picture (2, 1) is pixel 1 * 24
  // + 2 = 26.
  void set(int x, int y, unsigned c) {
    if (x >= 0 && y >= 0 && x < b.width && y < b.height) b.pixels[static_cast<std::size_t>(y) * b.width + x] = c;
  }
  // Both corners belong to the box, so 0 to 23 covers 24 pixels. Corners given in reverse order
  // draw nothing.
  void box(int x0, int y0, int x1, int y1, unsigned c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) set(x, y, c);
  }
  void line(int x0, int y0, int x1, int y1, unsigned c, int thick = 1) {
    // One step per pixel of the longer axis leaves no gaps. From (40, 90) to (100, 40) n is 60,
    // and step 30 lands on (70, 65). When both ends coincide n is 0, and the test on n below
    // avoids a division by zero while still drawing one point.
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i) {
      const int x = n ? x0 + (x1 - x0) * i / n : x0, y = n ? y0 + (y1 - y0) * i / n : y0;
      // The thickness grows to the right and downwards from the point, so a thick line is not
      // centred on its coordinates.
      box(x, y, x + thick - 1, y + thick - 1, c);
    }
  }
  // The width of a text in the block font at a scale.
  static int textWidth(const char* s, int scale) {
    const int n = static_cast<int>(std::strlen(s));
    // Each character takes three pixels and a gap of one, and the last gap is not counted: "WALL"
    // is 4 * 4 - 1 = 15 wide at scale 1.
    return n ? (4 * n - 1) * scale : 0;
  }
  void text(int x, int y, const char* s, int scale, unsigned c) {
    for (; *s; ++s, x += 4 * scale) {
      const char* r = rowsOf(*s);
      // The loop header still advances x, so an unknown character leaves a blank cell.
      if (!r) continue;
      const std::size_t len = std::strlen(r);
      // Pixel k lies in column k % 3 and row k / 3, so k = 7 is the middle of the third row. The
      // test against len keeps a shorter row string from being read past its end.
      for (std::size_t k = 0; k < 15; ++k)
        if (k < len && r[k] == '#') box(x + static_cast<int>(k % 3) * scale, y + static_cast<int>(k / 3) * scale,
                                        x + static_cast<int>(k % 3) * scale + scale - 1,
                                        y + static_cast<int>(k / 3) * scale + scale - 1, c);
    }
  }
  // A caption of 15 pixels on a 24 pixel button starts at (24 - 15) / 2 = 4. A text wider than the
  // picture gets a negative start and loses both ends to the clipping in set().
  void centred(int y, const char* s, int scale, unsigned c) { text((b.width - textWidth(s, scale)) / 2, y, s, scale, c); }
  BitmapTemplate b;
};

struct Caption {
  int command;
  const char* top;
  const char* bottom;
};

// What each button says; a command of 1000 or more is the button of a family of modes.
constexpr Caption captions[] = {
    {100, "", ""},         {359, "SEL", ""},       {360, "STD", "WALL"},   {365, "RAIL", ""},
    {355, "HTCH", "WALL"}, {367, "BRK", "WALL"},   {368, "2\"", "WALL"},   {369, "4\"", "WALL"},
    {370, "6\"", "WALL"},  {371, "8\"", "WALL"},   {372, "12\"", "WALL"},  {335, "DOOR", ""},
    {336, "DOOR", "2"},    {337, "DOOR", "3"},     {338, "DOOR", "4"},     {339, "GAR", "DOOR"},
    {341, "WIN", ""},      {342, "WIN", "2"},      {343, "WIN", "3"},      {344, "WIN", "4"},
    {330, "CAB", "1"},     {331, "CAB", "2"},      {332, "CAB", "3"},      {333, "CAB", "4"},
    {459, "DIM", ""},      {648, "EXT", "DIM"},    {455, "FIXT", ""},      {458, "FURN", ""},
    {546, "STAIR", ""},    {460, "TEXT", ""},      {461, "CALL", "OUT"},   {462, "110V", ""},
    {463, "220V", ""},     {464, "LIGHT", ""},     {465, "SWTCH", ""},     {468, "CONN", ""},
    {470, "SYMB", ""},     {642, "AUTO", "OUTL"},  {401, "ZOOM", ""},      {402, "UNDO", "ZOOM"},
    {403, "ZOOM", "OUT"},  {404, "FILL", ""},      {410, "REF", ""},       {411, "SWAP", "REF"},
    {406, "SHOW", ""},     {416, "ELEV", ""},      {420, "CAM", ""},       {417, "VIEW", "ANGLE"},
    {418, "OVER", "VIEW"}, {422, "COLOR", ""},     {423, "PAL", ""},       {490, "CAM", "FWD"},
    {491, "CAM", "BACK"},  {492, "CAM", "LEFT"},   {493, "CAM", "RIGHT"},  {494, "TURN", "LEFT"},
    {495, "TURN", "RIGHT"},   {498, "CAM", ""},       {650, "NEXT", ""},      {651, "OPEN", ""},
    {652, "COPY", ""},     {654, "DEL", ""},       {1360, "WALLS", ""},    {1335, "DOORS", ""},
    {1341, "WINS", ""},    {1330, "CABS", ""},     {1462, "ELEC", ""},     {1459, "DIMS", ""},
    {1401, "ZOOM", ""},    {1420, "3D", ""},       {1416, "ELEV", ""},     {1490, "CAM", ""},
    {1498, "CAM", ""},     {200, "MOD", ""},       {201, "POINT", ""},     {202, "LINE", ""},
    {203, "ARC", ""},      {205, "RECT", ""},      {206, "OVAL", ""},      {207, "CIRC", ""},
    {209, "DONE", ""},     {210, "CAD", "TEXT"},   {270, "FREE", ""},      {271, "END", ""},
    {272, "NEAR", ""},     {273, "LINE", "MID"},   {274, "INTS", ""},      {275, "BRK", "PT"},
};

BitmapTemplate button(const Caption& c) {
  Canvas k(24, 24, kFace);
  k.box(0, 0, 23, 0, kLight);
  k.box(0, 0, 0, 23, kLight);
  k.box(1, 22, 22, 22, kShade);
  k.box(22, 1, 22, 22, kShade);
  // The dark edges come last because they must cover the ends of the light ones at the lower left
  // and upper right corners.
  k.box(0, 23, 23, 23, kDark);
  k.box(23, 0, 23, 23, kDark);
  // Glyphs are five rows high, so two lines fill rows 5 to 9 and 13 to 17, and a single one rows 9
  // to 13. An entry with both texts empty keeps the bare face.
  if (*c.bottom) {
    k.centred(5, c.top, 1, kInk);
    k.centred(13, c.bottom, 1, kInk);
  } else if (*c.top) {
    k.centred(9, c.top, 1, kInk);
  }
  if (c.command >= 1000)   // the mark of a family: a small triangle in the lower right corner
    for (int i = 0; i < 4; ++i) k.box(20 - i, 17 + i, 20, 17 + i, kMark);
  return k.b;
}

BitmapTemplate splash() {
  Canvas k(400, 210, 0xF0F0E8);
  k.box(0, 0, 399, 1, kShade);
  k.box(0, 208, 399, 209, kShade);
  k.box(0, 0, 1, 209, kShade);
  k.box(398, 0, 399, 209, kShade);
  // A house in plan lines: walls, a roof, a door and two windows.
  const unsigned wall = 0x203060, roof = 0x802020, glass = 0x4080C0;
  k.line(40, 90, 100, 40, roof, 3);
  k.line(100, 40, 160, 90, roof, 3);
  k.box(50, 90, 52, 170, wall);
  k.box(148, 90, 150, 170, wall);
  k.box(50, 90, 150, 92, wall);
  k.box(50, 168, 150, 170, wall);
  k.box(90, 130, 110, 168, wall);
  // Painting the background colour inside the door leaves a frame three pixels wide at the sides
  // and top. It must follow the walls, as it also cuts into the first row of the floor line at
  // 168.
  k.box(93, 133, 107, 168, 0xF0F0E8);
  k.box(62, 105, 80, 122, glass);
  k.box(120, 105, 138, 122, glass);
  const char* t = stringText(10);
  std::string title = t ? t : "";
  for (char& ch : title) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // At scale 5 a character advances 20 pixels. Ten characters end at 185 + 195 - 1 = 379, an
  // eleventh reaches over the right border, and anything further is clipped.
  k.text(185, 70, title.c_str(), 5, wall);
  k.text(187, 120, "HOUSE PLANS", 2, kShade);
  k.text(187, 140, "DRAWN TO SCALE", 2, kShade);
  return k.b;
}

std::string lowered(const char* s) {
  std::string n = s ? s : "";
  for (char& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return n;
}

}  // namespace

// The map owns the pictures, and callers get pointers into it. Entries are never erased and a
// std::map does not move its nodes on insertion, so a pointer stays valid while later pictures are
// added. Names match without regard to case, and a null name is looked up as an empty one.
const BitmapTemplate* findBitmap(const char* name) {
  static std::map<std::string, BitmapTemplate> made;
  const std::string n = lowered(name);
  auto it = made.find(n);
  if (it != made.end()) return &it->second;
  if (n == "splash") return &(made[n] = splash());
  // The number must match in its plain decimal form: "BTN1360" finds the WALLS button, "btn01360"
  // finds nothing. Unknown names are not stored in the map.
  if (n.size() > 3 && n.compare(0, 3, "btn") == 0)
    for (const Caption& c : captions)
      if (n == "btn" + std::to_string(c.command)) return &(made[n] = button(c));
  return nullptr;
}

}  // namespace res
