// Where the message panel's texts stand, for every screen that writes in it.
// The turn loop draws the bridge picture at the start of every frame and both
// message lines after the command blocks. The price lists start on the second
// line's row and go down from there. The ship fights and fly combat draw the
// first line again in their own frames, and the step-combat screens put their
// prompt at the panel's left edge, in the bottom band. The box around the
// panel is drawn with the sector chart.
#pragma once

#include <cstdint>

// The left edge of every text in the panel.
constexpr int32_t MessagePanelX = 275;
constexpr int32_t MessageLine1Y = 423;  // in the band at the top of the box
constexpr int32_t MessageLine2Y = 443;  // just under it

// The bridge picture's top left corner: the right column starts here, so a
// message line ends before it.
constexpr int32_t BridgePictureX = 665;
constexpr int32_t BridgePictureY = 75;

// How many characters of the built-in font (8 pixels each) fit on a message
// line before the bridge picture: 48. A reason the game writes there of its
// own (why a save failed) is never longer.
constexpr int32_t MessageLineChars = (BridgePictureX - MessagePanelX) / 8;
