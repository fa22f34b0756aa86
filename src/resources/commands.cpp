// The commands of the main menu: menu texts, help lines and which commands can run yet.
#include "resources/commands.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace res {
namespace {

// Keeps two tables, a nested tree of menu entries and a flat list of help lines, and answers
// lookups by command number from them. The tree is assembled once by build() out of the small
// maker functions below and held by mainMenuCommands(); the readiness queries walk it through
// find(). The help lookup does not touch the tree but searches its own sorted list. So a number
// can have a help line without a menu entry, as 108 has, or a menu entry without a help line, as
// 208 has.
CommandItem cmd(const char* text, UINT id, bool ready = true) { return CommandItem{text, id, ready, false, {}}; }
CommandItem off(const char* text, UINT id) { return cmd(text, id, false); }
// A greyed start is separate from readiness: ready stays true and startsGrey alone is set. So for
// Undo, 655, commandReady() says true and commandNotBuilt() says false.
CommandItem grey(const char* text, UINT id) { return CommandItem{text, id, true, true, {}}; }
// Relies on the member defaults of CommandItem: null text, id 0, no children. The null text is
// what marks a separator, so another entry given a null text would become one and be passed over
// by find().
CommandItem sep() { return CommandItem{}; }
// A popup has no command number of its own and keeps id 0; its children tell it apart from a
// command, so the list must not be empty. Taking the list by value lets build() write it as a
// braced list, with nested popups as nested calls.
CommandItem popup(const char* text, std::vector<CommandItem> items) {
  // Moving hands over the storage of the children instead of copying a whole subtree; items is not
  // read again after this.
  return CommandItem{text, 0, true, false, std::move(items)};
}

// A plain pair of number and string literal, so that the whole list can be constexpr: it is there
// before any code runs and needs no building step, unlike the menu tree.
struct Help {
  // Search key of commandHelp(), so the numbers must rise strictly through the list. A line for
  // 208 would belong between 207 and 264, not at the end. A number out of place can make the
  // binary search miss it or its neighbours, and of two equal numbers just the first would be
  // found.
  unsigned id;
  const char* text;
};

// String resources numbered like the commands, kept in ascending order of number.
constexpr Help helpLines[] = {
    {101, "Get a new window in which to draw a new plan."},
    {102, "Open an existing plan file into a new window."},
    {103, "Save this window's current plan file (current working floor only)."},
    {104, "Name and save current plan. Other in memory floors named but not saved."},
    {105, "Save all floors for the current window's plan that are held in memory."},
    {106, "Write current floor to a DXF file for export to other CAD systems."},
    {107, "Place a box around part of your plan to be exported to a Windows metafile."},
    {108, "Place a box around part of your plan to be exported to the Clipboard."},
    {109, "Print or plot your plan.  Check \"Show Items\" for what will be printed."},
    {110, "Select which printer (or plotter) will print your plan"},
    {115, "Close the current plan or elevation window."},
    {116, "Choose this if you are all done and want to return to Windows."},
    {118, "Write all in memory floors to a DXF file for export to other CAD systems."},
    {124, "Open this plan file."},
    {125, "Open this plan file."},
    {126, "Open this plan file."},
    {127, "Open this plan file."},
    {200, "Click on a CAD item to select it for moving, resizing or deleting"},
    {201, "Click to place a new point.  Click near existing point to make it current"},
    {202, "Draw a line by pressing the left mouse button and dragging"},
    {203, "Drag in curving motion between endpoints to produce arc"},
    {205, "Produce rectangle by dragging between midpoints of its opposite sides"},
    {206, "Produce oval by dragging along its major axis"},
    {207, "Produce circle by dragging along a diameter"},
    {264, "Delete all points"},
    {266, "Set how CAD items are positioned and moved"},
    {270, "Snap point (line end) to coincide with closest other point"},
    {271, "Snap point to nearest line/arc end, polyline/rectangle corner"},
    {272, "Snap point to nearest point on nearest line, arc or other cad item"},
    {273, "Snap point to midpoint of nearest line, arc or item side"},
    {274, "Snap point to nearest intersection of two lines or line and arc"},
    {275, "Break line at current point"},
    {330, "Place a base cabinet module, default 24\" x 24\" x 36\" high."},
    {331, "Place a full height cabinet module, default 24\" x 24\" x 94\" high."},
    {332, "Place a wall cabinet module, default 12\" deep x 24\" wide x 30\" high."},
    {333, "Place shelf and rod along closet walls."},
    {335, "Place a doorway or standard swinging door into a wall."},
    {336, "Place a sliding door into a wall."},
    {337, "Place a pocket door into an interior wall."},
    {338, "Place a bifold door or doors into an interior wall."},
    {339, "Place a garage door into an exterior wall."},
    {341, "Place a standard window into an exterior wall."},
    {342, "Place a bay window into an exterior wall."},
    {343, "Place a box window (window on each side and one in front) into an exterior wall."},
    {344, "Place a five segment bow window into an exterior wall."},
    {345, "Place a seven segment bow window into an exterior wall."},
    {346, "Place a nine segment bow window into an exterior wall."},
    {347, "Place an eleven segment bow window into an exterior wall."},
    {351, "Place a pillar under a beam, or a pier under a foundation wall or girder."},
    {352, "Place a post under a beam, or a square pad under a foundation wall or girder."},
    {355, "Click in a wall to cross hatch it. Move & resize cross hatching like openings."},
    {359, "Click on any item to select it for moving, resizing, or deleting."},
    {360, "Draw walls by pressing the left mouse button and dragging."},
    {361, "Draw curved walls by drawing straight walls to define each end."},
    {363, "Draw room definition (invisible) walls."},
    {364, "Draw structure definition (invisible) walls and beams."},
    {365, "Draw railings by pressing the left mouse button and dragging."},
    {366, "Draw nolocate walls.  These are ignored for room definition & by dimension lines"},
    {367, "Click the left mouse button in a wall to break it into two walls."},
    {368, "Click to change thickness for newly drawn walls."},
    {369, "Click to change thickness for newly drawn walls."},
    {370, "Click to change thickness for newly drawn walls."},
    {371, "Click to change thickness for newly drawn walls."},
    {372, "Click to change thickness for newly drawn walls."},
    {400, "Repaint the entire currently active window."},
    {401, "Pick an area to magnify to fill the window by surrounding it with a box."},
    {402, "Undo the last \"Zoom Window\" operation, returning to the previous view."},
    {403, "See more of your plan by redrawing everything at half its current size."},
    {404, "Redraw entire plan as large as possible while still fitting it in the window."},
    {406, "Choose which items to display in the active window."},
    {407, "Add an additional view of the current plan in a new window."},
    {408, "Add a small overview window showing the entire current plan."},
    {410, "Superimpose the reference plan onto the working plan."},
    {411, "Make the reference plan the new working plan, and vice versa."},
    {412, "Select which floor of this plan to display, and maybe another as a reference."},
    {415, "Toggle the tool bar on or off."},
    {416, "Click near a wall to display its elevation."},
    {417, "Change the view direction for entire floor view"},
    {418, "Display 3D view of entire floor"},
    {420, "Drag a line from your viewpoint in the view direction"},
    {421, "Remove 3D info and all 3D (not elevation) windows for this plan."},
    {422, "Click on any part of a 3D item to edit its color"},
    {423, "Set colors for 3D views, enable color for an active 3D view"},
    {424, "Specify default colors for the current plan"},
    {425, "Display/change 3D parameters"},
    {426, "Set preferences and parameters for 3D display of this plan."},
    {427, "Turn color and shading off in the active window."},
    {432, "Choose line colors for walls and other items in the active plan window."},
    {455, "Select a fixture or an appliance from the fixture library."},
    {457, "Produce masonery fireplace by clicking left mouse button in a wall."},
    {458, "Select a furniture item from the furniture library."},
    {459, "Draw a dimension line between (and perpendicular to) two or more walls."},
    {460, "Click the left mouse button in the plan where you wish to enter a text item."},
    {461, "Click the left mouse button in the plan where you wish to create a callout."},
    {462, "Click left mouse button to create a 110 volt electrical outlet."},
    {463, "Click left mouse button to create a 220 volt electrical outlet."},
    {464, "Click left mouse button to create a ceiling or wall light fixture."},
    {465, "Click left mouse button near a wall to place an electical switch."},
    {468, "Hold left mouse button and drag between them to connect switches, lights and outlets."},
    {470, "Select an electrical symbol from library, then click in plan to place it."},
    {490, "Move 3D view camera forward"},
    {491, "Move 3D view camera backward"},
    {492, "Move 3D view camera to its left"},
    {493, "Move 3D view camera to its right"},
    {494, "Rotate 3D view camera to the left"},
    {495, "Rotate 3D view camera to the right"},
    {498, "Regenerate 3D view using new camera position"},
    {501, "Tile (place side by side or over and under) all windows"},
    {502, "Arrange windows to overlap"},
    {503, "Arrange Icons for minimized windows"},
    {504, "Close all plan and other windows."},
    {510, "Choose how dimension lines, door & window sizes are drawn for this plan."},
    {511, "Set preferences and parameters for this plan."},
    {520, "Compile a folder of DXF files into a 3D symbol library."},
    {546, "Produce stairway by dragging from base, landing by clicking near a top & base"},
    {560, "Display current materials list window for this plan"},
    {561, "Build list of materials for this entire floor"},
    {562, "Build list of materials for part of plan you surround with a rectangle."},
    {563, "Export materials list to a tab delimited text file for your spreadsheet."},
    {564, "Build list of materials for marked room"},
    {567, "Calculate price subtotals and totals for the materials spreadsheet."},
    {642, "Click in a room to automatically place all its electrical outlets."},
    {644, "Delete all items of a chosen type from a room, or the entire plan."},
    {645, "Reverse the entire plan. What was on left side will be in right, etc."},
    {646, "Surround an area with a rectangle which you then drag to move everything in it."},
    {647, "Check plan for consistency.  Some rooms are automatically named."},
    {648, "Produce all exterior (automatic) dimension lines for your entire plan."},
    {650, "Unmark this item and mark the next in this position."},
    {651, "Open this item for detailed modification."},
    {652, "Copy this item.  Click left mouse button to place copy."},
    {653, "Delete the marked item, but save it for later pasting"},
    {654, "Delete the item that is marked with handles."},
    {655, "Undo the last move, resize or other operation."},
    {657, "Paste item last cut or copied by clicking at its new position the plan."},
    {801, "Table of contents from which you can access help information."},
    {802, "How to get started using Vando Tessaly - for first time users."},
    {803, "Display help information about Vando Tessaly's current mode."},
    {806, "Learn how to use the Help System."},
    {807, "Display \"About Box\" with company and copyright information."},
    {1000, "Switch the active window to this window."},
    {1001, "Switch the active window to this window."},
    {1002, "Switch the active window to this window."},
    {1003, "Switch the active window to this window."},
};

// Spells out the menu in display order: each outer entry is one popup of the menu bar, and at most
// one more popup nests inside, as in Build, Walls, Std Wall. Command numbers must stay unique
// across the whole tree, because find() stops at the first match. They need not rise here, unlike
// in the help list: 118 stands between 106 and 107 in the File popup.
std::vector<CommandItem> build() {
  // By Windows menu convention the ampersand marks the access key and the tab sets off the
  // shortcut shown at the right. The shortcut is text alone: changing F3 behind Save changes what
  // is shown, not which key works. Elements of a braced list are const, so the popups are copied
  // into the returned vector, a cost paid once because the caller keeps the result.
  return {
      popup("&File",
            {
                cmd("&New", 101),
                cmd("&Open...", 102),
                cmd("&Save\tF3", 103),
                cmd("Save &As...", 104),
                cmd("Sa&ve All", 105),
                sep(),
                cmd("&DXF Current...", 106),
                cmd("DXF &All...", 118),
                cmd("Metafile (&WMF)...", 107),
                sep(),
                cmd("&Print...", 109),
                cmd("P&rint Setup...", 110),
                cmd("Pr&int Layout", 223),
                cmd("&Materials (TXT)...", 563),
                sep(),
                cmd("&Close\tF4", 115),
                cmd("E&xit\tAlt+F4", 116),
                sep(),
            }),
      popup("&Edit",
            {
                grey("&Undo\tCtrl+Z", 655),
                sep(),
                cmd("Cu&t\tCtrl+X", 653),
                cmd("&Copy\tCtrl+C", 652),
                cmd("&Paste\tCtrl+V", 657),
                cmd("&Delete\tDel", 654),
                sep(),
                cmd("&Select Items", 359),
                cmd("&Open Item...", 651),
                cmd("Delete &Items...", 644),
                cmd("&Move Area", 646),
            }),
      popup("&Build",
            {
                popup("&Walls",
                      {
                          cmd("Std &Wall", 360),
                          cmd("&Curved Walls", 361),
                          cmd("&Room Definition", 363),
                          cmd("&Beams", 364),
                          cmd("R&ailings", 365),
                          cmd("&Hatch Walls", 355),
                          cmd("&Break Wall", 367),
                          sep(),
                          cmd("&2 Inch Walls", 368),
                          cmd("&4 Inch Walls", 369),
                          cmd("&6 Inch Walls", 370),
                          cmd("&8 Inch Walls", 371),
                          cmd("&12 Inch Walls", 372),
                      }),
                popup("&Doors",
                      {
                          cmd("Std &Door(way)", 335),
                          cmd("&Sliding Doors", 336),
                          cmd("&Pocket Doors", 337),
                          cmd("&Bifold Doors", 338),
                          cmd("&Garage Doors", 339),
                      }),
                popup("Wi&ndows",
                      {
                          cmd("&Std Window", 341),
                          cmd("&Bay Window", 342),
                          cmd("Bo&x Window", 343),
                          cmd("Bow, &5 Sect", 344),
                          cmd("Bow, &7 Sect", 345),
                          cmd("Bow, &9 Sect", 346),
                          cmd("Bow, &11 Sect", 347),
                      }),
                popup("&Cabinets",
                      {
                          cmd("&Base Cab", 330),
                          cmd("&Full Height", 331),
                          cmd("&Wall Cab", 332),
                          cmd("&Shelf / Rod", 333),
                      }),
                popup("&Library",
                      {
                          cmd("&Fixtures...", 455),
                          cmd("F&urniture...", 458),
                          cmd("S&ymbol Library", 470),
                      }),
                popup("&Electrical",
                      {
                          cmd("&110V Outlets", 462),
                          cmd("&220V Outlets", 463),
                          cmd("&Lights", 464),
                          cmd("&Switches", 465),
                          cmd("&Connect", 468),
                          cmd("Place &Outlets", 642),
                      }),
                popup("&Piers",
                      {
                          cmd("&Round Pier", 351),
                          cmd("&Square Pad", 352),
                      }),
                cmd("Fi&replace", 457),
                cmd("&Stairs", 546),
                sep(),
                cmd("&Text", 460),
                cmd("C&allout", 461),
                cmd("Di&mension", 459),
                cmd("&Exterior Dimen", 648),
            }),
      popup("&Options",
            {
                cmd("Show &Items...", 406),
                cmd("&Set Plan Colors...", 432),
                cmd("&PlanCheck\tF9", 647),
                sep(),
                popup("&Materials",
                      {
                          cmd("Build from &Plan", 561),
                          cmd("Build from &Area", 562),
                          cmd("Build from &Room", 564),
                          cmd("&Calculate Totals", 567),
                      }),
                sep(),
                cmd("Pl&an Setup...", 511),
                cmd("&Dimensions Setup...", 510),
                cmd("&Reverse Plan", 645),
                cmd("&CAD On\tF2", 660),
            }),
      popup("&3D",
            {
                cmd("Place &Camera", 420),
                cmd("Plan &Overview", 418),
                cmd("&View Angle", 417),
                cmd("&Elevate Wall", 416),
                cmd("&Select Color", 422),
                cmd("&Remove 3D", 421),
                cmd("&Color Off", 427),
                sep(),
                cmd("&3D Preferences...", 426),
                cmd("De&fault Colors...", 424),
                sep(),
                cmd("&Load 3D Library...", 520),
            }),
      popup("&Window",
            {
                cmd("&Refresh Display", 400),
                cmd("&Zoom", 401),
                cmd("&Undo Zoom", 402),
                cmd("Move &Out (x2)", 403),
                cmd("&Fill Window\tF6", 404),
                cmd("R&eference Toggle", 410),
                cmd("S&wap Work-Ref", 411),
                cmd("Zoom W&indow", 408),
                cmd("&Show Floors...", 412),
                sep(),
                cmd("&Tile\tShift+F6", 501),
                cmd("&Cascade\tShift+F5", 502),
                cmd("Arrange &Icons", 503),
                cmd("Close &All", 504),
                cmd("Tool &Bar\tF5", 415),
            }),
      popup("&CAD",
            {
                cmd("&Select", 200),
                cmd("&Point", 201),
                cmd("&Line", 202),
                cmd("&Arc", 203),
                cmd("&Box", 205),
                cmd("&Oval", 206),
                cmd("&Circle", 207),
                cmd("&North Pointer", 208),
                sep(),
                cmd("&Delete Points", 264),
                cmd("&CAD Setup...", 266),
                popup("Snap &To",
                      {
                          cmd("&Point", 270),
                          cmd("Item &End", 271),
                          cmd("&Item", 272),
                          cmd("&Line Midpoint", 273),
                          cmd("Inter&section", 274),
                          cmd("&Break at Point", 275),
                      }),
            }),
      popup("&Help",
            {
                cmd("&Index", 801),
                cmd("&Basics", 802),
                cmd("&Current Mode\tF1", 803),
                cmd("&Using Help", 806),
                sep(),
                cmd("&About", 807),
            }),
  };
}

// Depth-first search in menu order: an entry is tested before its children, and its subtree is
// finished before the next sibling. For 368 the File and Edit popups yield null, then Build leads
// into Walls, where the entry matches and its address is passed back up through three nested
// calls. The pointer refers into the vector searched and is good only while that vector lives
// unchanged; both outside callers pass the static table.
const CommandItem* find(const std::vector<CommandItem>& items, unsigned id) {
  // The reference matters: a copy would die at the end of each turn and leave the returned address
  // dangling.
  for (const CommandItem& c : items) {
    // The text test passes over separators, which share id 0 with the popups. Lookups are meant
    // for nonzero numbers, since 0 identifies no single command.
    if (c.id == id && c.text) return &c;
    // Commands and separators have an empty child list, for which the call returns null at once,
    // so no separate test for popups is needed. A hit further down ends the whole search, as each
    // outer call returns it unchanged.
    if (const CommandItem* s = find(c.items, id)) return s;
  }
  return nullptr;
}

}  // namespace

// Hands out the one shared menu tree. The first call builds it and later calls return the same
// vector, so callers have no set-up order to keep and addresses of entries stay valid between
// calls. As the result is const, a change at run time, such as enabling Undo, cannot be recorded
// in it.
const std::vector<CommandItem>& mainMenuCommands() {
  // A static local is initialized on first use, and since C++11 concurrent first calls wait until
  // it is complete. At namespace scope, start-up code in another source file could read the table
  // before it was built.
  static const std::vector<CommandItem> table = build();
  return table;
}

// Finds a position by binary search, then checks that the entry there really has the number. For
// 202 it lands on 202 and returns its text. For 208 it lands on 264, the next higher number, and
// the check turns that into null. For 1004 it runs off the end and also returns null. So callers
// must be ready for null even with a number taken from the menu.
const char* commandHelp(unsigned id) {
  // Yields the first entry whose number is not below id, which holds only while the list is sorted
  // by this same comparison. The lambda takes an entry on the left and a bare number on the right,
  // the argument order lower_bound uses, so no Help has to be made up for the search.
  auto it = std::lower_bound(std::begin(helpLines), std::end(helpLines), id,
                             [](const Help& h, unsigned v) { return h.id < v; });
  // The end test must come first: beyond the last entry, 1003, there is no element to read, and
  // the && then keeps it->id from being evaluated.
  return it != std::end(helpLines) && it->id == id ? it->text : nullptr;
}

// Looks in the menu tree alone, so a help line does not count: 108 has one but no menu entry and
// gives false. Undo gives true although it starts grey, so this does not tell whether an item is
// enabled at the moment.
bool commandReady(unsigned id) {
  const CommandItem* c = find(mainMenuCommands(), id);
  // The null test guards the read of ready and makes an unknown number come out as false.
  return c && c->ready;
}

// Not the opposite of commandReady(): a number outside the menu gives false from both. Together
// the two tell three cases apart: a runnable command such as 101 gives true there and false here,
// an entry with its ready flag off gives false and true, and 108, which the menu does not hold,
// gives false twice.
bool commandNotBuilt(unsigned id) {
  const CommandItem* c = find(mainMenuCommands(), id);
  // Only the flag is negated, not the whole test; negating both would report every unknown number
  // as not built.
  return c && !c->ready;
}

}  // namespace res
