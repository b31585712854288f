#pragma once
// Local stand-in for a platform's in-app store review prompt. A caller asks
// for a review flow, waits for the answer, and when the answer carries no
// error launches the flow and waits for it to end. Here there is no store:
// every step is written to the developer log and appended, one JSON object
// per line, to review.jsonl in the data directory (next to analytics.jsonl):
//   {"time":"2024-05-01T12:00:00.123Z","step":"request","flow":1}
//   {"time":"...","step":"request","error":"Quota exceeded"}
//   {"time":"...","step":"launch","flow":1}
//   {"time":"...","step":"end","flow":1}
// The answers arrive at once on the caller's thread (already completed). The
// stand-in knows nothing about the game.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Completion.h"

namespace engine {

class Review {
 public:
  // A review flow the platform granted; launching it shows the prompt.
  struct ReviewInfo {
    int id = 0;
  };

  // An answer still to come (or come): done() completes when it arrives.
  class Operation {
   public:
    Completion done() const { return _done; }
    bool IsDone() const { return _done.IsDone(); }
    // Empty when the step succeeded.
    const std::string& error() const { return _error; }
    // The granted flow of a successful request.
    const ReviewInfo& result() const { return _info; }

   private:
    friend class Review;
    Completion _done = Completion::Pending();
    std::string _error;
    ReviewInfo _info;
  };
  using OperationPtr = std::shared_ptr<const Operation>;

  static OperationPtr RequestReviewFlow();
  static OperationPtr LaunchReviewFlow(const ReviewInfo& info);

  // review.jsonl in the current data directory.
  static std::filesystem::path LogFile();

  // --- test switches (reset with the class-wide state)
  // The error later requests answer with; empty grants a flow.
  static void SetRequestError(std::string error);
  static int RequestCount();
  static int LaunchCount();
};

}  // namespace engine
