/*
 * Sets up the style factory: the resolver base takes the modules and the stylesheet rule, then
 * builders_ gathers the services, with this object as the resolver for style lookups.
 */
#include "qzkivolibrary/ui/style/QZStyle.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"

namespace qz {

QZStyle::QZStyle(const CoreContext& core, ImageSheets& sheets, QZI18n& i18n, QZText& texts,
                 const StyleDialect& dialect)
    : StyleResolver(core.modules, dialect.requireStyleSheet),
      builders_{.core = core,
                .display = core.engine.display,
                .sheets = sheets,
                .i18n = i18n,
                .texts = texts,
                .styles = *this,
                .dialect = dialect} {}

}  // namespace qz
