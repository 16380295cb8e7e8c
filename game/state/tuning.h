// The sixteen tuning values: each line of the tuning file ends in a digit
// that picks the line's value from its row of this table.
#pragma once

#include <cstdint>

#include "platform/platform.h"

constexpr int32_t TuningLines = 16;

// The tuning file, beside the program.
constexpr const char* ValuesFilePath = ".\\gameart\\values.dat";

// Row n-1 belongs to line n; column d is picked by the digit d.
constexpr int32_t TuningTable[TuningLines][10] = {
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // ship upgrade unit
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // crew upgrade unit
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // cargo upgrade unit
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // weapons upgrade unit
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // defences upgrade unit
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // special weapon
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // map download
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},                                      // trade hunters max
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},                                      // boarders max
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // wreck salvage max
    {0, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200},                 // trade profit random max
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // moon-base trade bonus
    {0, 50, 90, 110, 120, 130, 140, 160, 180, 220},                      // boarding chance range
    {0, 30, 60, 80, 90, 100, 110, 120, 140, 170},                        // trade-hunter roll range
    {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},           // ransom
    {0, 10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000},  // starting bank
};

// The variable each line sets, in line order.
int32_t& TuningVariable(int32_t line);  // line 1..16

// Reads the sixteen tuning values from the tuning file; called once by
// start-up, after the status pictures and before the grids. The file is
// opened once, here: a file that cannot be opened or read comes back as its
// failure (fault None when every line was read), and start-up decides what
// that means for the game.
FileFailure ReadValuesFile();

// Sets every tuning value as if each line of the file ended in `digit`
// (tests and benchmarks start from a known table this way).
void SetAllTuningValues(int32_t digit);
