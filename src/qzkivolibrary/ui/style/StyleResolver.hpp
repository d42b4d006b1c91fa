#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "qzkivolibrary/ui/style/StyleRef.hpp"
#include "qzkivolibrary/ui/style/StyleSheet.hpp"

namespace qz {

class QZRequire;

/// Turns a builder's style reference into a style, and holds the default stylesheet that ids fall back on.
class StyleResolver {
public:
    /// With `requireStyleSheet`, every lookup needs a stylesheet that has styles of its kind, even for a
    /// style given whole.
    explicit StyleResolver(QZRequire& modules, bool requireStyleSheet = false)
        : modules_(modules), requireStyleSheet_(requireStyleSheet) {}

    /// The `const StyleSheet` module at `path`, which lasts as long as the module loader. Throws without one.
    [[nodiscard]] const StyleSheet& getStyleSheet(std::string_view path) const;

    void configureDefaultStyleSheet(StyleSheet styleSheet);
    void configureDefaultStyleSheet(std::string_view path);
    /// Null until one is configured, unless the stylesheet module at `path` fills in for it. That module is
    /// looked for once, when a default is first needed, and what it gave is kept.
    void configureFallbackStyleSheet(std::string path) { fallbackPath_ = std::move(path); }
    /// Null until one is configured.
    [[nodiscard]] const StyleSheet* defaultStyleSheet() const;

    /// Throws, naming the `builder`, when `reference` leads to no style, and when a `styleSheet` is given
    /// that has no style of this kind.
    template <class Style>
    [[nodiscard]] Style getStyle(const StyleRef<Style>& reference, const StyleSheet* styleSheet,
                                 std::string_view builder) const {
        auto style = resolve(reference, styleSheet, builder);
        if (!style) failMissing(std::get_if<StyleId>(&reference.target()), builder);
        return std::move(*style);
    }

    /// Like `getStyle`, but an empty reference gives nothing, and so does an unknown id, with a warning.
    template <class Style>
    [[nodiscard]] std::optional<Style> getOptionalStyle(const StyleRef<Style>& reference,
                                                        const StyleSheet* styleSheet,
                                                        std::string_view builder) const {
        auto style = resolve(reference, styleSheet, builder);
        if (!style && reference) warnMissing(std::get<StyleId>(reference.target()), builder);
        return style;
    }

private:
    template <class Style>
    std::optional<Style> resolve(const StyleRef<Style>& reference, const StyleSheet* styleSheet,
                                 std::string_view builder) const {
        const StyleSheet* source = styleSheet != nullptr ? styleSheet : defaultStyleSheet();
        const auto* section = source != nullptr ? source->section<Style>() : nullptr;
        if (styleSheet != nullptr && section == nullptr) failWithoutKind(*styleSheet, Style::kKind);
        if (requireStyleSheet_ && section == nullptr) failDefaultWithoutKind(source, Style::kKind);

        const auto& target = reference.target();
        if (const auto* style = std::get_if<std::shared_ptr<const Style>>(&target)) return **style;
        if (const auto* build = std::get_if<typename StyleRef<Style>::Builder>(&target)) return (*build)();
        if (const auto* id = std::get_if<StyleId>(&target)) {
            if (section == nullptr) failWithoutSection(*id, Style::kKind, builder);
            if (const auto found = section->find(*id); found != section->end()) return found->second;
        }
        return std::nullopt;
    }

    [[nodiscard]] const StyleSheet& load(std::string_view path, std::string_view caller) const;

    [[noreturn]] static void failWithoutKind(const StyleSheet& styleSheet, std::string_view kind);
    [[noreturn]] static void failDefaultWithoutKind(const StyleSheet* styleSheet, std::string_view kind);
    [[noreturn]] static void failWithoutSection(const StyleId& id, std::string_view kind,
                                                std::string_view builder);
    [[noreturn]] static void failMissing(const StyleId* id, std::string_view builder);
    static void warnMissing(const StyleId& id, std::string_view builder);

    QZRequire& modules_;
    bool requireStyleSheet_;
    std::string fallbackPath_;
    mutable bool fallbackTaken_ = false;
    mutable std::optional<StyleSheet> default_;
};

}  // namespace qz
