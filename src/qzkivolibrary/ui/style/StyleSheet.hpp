#pragma once

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "qzkivolibrary/ui/style/StyleRef.hpp"

namespace qz {

/// Styles by id, for builders that are handed an id in place of a style. It has a section for each kind of
/// style; a kind is any struct with a `kKind` name.
///
/// A screen that knows its styles when it is compiled has no need of this: its stylesheet is a plain struct
/// of styles, and it passes the members.
class StyleSheet {
public:
    template <class Style>
    using Section = std::map<StyleId, Style>;

    /// `name` is what error messages call the stylesheet.
    explicit StyleSheet(std::string name = {}) : name_(std::move(name)) {}

    template <class Style>
    StyleSheet& add(StyleId id, Style style) {
        std::any& section = sections_.try_emplace(Style::kKind, Section<Style>{}).first->second;
        std::any_cast<Section<Style>&>(section).insert_or_assign(std::move(id), std::move(style));
        return *this;
    }

    /// Null when there is no style of that kind.
    template <class Style>
    [[nodiscard]] const Section<Style>* section() const {
        const auto found = sections_.find(Style::kKind);
        return found == sections_.end() ? nullptr : std::any_cast<Section<Style>>(&found->second);
    }

    [[nodiscard]] const std::string& name() const { return name_; }

private:
    std::string name_;
    std::map<std::string_view, std::any> sections_;
};

}  // namespace qz
