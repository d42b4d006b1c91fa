#pragma once

#include "qzkivolibrary/core/CoreContext.hpp"

namespace qz {

class ImageSheets;
class QZBackKeyListeners;
class QZBitmapText;
class QZButtonDebug;
class QZI18n;
class QZStyle;
class QZText;
class QZUI;
class WidgetLibrary;

/// What screens and widgets are built with. `QZLibrary` owns it; keep it by reference.
struct UiContext : CoreContext {
    ImageSheets& sheets;
    QZI18n& i18n;
    QZBitmapText& bitmapText;
    QZText& texts;
    QZStyle& style;
    QZUI& legacyUi;
    QZBackKeyListeners& backKey;
    QZButtonDebug& buttonDebug;
    WidgetLibrary& widget;
};

}  // namespace qz
