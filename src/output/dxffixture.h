#pragma once
// Library items in a DXF file: each item is a block drawn once about its own origin, and every
// placed item an insert of that block.
class fixtHeader;
class location;

// The block name of an item: its 8-character name.
void dxfBlockName(const fixtHeader* item, char out[9]);
// An INSERT of the item's block at `at`, turned by angle degrees, on the current layer.
void DXFfixture(const fixtHeader* item, const location& at, double angle);
// The item's BLOCK on the current layer: its drawing as entities about the base point 0,0.
// Between dxfBlocksBegin and dxfBlocksEnd an item drawn like one whose block is written already
// takes that block, and a block that draws otherwise gets a name no other block of the file has;
// the inserts then name the block of their own item.
void DXFblock(fixtHeader* item);
void dxfBlocksBegin();
void dxfBlocksEnd();
