#pragma once
// Hands the shell the plan model's mouse tools: the stroke tool of the wall and dimension modes
// and the wall editing tool of the select cycle.
void installPlanTools();
