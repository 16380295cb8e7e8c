// The status display: everything on the game screen around the sector chart.
// It is drawn from scratch every frame, in every combat mode, and its one
// piece of work besides drawing is to find the player's cell for the rest of
// the frame.
#include <cstddef>

#include "game/combat/combat.h"
#include "game/state/game_state.h"
#include "game/turn/draw_text.h"
#include "game/turn/hud_tables.h"
#include "game/turn/turn.h"
#include "platform/platform.h"

namespace {

// The row of `table` that `value` names, or nullptr when none does.
template <typename Row, size_t N>
const Row* RowFor(const Row (&table)[N], int32_t value, int32_t firstValue) {
  if (value < firstValue || value - firstValue >= static_cast<int32_t>(N)) return nullptr;
  return &table[value - firstValue];
}

void DrawShipClass() {
  const hud::ClassNames* names = RowFor(hud::kShipClasses, ShipClass, hud::FirstClass);
  if (names == nullptr) return;
  DrawTextWithNumber(names->longName, ShipClass, ")", 10, 10);
  DrawTextWithNumber(names->shortName, ShipClass, ")", 673, 131);
}

void DrawLevel(const hud::LevelLine& line) {
  const int32_t level = *line.level;
  for (int32_t k = 1; k <= hud::BarSegments; ++k) {
    if (level >= k) DrawImageAt(LevelPicture[k], hud::BarX + hud::BarSegmentStep * (k - 1), line.barY, 0);
  }
  const std::string_view* text = RowFor(line.texts, level, 1);
  if (text == nullptr) return;
  if (line.showsNumber) {
    DrawTextWithNumber(*text, level, ")", 10, line.textY);
  } else {
    DrawText(*text, 10, line.textY);
  }
}

void DrawCountsAndCommands() {
  for (const hud::CountLine& line : hud::kCountLines)
    DrawTextWithNumber(line.label, *line.value, "", 10, line.y);
  for (const hud::TextLine& line : hud::kCommandList) DrawText(line.text, hud::CommandListX, line.y);
  DrawTextWithNumber(hud::kTurnCountdown, TurnCountdown, "", hud::TurnCountdownX, hud::TurnCountdownY);
  for (const hud::TextLine& line : hud::kHelpLines) DrawText(line.text, hud::HelpX, line.y);
}

void DrawTitleBlock() {
  for (const hud::TextLine& line : hud::kTitleBlock) DrawText(line.text, hud::TitleX, line.y);
  for (const hud::Rule& rule : hud::kTitleRules) DrawLineSegment(rule.x1, rule.y1, rule.x2, rule.y2);
}

void DrawWeaponPanel() {
  DrawImageAt(WeaponPanelPicture, hud::WeaponPanelX, hud::WeaponPanelY, 0);
  for (int32_t i = 0; i < hud::RocketSlots && i < SpecialWeapons; ++i) {
    DrawImageAt(RocketPicture, hud::RocketX, hud::RocketTopY + hud::RocketStep * i, 0);
  }
}

// Every block after this one finds the player's sector through these.
void RefreshPlayerCell() {
  LocatePlayerCell();
  ShownSectorNumber = PlayerCell()[SectorNumber];
}

void DrawSectorView(const int32_t* cell, const hud::BaseRow* base) {
  DrawTextWithNumber(hud::kSectorLabel, ShownSectorNumber, "]", hud::SectorLabelX, hud::SectorLabelY);
  DrawTextWithNumber(hud::kSystemLabel, CurrentSystem, "", hud::SystemLabelX, hud::SystemLabelY);
  if (base == nullptr) return;
  if (base->showsStrength) {
    DrawTextWithNumber(base->text, cell[BaseStrength], ")", hud::BaseTextX, hud::BaseTextY);
  } else {
    DrawText(base->text, hud::BaseTextX, hud::BaseTextY);
  }
}

// The pictures lie on top of each other: the base, a wreck, a weapon's blast.
void DrawVideoSensor(const int32_t* cell, const hud::BaseRow* base) {
  DrawText(hud::kVideoSensor, hud::VideoSensorTextX, hud::VideoSensorTextY);
  if (base != nullptr && base->picture != nullptr) {
    DrawImageAt(*base->picture, hud::VideoSensorX, hud::VideoSensorY, 0);
  }
  if (cell[WreckPresent] == 1) DrawImageAt(WreckPicture, hud::VideoSensorX, hud::VideoSensorY, 0);
  if (MessageLine1 == kSpecialWeaponFired) {
    DrawImageAt(SmartWeaponPicture, hud::VideoSensorX, hud::VideoSensorY, 0);
  }
}

void DrawSensors(const int32_t* cell) {
  DrawText(hud::kSensors, hud::SensorsX, hud::SensorsY);
  for (const hud::SensorLine& line : hud::kSensorLines) {
    const std::string_view* text = RowFor(line.texts, cell[line.field], 0);
    if (text != nullptr) DrawText(*text, hud::SensorLineX, line.y);
  }
}

}  // namespace

void DrawHud() {
  DrawShipClass();
  for (const hud::LevelLine& line : hud::kLevelLines) DrawLevel(line);
  DrawCountsAndCommands();
  DrawTitleBlock();
  DrawWeaponPanel();
  RefreshPlayerCell();
  // A ship that has just entered a sector may be jumped before the sector
  // is even shown.
  ArrivalAmbush();
  const int32_t* cell = PlayerCell();
  const hud::BaseRow* base = RowFor(hud::kBaseKinds, cell[BaseKind], OuterSpace);
  DrawSectorView(cell, base);
  DrawVideoSensor(cell, base);
  DrawSensors(cell);
}
