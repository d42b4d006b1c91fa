/*
 * Finds style sheets, keeps the default one and words the failures of a style lookup. A named
 * sheet is loaded through the module loader and must exist. The default is either configured
 * directly or taken from the fallback path when it is first asked for.
 */
#include "qzkivolibrary/ui/style/StyleResolver.hpp"

#include <utility>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZRequire.hpp"

namespace qz {
namespace {

std::string describe(const StyleId& id) {
    if (const auto* name = std::get_if<std::string>(&id)) return fmt::format("\"{}\"", *name);
    return std::to_string(std::get<int>(id));
}

}  // namespace

const StyleSheet& StyleResolver::getStyleSheet(std::string_view path) const {
    return load(path, "getStyleSheet");
}

const StyleSheet* StyleResolver::defaultStyleSheet() const {
    // The fallback is tried once at most: the flag is set before the module is loaded, so a path
    // that gives nothing is not tried again. A default configured earlier leaves the flag
    // untouched.
    if (!default_ && !fallbackPath_.empty() && !std::exchange(fallbackTaken_, true)) {
        if (const auto fallback = modules_.require<const StyleSheet>(fallbackPath_)) default_ = *fallback;
    }
    // Points into the resolver's own copy, so configuring another default changes what the pointer
    // shows.
    return default_ ? &*default_ : nullptr;
}

void StyleResolver::configureDefaultStyleSheet(StyleSheet styleSheet) {
    default_ = std::move(styleSheet);
}

void StyleResolver::configureDefaultStyleSheet(std::string_view path) {
    // A failed load throws before the assignment, so the earlier default stays.
    default_ = load(path, "configureDefaultStyleSheet");
}

const StyleSheet& StyleResolver::load(std::string_view path, std::string_view caller) const {
    const auto styleSheet = modules_.require<const StyleSheet>(path);
    check(styleSheet, "ERROR : QZStyle : {} - module path \"{}\" returned nil instead of a table", caller,
          path);
    return *styleSheet;
}

void StyleResolver::failWithoutKind(const StyleSheet& styleSheet, std::string_view kind) {
    fail("ERROR : QZStyle : getStyleSheet - style sheet \"{}\" has no field \"{}\"", styleSheet.name(), kind);
}

void StyleResolver::failDefaultWithoutKind(const StyleSheet* styleSheet, std::string_view kind) {
    // There may be no default sheet at all; the message then says nil in place of its name.
    fail(
        "ERROR : QZStyle : getStyleSheet - default style sheet {} has the value nil in the field \"{}\", "
        "expected a table instead",
        styleSheet != nullptr ? fmt::format("\"{}\"", styleSheet->name()) : "nil", kind);
}

void StyleResolver::failWithoutSection(const StyleId& id, std::string_view kind, std::string_view builder) {
    fail("ERROR : QZStyle : {} - Style ID {} needs a style sheet with the field \"{}\"", builder,
         describe(id), kind);
}

void StyleResolver::failMissing(const StyleId* id, std::string_view builder) {
    // Must come first, as the next line dereferences `id`.
    check(id, "ERROR : QZStyle : {} - Trying to apply a style with ID nil", builder);
    fail("ERROR : QZStyle : {} - Style ID {} gave rise to non-table style nil", builder, describe(*id));
}

void StyleResolver::warnMissing(const StyleId& id, std::string_view builder) {
    print("WARNING : QZStyle : {} - Style Id {} gave rise to non-table style nil", builder, describe(id));
}

}  // namespace qz
