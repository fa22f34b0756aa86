/*
 * Fills the shell's hooks with small functions that start the plan's editing tools, so the shell
 * reaches them through pointers and gets each tool back as an editGen.
 */
#include "plan/plantools.h"

#include "CADN/pullrect.h"
#include "geometry/classcode.h"
#include "plan/editdimen.h"
#include "plan/editroom.h"
#include "plan/editw.h"
#include "plan/editwall.h"
#include "plan/groupmove.h"
#include "shell/shelllink.h"

void installPlanTools() {
  shellTools::wallTool = [](int mode) -> editGen* { return editW::startEdit(mode); };
  // The table begins at kFirstKind, so a class code less that number is its slot.
  shellTools::findByKind[cc::editWall - shellTools::kFirstKind] = [](location& p, int mode) -> editGen* {
    return editWall::startEdit(p, mode);
  };
  shellTools::findByKind[cc::editDimen - shellTools::kFirstKind] = [](location& p, int mode) -> editGen* {
    return editDimen::startEdit(p, mode);
  };
  editPullRect::areaMove = [](RECT& r) -> editGen* { return groupMove::startEdit(r); };
  shellTools::roomTool = [](location& p, int mode) -> editGen* { return editRoom2::startEdit(p, mode); };
}
