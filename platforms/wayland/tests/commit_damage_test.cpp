// The damage of a commit from one of two buffers drawn in turn: what changed in it since it was last
// drawn, and what the other's commits changed on the screen meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "wayland/shm_buffers.h"

namespace {

bool same(const Box& a, const Box& b) { return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height; }

bool covers(const std::vector<Box>& damage, const Box& box) {
  for (const Box& each : damage) {
    if (same(each, box)) return true;
  }
  return false;
}

TEST(CommitDamage, EachCommitCoversWhatTheOtherBufferChangedSinceThisOneWasShown) {
  std::vector<Box> owed_a, owed_b;
  const std::vector<std::vector<Box>*> owed{&owed_a, &owed_b};
  const Box first{0, 0, 10, 10}, second{20, 0, 10, 10}, third{40, 0, 10, 10};
  // A shows the first change; B, whose pixels are from before it, then shows the second: the screen
  // changes where A changed too (B never held A's change, and its own drawing there is not in its
  // changed boxes), so B's damage must name it, or the compositor keeps A's pixels there.
  EXPECT_EQ(owe_commit_damage(owed, 0, {first}, 640, 480).size(), 1u);
  const std::vector<Box> b_damage = owe_commit_damage(owed, 1, {second}, 640, 480);
  EXPECT_TRUE(covers(b_damage, first));
  EXPECT_TRUE(covers(b_damage, second));
  // A again: it owes B's commit (the first and second boxes), not only its own new change.
  const std::vector<Box> a_damage = owe_commit_damage(owed, 0, {third}, 640, 480);
  EXPECT_TRUE(covers(a_damage, second));
  EXPECT_TRUE(covers(a_damage, third));
  EXPECT_TRUE(owed_a.empty());
  // Committing the same buffer twice in a row owes nothing more the second time.
  EXPECT_EQ(owe_commit_damage(owed, 0, {}, 640, 480).size(), 0u);
}

TEST(CommitDamage, TooManyBoxesOwedBecomeTheWholeBuffer) {
  std::vector<Box> owed_a, owed_b;
  const std::vector<std::vector<Box>*> owed{&owed_a, &owed_b};
  for (int i = 0; i < 70; ++i) owe_commit_damage(owed, 0, {Box{i, i, 1, 1}}, 640, 480);
  const std::vector<Box> damage = owe_commit_damage(owed, 1, {}, 640, 480);
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_TRUE(same(damage[0], Box{0, 0, 640, 480}));
}

}  // namespace
