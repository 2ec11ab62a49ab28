#pragma once

namespace sl {

// Every layer; a mask has bit n set for layer n.
constexpr unsigned AllLayers = ~0u;
constexpr unsigned LayerBit(int layer) { return 1u << layer; }

}  // namespace sl
