#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <map>

#include "engine/render/DrawList.hpp"

namespace engine {

/// One GL program for each combination of features in use, so that no pixel pays for a feature it lacks.
class Shaders {
public:
    /// A node inside more masks than this is cut by the innermost ones only.
    static constexpr int kMostMasks = 3;
    static constexpr unsigned kPositionAttribute = 0;
    static constexpr unsigned kUvAttribute = 1;
    static constexpr unsigned kColorAttribute = 2;
    /// Its place in depth, nearer for what is drawn later, so that pixels hidden by what comes after are
    /// left out.
    static constexpr unsigned kDepthAttribute = 3;

    struct Features {
        bool textured = false;
        bool tiled = false;
        Wrap wrapX = Wrap::ClampToEdge;
        Wrap wrapY = Wrap::ClampToEdge;
        bool greyscale = false;
        int masks = 0;
        bool copy = false;  ///< the texture's pixels as they are, for a picture copied pixel for pixel

        friend auto operator<=>(const Features&, const Features&) = default;
    };

    /// The texture is sampled from unit 0, and mask `i` from unit `i + 1`.
    struct Program {
        unsigned name = 0;
        int view = -1;    ///< scale and shift from content to clip coordinates
        int region = -1;  ///< corner and size of a tiled fill's part of the texture
        int limits = -1;  ///< the same part, less half a texel all round
        std::array<int, kMostMasks> toMask{};
    };

    /// Compiles the program on first use, and makes it the current one.
    const Program& use(const Features& features);
    /// How many programs have been compiled and linked so far.
    [[nodiscard]] std::size_t count() const { return programs_.size(); }

private:
    std::map<Features, Program> programs_;  // freed with the GL context
};

}  // namespace engine
