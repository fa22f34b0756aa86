#pragma once
// The shell's links to a plan's CAD drawing.
class picture;

// Unregisters a plan's CAD drawing and deletes it.
void cadLinkDel(picture* p);
