#pragma once
// (placeholder; audio is being written)
namespace engine {
class AudioSystem {};
}  // namespace engine
