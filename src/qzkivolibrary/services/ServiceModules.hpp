#pragma once

namespace qz {

struct ServicesContext;

/// Defines whatever of the services is found by a path: the loading screen, the feedback entry, the dialogs'
/// stylesheets, and the actions that an interaction from remote configuration may name.
void defineServiceModules(const ServicesContext& services);

}  // namespace qz
