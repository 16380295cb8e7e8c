// The shots of the step-combat screens: a dot in the shooter's colour that
// crosses the message panel along a straight path, over the frame drawn so
// far, presenting every fifth step and never clearing, so it leaves a trail.
#pragma once

// Lays out the segment from (ShotStartX, ShotStartY) to (ShotEndX, ShotEndY)
// in PathBuffer; called by the four shot routines at the start of a shot.
void BuildShotPath();

// Called by the step-combat screens for an exchange, after they set the five
// shot values; they return when the shot has played.
void AnimateShotGreen();   // neutral craft
void AnimateShotRed();     // pirates and bounty hunters
void AnimateShotBlue();    // police and bases
void AnimateShotYellow();  // the player
