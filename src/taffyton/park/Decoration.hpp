#pragma once

#include "taffyton/park/Builder.hpp"

namespace taffyton {

struct DecorationConfig;

/// A path tile, a lake, a rock or a tree. It cannot be selected, moved or removed.
class Decoration final : public Builder {
public:
    /// `kind` is an entry of `kDecorationConfigs`.
    Decoration(const DecorationConfig& kind, Tile position);
};

}  // namespace taffyton
