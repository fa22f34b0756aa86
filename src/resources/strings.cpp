/*
 * Turns a number into a text: the title, a help line for a handle of the edit tools or, for other
 * numbers, whatever commandHelp has. A sorted constant table is searched by halving, and only an
 * id that it lacks is passed on to the commands. There is no state to set up, so the lookup can be
 * made at any time. The table's texts are literals, which callers may keep but must not free or
 * change.
 */
#include "resources/strings.h"

#include <algorithm>
#include <iterator>

#include "resources/commands.h"

namespace res {
namespace {

// Holds only a number and a pointer to a literal, so the table can be constexpr and needs no
// construction at start.
struct Entry {
  unsigned id;
  const char* text;
};

// Kept in ascending order of id.
constexpr Entry table[] = {
    {10, "Korvelle"},
    // Help lines of the edit tools' handles, shown in the frame's caption.
    {131, "Drag along wall to resize this door or window"},
    {132, "Drag along wall to move this door or window"},
    {133, "Drag along wall to move bay, or in/out to change its depth"},
    {134, "Drag along wall to move bow window, or in/out to change its depth"},
    {135, "Drag along wall to resize this fireplace"},
    {136, "Drag along wall to move this fireplace"},
    {137, "Drag along beam or wall to resize this pillar, post or pier"},
    {138, "Drag along beam or wall to move this pillar, post or pier"},
    {139, "Drag around to change door swing.  Close door to remove swing indication."},
    {141, "Drag forward/back or side to side to move this cabinet"},
    {142, "Drag to resize cabinet by moving this side in or out"},
    {143, "Drag to resize cabinet by moving its front in or out"},
    {144, "Rotate this cabinet by dragging the cursor around its center"},
    {146, "Drag forward/back or side to side to move this fireplace"},
    {147, "Drag to resize fireplace by moving this side in or out"},
    {148, "Drag to resize fireplace by moving its front in or out"},
    {149, "Rotate this fireplace by dragging the cursor around its center"},
    {151, "Move this stairway by dragging forward/back or side to side"},
    {152, "Change stairway width by dragging this side in or out"},
    {153, "Add or remove steps from stairway by dragging this end in or out"},
    {154, "Rotate this stairway by dragging the cursor around its center"},
    {156, "Move this item by dragging forward/back or side to side"},
    {157, "Drag to resize this item by moving this side in or out"},
    {159, "Rotate this item by dragging the cursor around its center"},
    {161, "Move this electrical fixture by dragging to its new location"},
    {162, "Rotate this electrical fixture by dragging around its center"},
    {165, "Press left button and drag to move everything in the box"},
    {171, "Press left button and drag to move this text item"},
    {172, "Drag side to side to change width of this text item"},
    {175, "Press left button and drag this arrowhead to its new location"},
    {176, "Drag here to create a bend in this arrow, or to move existing bend"},
    {181, "Press left button and drag to move this callout"},
    {182, "Press left button and drag to rotate arrowhead about callout"},
    {185, "Drag to move wall perpendicular to its direction"},
    {186, "Drag here to contract/extend wall or connect new wall of same type"},
    {188, "Drag to move dimension line perpendicular to its direction"},
    {191, "Drag to move the camera, press \"D\" button to display 3D view."},
    {192, "Drag to rotate camera, press \"D\" button to display 3D view."},
};

}  // namespace

// The table wins when a command has the same number. Id 140, for instance, is in a gap of the
// table: the search stops at 141, the ids differ, and commandHelp(140) decides the result.
const char* stringText(unsigned id) {
  // Finds the first entry whose id is not below the one asked for. This relies on the ascending
  // order: an entry put in the wrong place could be missed, or hide others.
  auto it = std::lower_bound(std::begin(table), std::end(table), id,
                             [](const Entry& e, unsigned v) { return e.id < v; });
  // The end test must come first, since an id above 192 leaves nothing to read. The id test is
  // needed because the search gives a place, not a match.
  if (it != std::end(table) && it->id == id) return it->text;
  return commandHelp(id);
}

}  // namespace res
