#pragma once
// (placeholder; resources are being written)
namespace engine {
class Resources {};
}  // namespace engine
