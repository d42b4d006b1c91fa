#pragma once

namespace engine {

/// The places that the application keeps files in. `Resources` is what ships with it, and is read-only.
enum class Directory { Documents, Caches, Temporary, Resources };

}  // namespace engine
