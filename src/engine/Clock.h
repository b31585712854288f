#pragma once
// (placeholder; the clock and calendar are being written: DateTime, TimeSpan,
// Clock::Now() settable in tests, ISO 8601 round-trip text and its parse)
namespace engine {
class Clock {};
}  // namespace engine
