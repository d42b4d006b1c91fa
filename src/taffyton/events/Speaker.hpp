#pragma once

namespace taffyton {

/// Who speaks in an event's dialog.
enum class Character { Mayor, Cherry, Ginger };

/// How they look meanwhile.
enum class Mood { Happy, Idle, Sad };

}  // namespace taffyton
