/*
 * Answers each request or launch within the call and counts it. A request hands out the next flow
 * number or copies the error set for tests, and a launch takes that flow back. An operation is
 * completed last, once its fields are filled and its log lines written.
 */
#include "engine/Review.h"

#include <mutex>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/StaticState.h"

namespace engine {

namespace {

struct ReviewState {
  std::mutex mutex;
  std::string requestError;
  int requests = 0;
  int launches = 0;
  int nextFlow = 1;
};

// A function-local static, so it is ready even when first used during static initialisation.
ReviewState& State() {
  static ReviewState state;
  return state;
}

// Nothing reads this constant; its initialiser is there to register the reset.
const bool g_reset = StaticState::Register("engine::Review", [] {
  ReviewState& s = State();
  std::lock_guard lock(s.mutex);
  s.requestError.clear();
  s.requests = 0;
  s.launches = 0;
  s.nextFlow = 1;
});

// One line per step; a file that cannot be written costs a warning, never the game.
void Record(const std::string& step, int flow, const std::string& error) {
  std::string line = "{\"time\":" + JsonQuote(JsonTimestamp()) + ",\"step\":" + JsonQuote(step);
  // Flow 0 means none, so a refused request is written without the field.
  if (flow > 0) line += ",\"flow\":" + std::to_string(flow);
  if (!error.empty()) line += ",\"error\":" + JsonQuote(error);
  line += "}\n";
  if (!AppendJsonLine(Review::LogFile(), line)) Log::Warning("Review: cannot write " + Review::LogFile().string());
}

}  // namespace

std::filesystem::path Review::LogFile() { return Paths::DataDirectory() / "review.jsonl"; }

Review::OperationPtr Review::RequestReviewFlow() {
  auto op = std::make_shared<Operation>();
  ReviewState& s = State();
  {
    // The lock ends before the logging, so writing the file does not hold up other callers.
    std::lock_guard lock(s.mutex);
    ++s.requests;
    op->_error = s.requestError;
    // A refusal uses up no number: grant, refusal, grant gives flows 1 and 2 with a request count
    // of 3.
    if (op->_error.empty()) op->_info.id = s.nextFlow++;
  }
  if (op->_error.empty()) {
    Log::Info("Review: flow " + std::to_string(op->_info.id) + " granted");
    Record("request", op->_info.id, "");
  } else {
    Log::Warning("Review: request refused: " + op->_error);
    Record("request", 0, op->_error);
  }
  op->_done.Complete();
  return op;
}

Review::OperationPtr Review::LaunchReviewFlow(const ReviewInfo& info) {
  auto op = std::make_shared<Operation>();
  op->_info = info;
  // A refused request leaves the id at 0. Launching it answers with an error and is neither
  // counted nor written to review.jsonl.
  if (info.id <= 0) {
    op->_error = "No review flow to launch";
    Log::Warning("Review: " + op->_error);
  } else {
    {
      std::lock_guard lock(State().mutex);
      ++State().launches;
    }
    Log::Info("Review: flow " + std::to_string(info.id) + " launched");
    Record("launch", info.id, "");
    // Nothing to show here: the prompt ends as soon as it is launched.
    Record("end", info.id, "");
  }
  op->_done.Complete();
  return op;
}

void Review::SetRequestError(std::string error) {
  std::lock_guard lock(State().mutex);
  State().requestError = std::move(error);
}

int Review::RequestCount() {
  std::lock_guard lock(State().mutex);
  return State().requests;
}

int Review::LaunchCount() {
  std::lock_guard lock(State().mutex);
  return State().launches;
}

}  // namespace engine
