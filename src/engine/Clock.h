#pragma once
// (placeholder; the clock is being written)
namespace engine {
class Clock {};
}  // namespace engine
