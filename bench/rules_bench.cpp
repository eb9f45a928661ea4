// Classification, beat test, arrangement and one follow-hint press on
// 14-card hands drawn from a seeded deck.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "model/deck.h"
#include "rules/arrange.h"
#include "rules/beat.h"
#include "rules/classify.h"
#include "rules/hint.h"

namespace tarvo {
namespace {

// Every run gets the same hands, because the generator has a fixed seed of 7 and the one deck is
// reshuffled once for each hand. Each of the first 14 slots pairs a card with its deal index 0 to
// 13. ArrangeMarked then reorders those 14 slots in place, so the hands come back already
// arranged.
std::vector<std::array<CardSlot, kSlotCount>> Hands(int count) {
  std::mt19937 rng(7);
  auto deck = FullDeck();
  std::vector<std::array<CardSlot, kSlotCount>> hands(count);
  for (auto& h : hands) {
    std::shuffle(deck.begin(), deck.end(), rng);
    for (int i = 0; i < 14; ++i) h[i] = {deck[i], static_cast<int16_t>(i)};
    ArrangeMarked(std::span(h.data(), 14));
  }
  return hands;
}

// Selections of every shape, sorted ascending as the submission passes them.
std::vector<std::vector<CardItem>> Selections() {
  // Suits cycle through 1, 2, 4 and 8, so repeated faces in a selection get different suits. For
  // example, {7, 7} gives suits 1 and 2, {3, 3, 3} gives 1, 2 and 4, and {9, 9, 9, 9} uses all
  // four.
  auto c = [](std::initializer_list<int> faces) {
    std::vector<CardItem> out;
    int suit = 1;
    for (int f : faces) {
      out.push_back(MakeCardItem(suit, f));
      suit = suit == 8 ? 1 : suit * 2;
    }
    return out;
  };
  return {c({9}),
          c({7, 7}),
          c({4, 5, 6, 7, 8}),
          c({5, 5, 6, 6, 7, 7}),
          c({3, 3, 3}),
          c({17, 18}),
          c({9, 9, 9, 9}),
          c({4, 4, 14}),
          c({4, 5, 7}),
          c({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})};
}

void BM_ClassifyPlay(benchmark::State& st) {
  auto sels = Selections();
  ClassifiedPlay rec;
  size_t i = 0;
  for (auto _ : st) {
    // The ten selections are classified round robin, so the timing is an average over every shape
    // in the list.
    benchmark::DoNotOptimize(ClassifyPlay(0, sels[i], rec));
    i = (i + 1) % sels.size();
  }
}
BENCHMARK(BM_ClassifyPlay);

void BM_BeatsCurrent(benchmark::State& st) {
  auto sels = Selections();
  std::vector<PlayType> types;
  std::vector<std::vector<int32_t>> words;
  // Types and encoded words are worked out before the timed loop, so only BeatsCurrent itself is
  // measured.
  for (auto& s : sels) {
    types.push_back(ClassifyCards(s));
    std::vector<int32_t> w;
    for (CardItem c : s) w.push_back(PlayWord(FaceValueOf(c), SuitMaskOf(c)));
    words.push_back(w);
  }
  AnswerFlags f;
  // i steps by 1 and j by 3 through the ten selections, starting with pairs (0, 3), (1, 6) and (2,
  // 9). Because 3 and 10 share no factor, j reaches every selection and the pairs keep changing.
  size_t i = 0, j = 3;
  for (auto _ : st) {
    benchmark::DoNotOptimize(BeatsCurrent(sels[i], types[i], words[j], types[j], f));
    i = (i + 1) % sels.size();
    j = (j + 3) % sels.size();
  }
}
BENCHMARK(BM_BeatsCurrent);

void BM_ArrangeMarked(benchmark::State& st) {
  auto hands = Hands(256);
  auto work = hands;
  size_t i = 0;
  for (auto _ : st) {
    // ArrangeMarked works in place, so the hand is restored from the untouched copy first. That
    // way every call sees the same input, not the previous call's result.
    work[i] = hands[i];
    benchmark::DoNotOptimize(ArrangeMarked(std::span(work[i].data(), 14)));
    i = (i + 1) % hands.size();
  }
}
BENCHMARK(BM_ArrangeMarked);

void BM_FollowHintPress(benchmark::State& st) {
  auto hands = Hands(256);
  const int32_t single[] = {PlayWord(9, 1)};
  const int32_t pair[] = {PlayWord(7, 1), PlayWord(7, 2)};
  const int32_t straight[] = {PlayWord(5, 1), PlayWord(6, 2), PlayWord(7, 4), PlayWord(8, 8),
                              PlayWord(9, 1)};
  // Kinds 1, 2 and 3 go with a single 9, a pair of 7s and a five-card straight. Hand i always
  // faces play i % 3, and the same HintMemory is passed to every press without being reset.
  struct Play {
    int kind;
    std::span<const int32_t> words;
  } plays[] = {{1, single}, {2, pair}, {3, straight}};
  AnswerFlags f;
  HintMemory m;
  size_t i = 0;
  for (auto _ : st) {
    const Play& p = plays[i % 3];
    benchmark::DoNotOptimize(FollowHint(std::span(hands[i].data(), 14), p.kind, p.words, f, m));
    i = (i + 1) % hands.size();
  }
}
BENCHMARK(BM_FollowHintPress);

}  // namespace
}  // namespace tarvo
