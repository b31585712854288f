#include "bench/LevelTable.h"

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchRun.h"
#include "bots/Bot.h"
#include "bots/BotDecisions.h"
#include "bots/BotTable.h"
#include "bots/BotTemplate.h"
#include "cards/Card.h"
#include "cards/CardLogic.h"
#include "engine/Random.h"
#include "profile/Data.h"

namespace AI {

namespace {

// The piles and spread areas as plain lists; the game's rules for each
// (a desk rebuilt from the discard pile below its top, every memory told of
// every discard and of the rebuild, areas handed out in order).
class ListTable final : public BotTable {
 public:
  std::array<Bot*, 3> bots{};
  std::vector<Card*> desk;     // the top card last
  std::vector<Card*> discard;  // the top card last
  std::vector<std::vector<Card*>> spreads;
  int areasInUse = 0;
  int roundCount = 0;
  bool ended = false;

  void Reset() {
    desk.clear();
    discard.clear();
    for (auto& area : spreads) area.clear();
    areasInUse = 0;
    roundCount = 0;
    ended = false;
  }

  bool NothingToDraw() const { return desk.empty() && discard.size() <= 1; }

  Card* DiscardTop() override { return discard.empty() ? nullptr : discard.back(); }
  int DiscardCount() override { return static_cast<int>(discard.size()); }
  Card* DrawDiscard() override {
    if (discard.empty()) return nullptr;
    Card* card = discard.back();
    discard.pop_back();
    return card;
  }
  void ThrowCard(Card* card) override {
    for (Bot* bot : bots) bot->AddCardToFollow(card);
    card->handIndex = -1;
    discard.push_back(card);
  }
  Card* DrawDesk() override {
    if (desk.size() == 1) {
      Card* card = desk.back();
      desk.pop_back();
      Rebuild();
      return card;
    }
    if (desk.empty()) Rebuild();
    if (desk.empty()) return nullptr;
    Card* card = desk.back();
    desk.pop_back();
    return card;
  }
  int SpreadAreaCount() override { return areasInUse; }
  bool CheckCard(int area, Card* card) override {
    const std::vector<Card*>& set = spreads[static_cast<size_t>(area)];
    if (set.empty() || !card) return false;
    CardList candidate(set.begin(), set.end());
    candidate.push_back(card);
    return CardLogic::IsSetForSpread(candidate, static_cast<int>(set.size()));
  }
  void LayOff(int area, Card* card) override { spreads[static_cast<size_t>(area)].push_back(card); }
  bool SpreadSet(std::span<Card* const> set) override {
    if (areasInUse == static_cast<int>(spreads.size())) spreads.emplace_back();
    spreads[static_cast<size_t>(areasInUse++)].assign(set.begin(), set.end());
    return true;
  }
  int RoundCount() override { return roundCount; }
  void NextStep() override {}
  void EndRound() override { ended = true; }

 private:
  void Rebuild() {
    if (discard.empty()) return;
    Card* top = discard.back();
    discard.pop_back();
    std::vector<Card*> rest(discard.rbegin(), discard.rend());  // top first
    CardLogic::Shuffle(rest);
    for (Bot* bot : bots) bot->RemoveCardsFromFollow();
    discard.clear();
    ThrowCard(top);
    for (Card* card : rest) card->Initialize();
    desk.assign(rest.rbegin(), rest.rend());  // rest[0] on top
  }
};

}  // namespace

void LevelTableTotals::Add(const LevelTableTotals& other) {
  for (size_t i = 0; i < wins.size(); ++i) wins[i] += other.wins[i];
  games += other.games;
  withoutWinner += other.withoutWinner;
  turns += other.turns;
}

LevelTableTotals LevelTable::Play(const LevelTableOptions& options, const std::function<void(long long)>& progress) {
  LevelTableTotals totals;
  Data::Knock = options.knock;
  Data::Type = options.knock ? GameType::Knock : GameType::Spread;
  Data::Level = options.levelCount;

  const std::vector<std::unique_ptr<Card>> deck = MakeStandaloneDeck();
  std::vector<Card*> cards;
  std::array<std::unique_ptr<Bot>, 3> bots;
  ListTable table;
  for (size_t seat = 0; seat < 3; ++seat) {
    bots[seat] = MakeBotOfLevel(options.levels[seat]);
    bots[seat]->Name = "Bot" + std::to_string(seat + 1);
    bots[seat]->table = &table;
    bots[seat]->animate = false;
    table.bots[seat] = bots[seat].get();
  }

  for (long long game = 0; game < options.games; ++game) {
    engine::Random::Seed(BenchRun::GameSeed(options.seed, options.firstGame + game));
    table.Reset();
    for (size_t seat = 0; seat < 3; ++seat) {
      const AgentType level = options.levels[seat];
      bots[seat]->Initialize(level, BotDecisions::SortingByValueOf(level));
      bots[seat]->SetAgent();
    }
    cards.clear();
    for (const auto& card : deck) {
      card->Initialize();
      cards.push_back(card.get());
    }
    CardLogic::Shuffle(cards);
    for (int i = 0; i < 5; ++i)
      for (size_t seat = 0; seat < 3; ++seat) {
        Card* card = cards[static_cast<size_t>(3 * i) + seat];
        card->handIndex = i;
        bots[seat]->AddCard(card);
      }
    for (auto& bot : bots) bot->DealHand();
    table.ThrowCard(cards[15]);
    table.desk.assign(cards.rbegin(), cards.rend() - 16);  // cards[16] on top

    int seat = engine::Random::Range(0, 3);
    int turns = 0;
    while (!table.ended && turns < options.turnCap) {
      ++table.roundCount;
      if (table.NothingToDraw()) {
        table.ended = true;
        break;
      }
      bots[static_cast<size_t>(seat)]->PlayTurnNow();
      ++turns;
      seat = (seat + 1) % 3;
    }
    totals.turns += turns;
    ++totals.games;
    if (table.ended) {
      size_t winner = 0;
      for (size_t s = 1; s < 3; ++s)
        if (bots[s]->TotalHand() < bots[winner]->TotalHand()) winner = s;
      ++totals.wins[winner];
    } else {
      ++totals.withoutWinner;
    }
    if (progress) progress(totals.games);
  }
  return totals;
}

}  // namespace AI
