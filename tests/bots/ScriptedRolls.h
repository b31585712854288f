#pragma once
// Scripts the numbers the bots' decisions draw: each draw takes the next
// scripted value (checked against its range); running out fails the test.

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "bots/BotDecisions.h"

namespace bots_test {

class ScriptedRolls {
 public:
  explicit ScriptedRolls(std::vector<int> values = {}) : _values(values.begin(), values.end()) {
    BotDecisions::SetRangeSource([this](int min, int max) {
      ++_drawn;
      if (_values.empty()) {
        ADD_FAILURE() << "an unscripted draw from [" << min << ", " << max << ")";
        return min;
      }
      const int value = _values.front();
      _values.pop_front();
      EXPECT_TRUE(value >= min && value < max) << value << " is outside [" << min << ", " << max << ")";
      return value;
    });
  }
  ~ScriptedRolls() { BotDecisions::SetRangeSource(nullptr); }
  ScriptedRolls(const ScriptedRolls&) = delete;
  ScriptedRolls& operator=(const ScriptedRolls&) = delete;

  void Add(std::vector<int> values) { _values.insert(_values.end(), values.begin(), values.end()); }
  int drawn() const { return _drawn; }
  size_t left() const { return _values.size(); }

 private:
  std::deque<int> _values;
  int _drawn = 0;
};

}  // namespace bots_test
