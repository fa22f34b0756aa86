#pragma once
// The 3D of one door, window or fireplace in a wall, alone, for the preview of its dialog.
class opening;
class plan3D;

// Adds o's casings on both faces, its lining and its body (sash, leaf or fireplace) to model,
// labelled as the whole-plan build labels them; nothing of its wall or of anything else.
void makeWindDoor(opening* o, plan3D* model);
