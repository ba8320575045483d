// The session's generator against the C library's rand(): the same values for the same seed,
// which every seeded run and golden file relies on.
#include "core/random_draws.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<int> c_library_draws(unsigned seed, int count) {
  std::srand(seed);
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(std::rand());
  return draws;
}

std::vector<int> draws_of(RandomDraws& random, int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.next());
  return draws;
}

// 0 is the C library's 1; the largest seeds are negative as its state's first word.
TEST(RandomDrawsTest, GivesRandsSequenceForTheSameSeed) {
  for (const unsigned seed : {0u, 1u, 2u, 7u, 42u, 12345u, 2147483647u, 2147483648u, 4294967295u}) {
    SCOPED_TRACE(seed);
    RandomDraws random(seed);
    const std::vector<int> drawn = draws_of(random, 1000);
    EXPECT_EQ(drawn, c_library_draws(seed, 1000));
    for (const int value : drawn) ASSERT_TRUE(value >= 0 && value <= RAND_MAX) << value;
  }
}

TEST(RandomDrawsTest, UnseededItDrawsAsRandBeforeAnySrand) {
  RandomDraws random;
  EXPECT_EQ(draws_of(random, 100), c_library_draws(1, 100));
}

// Seeding again starts over, whatever was drawn; two generators never move each other.
TEST(RandomDrawsTest, SeedingAgainStartsOverAndGeneratorsAreIndependent) {
  RandomDraws first(9);
  RandomDraws second(9);
  const std::vector<int> expected = c_library_draws(9, 50);
  EXPECT_EQ(draws_of(first, 50), expected);
  std::srand(3);
  std::rand();
  EXPECT_EQ(draws_of(second, 50), expected) << "neither the other generator nor rand() moved it";
  first.seed(9);
  EXPECT_EQ(draws_of(first, 50), expected);
}

}  // namespace
