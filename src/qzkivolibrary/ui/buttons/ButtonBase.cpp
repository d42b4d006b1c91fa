/*
 * Passes the context's display to the group and leaves `buttonConfig_` for the derived look to
 * fill.
 */
#include "qzkivolibrary/ui/buttons/ButtonBase.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {

ButtonBase::ButtonBase(const UiContext& ui) : Group(ui.engine.display) {}

}  // namespace qz
