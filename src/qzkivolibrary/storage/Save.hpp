#pragma once

namespace qz {

/// Whether a change is written at once, or stays in memory until its store is next saved.
enum class Save { Now, Later };

}  // namespace qz
