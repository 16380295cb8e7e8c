// What all four step-combat screens show and do alike.
#include "game/combat/step_combat.h"

#include "game/state/game_state.h"
#include "game/state/message_panel.h"
#include "platform/platform.h"

namespace {

// The prompt stands in the panel's bottom band.
constexpr int32_t StepPromptY = 555;

}  // namespace

void DrawStepCombatHeader() {
  DrawString("Bounty/Plunder in Credits So Far = " + IntToString(Plunder), 300, 580);
  if (StepPromptToggle == 1)
    DrawString("  PRESS THE SPACEBAR to STEP COMBAT FORWARD", MessagePanelX, StepPromptY);
  if (StepPromptToggle == 0)
    DrawString("  PRESS SPACEBAR to STEP COMBAT FORWARD AGAIN", MessagePanelX, StepPromptY);
}

void BeginCombatStep() {
  // The prompt alternates so that a player sees every press was taken.
  StepPromptToggle += 1;
  if (StepPromptToggle == 2) StepPromptToggle = 0;
  MessageLine1.clear();
  MessageLine2.clear();
}
