// The shots of the step-combat screens: a dot in the shooter's colour that
// crosses the message panel along a straight path, over the frame drawn so
// far, presenting every fifth step and never clearing, so it leaves a trail.
#pragma once

// By the four shot routines as a shot starts: lays the segment out in PathBuffer.
void BuildShotPath();

// By a step-combat screen for an exchange, once it has set the five shot values;
// each returns when the shot has played.
void AnimateShotGreen();   // neutral craft
void AnimateShotRed();     // pirates and bounty hunters
void AnimateShotBlue();    // police and bases
void AnimateShotYellow();  // the player
