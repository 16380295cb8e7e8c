// What the player reads in the message panel while a price list is open:
// every text drawn in the panel, in the order drawn, so that a row out of
// place, a row too many or a list drawn over the message lines shows.
#include <vector>

#include "economy/economy_fixture.h"
#include "support/panel_texts.h"

namespace {

using ShopScreenTest = EconomyTest;

// Unit costs that differ, so each row shows its own price.
void DistinctUnitCosts() {
  ShipUpgradeUnitCost = 1000;
  WeaponsUpgradeUnitCost = 2000;
  DefencesUpgradeUnitCost = 3000;
  CrewUpgradeUnitCost = 4000;
  CargoUpgradeUnitCost = 6000;
}

// The list is drawn by its block, before the turn loop draws the message
// lines: the second line lands on the list's top row.
TEST_F(ShopScreenTest, UpgradeListRowsComeBeforeTheMessageLines) {
  ParkHere(Planet, 2);
  DistinctUnitCosts();
  ShipClass = 5;
  WeaponsLevel = 4;
  DefencesLevel = 6;
  CrewLevel = 1;
  CargoLevel = 0;
  script::HitKey('Y');
  RunFrames(1);
  std::vector<PanelText> expected = {
      {"Ship Upgrade cost 5000 Press'1'", 275, 443},
      {"Weapons Upgrade cost 8000 Press'2'", 275, 463},
      {"Defenses Upgrade cost 18000 Press'3'", 275, 483},
      {"Crew Upgrade cost 4000 Press'4'", 275, 503},
      {"Cargo Upgrade cost 0 Press'5'", 275, 523},
      {"SHIP UPGRADE PRICES", 275, 423},
      {"", 275, 443},
  };
  EXPECT_EQ(PanelTexts(), expected);

  // Drawn again every frame, with the prices of the levels of that frame.
  CrewLevel = 2;
  RunFrames(1);
  expected[3].text = "Crew Upgrade cost 8000 Press'4'";
  EXPECT_EQ(PanelTexts(), expected);
}

TEST_F(ShopScreenTest, SpecialWeaponListRowsComeBeforeTheMessageLines) {
  ParkHere(SpaceStation, 1);
  SpecialWeaponPrice = 7000;
  ShipClass = 5;
  script::HitKey('W');
  RunFrames(1);
  const std::vector<PanelText> expected = {
      {"EMP BOMB cost 7000 Press'6'", 275, 443},
      {"NUCLEAR MISSILE cost 7000 Press'7'", 275, 463},
      {"SUPERLASER BURST cost 7000 Press'8'", 275, 483},
      {"FLASH BOMB cost 7000 Press '9'", 275, 503},
      {"CLUSTER BOMB cost 7000 Press'0'", 275, 523},
      {"SPECIAL WEAPON PRICES", 275, 423},
      {"", 275, 443},
  };
  EXPECT_EQ(PanelTexts(), expected);
}

// A class 5 ship still sees the list, a Battle Cruiser does not; the choice
// of list stays and the list comes back once the ship is below 6 again.
TEST_F(ShopScreenTest, ListsHideForABattleCruiserOnly) {
  for (int32_t menu : {ShopMenuUpgrades, ShopMenuWeapons}) {
    SCOPED_TRACE(menu);
    SetUp();
    ParkHere(Planet, 2);
    ShopMenu = menu;
    const PanelText top = menu == ShopMenuUpgrades ? PanelText{"Ship Upgrade cost 25000 Press'1'", 275, 443}
                                                   : PanelText{"EMP BOMB cost 5000 Press'6'", 275, 443};
    const std::vector<PanelText> lines = {{"", 275, 423}, {"", 275, 443}};
    for (int32_t shipClass : {5, 6, 5}) {
      SCOPED_TRACE(shipClass);
      ShipClass = shipClass;
      RunFrames(1);
      const std::vector<PanelText> texts = PanelTexts();
      EXPECT_EQ(texts.size(), shipClass == 5 ? 7u : 2u);
      if (shipClass == 5) {
        EXPECT_EQ(texts.front(), top);
      } else {
        EXPECT_EQ(texts, lines);
      }
      EXPECT_EQ(ShopMenu, menu);
    }
  }
}

// A briefing leaves the list open, so its second line is written over the
// list's top row, after it.
TEST_F(ShopScreenTest, ABriefingWritesOverTheTopRow) {
  ParkHere(Planet, 2);
  script::HitKey('Y');
  RunFrames(1);
  script::HitKey('M');
  RunFrameWithDraws({5000, 4, 300});
  const std::vector<PanelText> texts = PanelTexts();
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0], (PanelText{"Ship Upgrade cost 10000 Press'1'", 275, 443}));
  EXPECT_EQ(texts[5], (PanelText{"MISSION BRIEFING fee 5000", 275, 423}));
  EXPECT_EQ(texts[6], (PanelText{"Patrol at 300", 275, 443}));
}

}  // namespace
