#pragma once
// The program's commands by name, with the numbers the menus, the tool bar, the keys and the plan
// files use. A mode is the number of the command that chose it, so the same names serve `cState`.
// A family button of the tool bar is 1000 plus the command of its first member.
// A few modes no command chooses: the second stroke of a figure drawn in two (curvedWallSecond
// after curvedWalls, cadSecondStroke after cadTwoStroke), whose tool stays selected between the
// strokes and whose mode goes back to the first's; and connecting, which the menus and the tool bar
// show as Connect.
#include <cstdint>

// Each row: the name, the number.
#define VANDOTES_COMMANDS(X)                                                                         \
  X(fileNew, 101) X(fileOpen, 102) X(fileSave, 103) X(fileSaveAs, 104) X(fileSaveAll, 105)          \
  X(dxfCurrent, 106) X(metafile, 107) X(clipboardCopy, 108) X(print, 109) X(printSetup, 110)        \
  X(closeWindow, 115) X(exitProgram, 116) X(dxfAll, 118) X(recentFile1, 124) X(recentFile2, 125)   \
  X(recentFile3, 126) X(recentFile4, 127)                                                           \
  X(cadSelect, 200) X(cadPoint, 201) X(cadLine, 202) X(cadArc, 203) X(cadBox, 205) X(cadOval, 206)  \
  X(cadCircle, 207) X(northPointer, 208) X(cadTwoStroke, 204) X(cadSecondStroke, 216) X(itemRow, 209) X(unusedButton, 210) X(printLayout, 223) X(layoutWindow, 224)   \
  X(deletePoints, 264) X(cadSetup, 266) X(figureDialog, 267) X(snapPoint, 270) X(snapItemEnd, 271) X(snapItem, 272)      \
  X(snapMidpoint, 273) X(snapIntersection, 274) X(breakAtPoint, 275)                                \
  X(baseCabinet, 330) X(fullHeightCabinet, 331) X(wallCabinet, 332) X(shelfRod, 333)                \
  X(stdDoor, 335) X(slidingDoors, 336) X(pocketDoors, 337) X(bifoldDoors, 338) X(garageDoors, 339) \
  X(stdWindow, 341) X(bayWindow, 342) X(boxWindow, 343) X(bow5, 344) X(bow7, 345) X(bow9, 346)      \
  X(bow11, 347) X(roundPier, 351) X(squarePad, 352) X(hatchWalls, 355) X(selectItems, 359)          \
  X(stdWall, 360) X(curvedWalls, 361) X(curvedWallSecond, 362) X(roomDefinition, 363) X(beams, 364) X(railings, 365)         \
  X(noLocateWall, 366) X(breakWall, 367) X(walls2Inch, 368) X(walls4Inch, 369) X(walls6Inch, 370)  \
  X(walls8Inch, 371) X(walls12Inch, 372)                                                            \
  X(refreshDisplay, 400) X(zoom, 401) X(undoZoom, 402) X(moveOut, 403) X(fillWindow, 404)          \
  X(showItems, 406) X(newView, 407) X(zoomWindow, 408) X(referenceToggle, 410) X(swapWorkRef, 411) \
  X(showFloors, 412) X(toolBar, 415) X(elevateWall, 416) X(viewAngle, 417) X(planOverview, 418)    \
  X(placeCamera, 420) X(remove3D, 421) X(selectColor, 422) X(colorDialog, 423)                     \
  X(defaultColors, 424) X(parameters3D, 425) X(preferences3D, 426) X(colorOff, 427)                \
  X(setPlanColors, 432) X(fixtures, 455) X(fireplace, 457) X(furniture, 458) X(dimension, 459)     \
  X(text, 460) X(callout, 461) X(outlets110V, 462) X(outlets220V, 463) X(lights, 464)              \
  X(switches, 465) X(connect, 468) X(connecting, 469) X(symbolLibrary, 470) X(freeFireplace, 476)                     \
  X(cameraForward, 490) X(cameraBackward, 491) X(cameraLeft, 492) X(cameraRight, 493)              \
  X(cameraTurnLeft, 494) X(cameraTurnRight, 495) X(cameraRegenerate, 498)                          \
  X(tile, 501) X(cascade, 502) X(arrangeIcons, 503) X(closeAll, 504) X(dimensionsSetup, 510)       \
  X(planSetup, 511) X(load3DLibrary, 520) X(drawBox, 541) X(stairs, 546) X(landing, 548)           \
  X(showMaterials, 560) X(materialsFromPlan, 561) X(materialsFromArea, 562)                        \
  X(exportMaterials, 563) X(materialsFromRoom, 564) X(calculateTotals, 567)                        \
  X(placeOutlets, 642) X(deleteItems, 644) X(reversePlan, 645) X(moveArea, 646) X(planCheck, 647)  \
  X(exteriorDimensions, 648) X(nextItem, 650) X(openItem, 651) X(copy, 652) X(cut, 653)           \
  X(deleteItem, 654) X(undo, 655) X(paste, 657) X(cadOn, 660)                                      \
  X(helpIndex, 801) X(helpBasics, 802) X(helpCurrentMode, 803) X(helpUsing, 806) X(about, 807)     \
  X(firstWindow, 1000) X(wallFamily, 1360) X(doorFamily, 1335) X(windowFamily, 1341)               \
  X(cabinetFamily, 1330) X(electricalFamily, 1462) X(dimensionFamily, 1459) X(zoomFamily, 1401)    \
  X(elevationFamily, 1416) X(cameraMoveFamily, 1490) X(cameraRegenFamily, 1498)                    \
  X(viewFamily3D, 1420)

namespace cmd {

#define VANDOTES_COMMAND_ENUM(name, number) name = number,
enum id : std::int16_t { VANDOTES_COMMANDS(VANDOTES_COMMAND_ENUM) };
#undef VANDOTES_COMMAND_ENUM

// The first and last of a range of commands that one handler takes.
constexpr int firstCad = 200, lastCad = 299;  // the commands of the CAD drawing
constexpr int familyBase = 1000;              // a family button: familyBase + its first command

// The kinds whose commands are numbered in one run.
constexpr bool isCabinet(int c) { return c >= baseCabinet && c <= shelfRod; }
constexpr bool isDoorOrWindow(int c) { return c >= stdDoor && c <= bow11; }
constexpr bool isWallThickness(int c) { return c >= walls2Inch && c <= walls12Inch; }
constexpr bool isElectrical(int c) { return c >= outlets110V && c <= switches; }

}  // namespace cmd
