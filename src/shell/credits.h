// The opening credits with the crawling figure and the tune.
#pragma once

struct Program;

void ShowCredits(Program& program);
