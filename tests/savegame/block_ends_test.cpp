// A byte past the end of any of the game's large blocks is reported in the
// sanitizer build, though the blocks are mapped by hand where the sanitizer
// does not look. Here, because this is the lowest floor that knows all four
// sizes.
#include "support/block_ends.h"

#include <cstdlib>

#include "game/savegame/save_file.h"
#include "game/state/game_state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"

namespace {

// The live grid and the grid store as the game makes them after start-up
// has prepared their memory, the arcade field as the game made it, and a
// block of the size a save being loaded is held in.
bool GridsMadeAsStartUpDoes() {
  PrepareZeroedBlocks({SectorGridBytes, GridStoreBytes});
  return CreateGrids();
}
void* LiveGrid() { return GridsMadeAsStartUpDoes() ? SectorGrid : nullptr; }
void* GridStore() { return GridsMadeAsStartUpDoes() ? SystemGridStore : nullptr; }
void* Field() { return ArcadeField; }
void* SaveBeingLoaded() { return AllocateZeroedBlock(SaveFileBytes); }

struct LargeBlock {
  const char* name;
  void* (*make)();
  size_t bytes;
};
const LargeBlock kLargeBlocks[] = {
    {"live grid", LiveGrid, SectorGridBytes},
    {"grid store", GridStore, GridStoreBytes},
    {"arcade field", Field, ArcadeFieldBytes},
    {"save being loaded", SaveBeingLoaded, static_cast<size_t>(SaveFileBytes)},
};

using LargeBlockTest = GameTest;

TEST_F(LargeBlockTest, AByteWrittenPastAnyOfThemIsReported) {
  if (!kAddressSanitizer) {
    GTEST_SKIP() << "only the address sanitizer sees a byte written past a block's end on its own last page";
  }
  DieInFreshProcesses();
  for (const LargeBlock& block : kLargeBlocks) {
    SCOPED_TRACE(block.name);
    // A block that could not be had ends the child quietly, which fails
    // the death test rather than faulting near address zero.
    EXPECT_DEATH(
        {
          auto* start = static_cast<unsigned char*>(block.make());
          if (start == nullptr) std::exit(0);
          WriteByteAt(start + block.bytes - 1);
          WriteByteAt(start + block.bytes);
        },
        "AddressSanitizer: use-after-poison");
  }
}

}  // namespace
