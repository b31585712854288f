/*
 * Picks the wins that lead to a review request and runs the request as two awaited steps, the
 * second using the first one's result.
 */
#include "table/ReviewPrompt.h"

#include "engine/Review.h"

using namespace engine;

bool ReviewPrompt::ShouldAsk(int versionWinCount) {
  // Win 112 gives 112 % 101 = 11 and asks; a count of 0 asks too.
  const int r = versionWinCount % 101;
  return r == 0 || r == 11 || r == 51;
}

Routine ReviewPrompt::Ask() {
  Review::OperationPtr request = Review::RequestReviewFlow();
  co_await request->done();
  if (!request->error().empty()) co_return;
  Review::OperationPtr launch = Review::LaunchReviewFlow(request->result());
  co_await launch->done();
}
