#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace qz {

/// A style's name in a `StyleSheet`, or its place in the list of its kind, from 1.
using StyleId = std::variant<int, std::string>;

inline constexpr int kFirstStyle = 1;

/// How a builder is told which style to use: the style itself (the usual way), a function that makes it
/// anew for each build, or its id in a `StyleSheet`. Empty by default.
template <class Style>
class StyleRef {
public:
    using Builder = std::function<Style()>;
    // A style is held by pointer so that it can refer to another of its own kind.
    using Target = std::variant<std::monostate, std::shared_ptr<const Style>, Builder, StyleId>;

    StyleRef() = default;
    StyleRef(const Style& style) : target_(std::make_shared<const Style>(style)) {}
    StyleRef(int place) : target_(StyleId(place)) {}
    StyleRef(const char* name) : target_(StyleId(name)) {}
    StyleRef(StyleId id) : target_(std::move(id)) {}

    template <std::invocable Function>
    StyleRef(Function builder) : target_(Builder(std::move(builder))) {}

    explicit operator bool() const { return !std::holds_alternative<std::monostate>(target_); }
    [[nodiscard]] const Target& target() const { return target_; }

private:
    Target target_;
};

}  // namespace qz
