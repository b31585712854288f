/*
 * Plays whole games in a plain loop, with one deck, one table and three bots reused throughout.
 * For each game Play reseeds, resets table, bots and cards, deals, and then gives the seats their
 * turns until the table is marked ended or the turn cap is reached. The bots act on the table
 * through its BotTable side, and the table state reports discards back through its listener side,
 * which passes them on to the bots.
 */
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
#include "cards/TableState.h"
#include "engine/Random.h"
#include "profile/Data.h"

namespace AI {

namespace {

// The table's rules on a table state of its own, the spread areas as plain
// lists; every memory hears of every discard and of the rebuild.
class ListTable final : public BotTable, private TableState::Listener {
 public:
  std::array<Bot*, 3> bots{};
  TableState state{this};
  std::vector<std::vector<Card*>> spreads;
  // Areas of this game; lists from here on are empty leftovers kept for reuse. After a game with
  // four sets the next starts at 0 with four lists, and SpreadSet adds a list only for a fifth
  // set.
  int areasInUse = 0;
  int roundCount = 0;
  bool ended = false;

  void Reset() {
    state.Clear();
    for (auto& area : spreads) area.clear();
    areasInUse = 0;
    roundCount = 0;
    ended = false;
  }

  Card* DiscardTop() override { return state.DiscardTop(); }
  int DiscardCount() override { return state.DiscardCount(); }
  Card* DrawDiscard() override { return state.DrawDiscard(); }
  void ThrowCard(Card* card) override {
    card->handIndex = -1;
    state.Discard(card);
  }
  Card* DrawDesk() override { return state.DrawDesk(); }
  int SpreadAreaCount() override { return areasInUse; }
  bool CheckCard(int area, Card* card) override {
    return TableState::Extends(spreads[static_cast<size_t>(area)], card);
  }
  void LayOff(int area, Card* card) override { TableState::LayOff(spreads[static_cast<size_t>(area)], card); }
  bool SpreadSet(std::span<Card* const> set) override {
    if (areasInUse == static_cast<int>(spreads.size())) spreads.emplace_back();
    spreads[static_cast<size_t>(areasInUse++)].assign(set.begin(), set.end());
    return true;
  }
  int RoundCount() override { return roundCount; }
  void NextStep() override {}
  // Only raises the flag: the turn in progress still finishes and is counted before Play's loop
  // sees it.
  void EndRound() override { ended = true; }

 private:
  void CardDiscarded(Card* card, int /*below*/) override {
    // Runs for the opening discard too, so all three bots must be seated before any card is
    // thrown. The thrower hears of its own card as well.
    for (Bot* bot : bots) bot->AddCardToFollow(card);
  }
  void DiscardsForgotten() override {
    for (Bot* bot : bots) bot->RemoveCardsFromFollow();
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
    // Refilled in deck order, because shuffling the last game's order would make a game depend on
    // the ones before it and not on its seed alone.
    cards.clear();
    for (const auto& card : deck) {
      card->Initialize();
      cards.push_back(card.get());
    }
    CardLogic::Shuffle(cards);
    const TableState::Deal deal = TableState::DealOf(cards);
    for (int i = 0; i < TableState::HandSize; ++i)
      for (size_t seat = 0; seat < bots.size(); ++seat) {
        Card* card = deal.hands[seat][static_cast<size_t>(i)];
        card->handIndex = i;
        bots[seat]->AddCard(card);
      }
    for (auto& bot : bots) bot->DealHand();
    // Goes through ThrowCard so that the card gets hand index -1 and the bots hear of it like any
    // later discard.
    table.ThrowCard(deal.firstDiscard);
    table.state.StackDesk(deal.desk);

    int seat = engine::Random::Range(0, 3);
    int turns = 0;
    while (!table.ended && turns < options.turnCap) {
      // Counted before the turn, so the first turn sees 1; turns itself rises only after a turn is
      // played.
      ++table.roundCount;
      if (table.state.NothingToDraw()) {
        table.ended = true;
        break;
      }
      bots[static_cast<size_t>(seat)]->PlayTurnNow();
      ++turns;
      seat = (seat + 1) % 3;
    }
    totals.turns += turns;
    ++totals.games;
    // Tests the flag and not the turn count: with a cap of 300, a knock on turn 300 still has a
    // winner. Running out of cards also sets the flag, so those hands are compared too.
    if (table.ended) {
      std::array<int, 3> hands{};
      for (size_t s = 0; s < hands.size(); ++s) hands[s] = bots[s]->TotalHand();
      ++totals.wins[static_cast<size_t>(TableState::Winner(hands))];
    } else {
      ++totals.withoutWinner;
    }
    if (progress) progress(totals.games);
  }
  return totals;
}

}  // namespace AI
