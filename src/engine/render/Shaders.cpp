/*
 * Builds GL programs from one vertex and one fragment source, which the preprocessor cuts down to
 * what a set of features needs. `use` looks the features up in the map, compiles and links them on
 * a miss, and makes the program current before it returns the uniform locations. Only the mask
 * samplers are set here; the other uniforms are left to the caller. A mask scales all four
 * channels alike, as suits premultiplied colour.
 */
#include "engine/render/Shaders.hpp"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// `depth` reaches clip space unscaled because w is 1. The mask arrays sit behind `#if` because
// GLSL ES forbids arrays of size zero.
constexpr const char* kVertexSource = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
attribute float depth;
uniform vec4 view;
varying vec2 vUv;
varying vec4 vColor;
#if MASKS > 0
uniform mat3 toMask[MASKS];
varying vec2 vMask[MASKS];
#endif

void main() {
    gl_Position = vec4(position * view.xy + view.zw, depth, 1.0);
    vUv = uv;
    vColor = color;
#if MASKS > 0
    for (int i = 0; i < MASKS; ++i) vMask[i] = (toMask[i] * vec3(position, 1.0)).xy;
#endif
}
)";

// OpenGL ES 2 repeats only whole textures whose sides are powers of two, so fills are wrapped here.
constexpr const char* kFragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
uniform vec4 region;
uniform vec4 limits;
varying vec2 vUv;
varying vec4 vColor;
#if MASKS > 0
uniform sampler2D mask[MASKS];
varying vec2 vMask[MASKS];
#endif

float unwrapped(float t) { return t; }
float mirrored(float t) { return 1.0 - abs(mod(t, 2.0) - 1.0); }

void main() {
#if COPY
    gl_FragColor = texture2D(picture, vUv);
#else
    vec4 color = vColor;
#if TEXTURED
    vec2 uv = vUv;
#if TILED
    uv = clamp(region.xy + vec2(WRAP_X(uv.x), WRAP_Y(uv.y)) * region.zw, limits.xy, limits.zw);
#endif
    vec4 texel = texture2D(picture, uv);
#if GREYSCALE
    texel.rgb = vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114)));
#endif
    color *= texel;
#endif
#if MASKS > 0
    color *= texture2D(mask[0], vMask[0]).r;
#endif
#if MASKS > 1
    color *= texture2D(mask[1], vMask[1]).r;
#endif
#if MASKS > 2
    color *= texture2D(mask[2], vMask[2]).r;
#endif
    gl_FragColor = color;
#endif
}
)";

// For a coordinate of 1.25, `fract` gives 0.25, `mirrored` 0.75 and `unwrapped` 1.25, which the
// shader's clamp to `limits` then holds at the edge.
const char* wrapFunction(Wrap wrap) {
    switch (wrap) {
        case Wrap::Repeat: return "fract";
        case Wrap::MirroredRepeat: return "mirrored";
        case Wrap::ClampToEdge: break;
    }
    return "unwrapped";
}

void attachShader(GLuint program, GLenum kind, const std::string& defines, const char* source) {
    const GLuint shader = glCreateShader(kind);
    // GL joins the two strings. The defines go first because `#version` must come before any other
    // code.
    const std::array parts{defines.c_str(), source};
    glShaderSource(shader, parts.size(), parts.data(), nullptr);
    // The result is not asked for here: a shader that failed to compile makes the link fail, which
    // `compile` checks.
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // it lives for as long as it is attached
}

Shaders::Program compile(const Shaders::Features& features) {
    const std::string defines = fmt::format(
        "#version 100\n#define TEXTURED {:d}\n#define TILED {:d}\n#define WRAP_X {}\n#define WRAP_Y {}\n"
        "#define GREYSCALE {:d}\n#define MASKS {}\n#define COPY {:d}\n",
        features.textured, features.tiled, wrapFunction(features.wrapX), wrapFunction(features.wrapY),
        features.greyscale, features.masks, features.copy);

    const GLuint name = glCreateProgram();
    attachShader(name, GL_VERTEX_SHADER, defines, kVertexSource);
    attachShader(name, GL_FRAGMENT_SHADER, defines, kFragmentSource);
    // Bindings count only from the next link, so they come before it.
    glBindAttribLocation(name, Shaders::kPositionAttribute, "position");
    glBindAttribLocation(name, Shaders::kUvAttribute, "uv");
    glBindAttribLocation(name, Shaders::kColorAttribute, "color");
    glBindAttribLocation(name, Shaders::kDepthAttribute, "depth");
    glLinkProgram(name);

    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        std::array<char, 1024> log{};
        glGetProgramInfoLog(name, log.size(), nullptr, log.data());
        // Thrown before `use` adds to the map, so a refused combination is compiled afresh the
        // next time.
        throw std::runtime_error(fmt::format("The graphics driver refused a shader: {}", log.data()));
    }

    const auto uniform = [&](const std::string& uniformName) {
        return glGetUniformLocation(name, uniformName.c_str());
    };
    // A uniform that these features leave unused has location -1, which GL ignores when it is set.
    Shaders::Program program{name, uniform("view"), uniform("region"), uniform("limits")};
    // `glUniform1i` writes to the current program. The samplers keep their values with it, so once
    // is enough; `picture` stays at the initial 0.
    glUseProgram(name);
    for (int i = 0; i < features.masks; ++i) {
        program.toMask.at(static_cast<std::size_t>(i)) = uniform(fmt::format("toMask[{}]", i));
        glUniform1i(uniform(fmt::format("mask[{}]", i)), i + 1);
    }
    return program;
}

}  // namespace

const Shaders::Program& Shaders::use(const Features& features) {
    auto found = programs_.find(features);
    // Map entries stay where they are as others are added, so references returned earlier remain
    // valid.
    if (found == programs_.end()) found = programs_.emplace(features, compile(features)).first;
    glUseProgram(found->second.name);
    return found->second;
}

}  // namespace engine
