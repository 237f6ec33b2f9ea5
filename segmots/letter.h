// Sixteen-segment letters: each lit segment an outline drawn and filled with pen commands.
#pragma once

#include <string_view>

#include "screen.h"
#include "word_files.h"

// Draws the letter's lit segments with its frame's top left at (x, y); a letter outside a-z draws
// nothing; Failure "Illegal function call" for an empty letter string.
void draw_letter(Screen& screen, const WordTables& tables, float x, float y, std::string_view letter);
