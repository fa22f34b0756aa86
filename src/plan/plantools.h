#pragma once
// Hands the shell the plan model's mouse tools: the stroke tool of the wall and dimension modes
// the wall editing tool of the select cycle and the room tool it offers last.
void installPlanTools();
