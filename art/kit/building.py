"""The rig that every ride, the worker house and the stands are made from. docs/art.md walks through one."""
import copy

from art.kit.assets import PARK
from art.kit.geometry import HALF_H, HALF_W
from art.kit.rig import Rig

THEMES = "choco", "sugar", "gummy", "berry"

# What the paint shop deals out. They multiply a near-white layer, and each stands out against grass.
PAINTS = {
    "raspberry": "#FF4F93", "sky": "#5FA8FF", "orange": "#FFA838", "violet": "#CB78FF",
    "cherry": "#FF4A55", "lemon": "#FFE04A", "lagoon": "#3FD2E0", "bubblegum": "#FFA3CF",
    "blueberry": "#7478F2", "peach": "#FF9478", "spearmint": "#35C79A", "fuchsia": "#F25CDD",
    "lime": "#C4EE4A", "caramel": "#D0894E", "lavender": "#C3B4FF", "coconut": "#FFF8EE",
}


def themed(prefix, draw):
    """The four theme frames of a building's sheet: `prefix`_deco_`theme`, each drawn by draw(theme)."""
    return {f"{prefix}_deco_{theme}": draw(theme) for theme in THEMES}


class BuildingRig(Rig):
    """Add the slots back to front and key `idle`; the paints, the skins and "off" follow from them.

    The origin is the tile that anchors the building: the middle of a footprint of three tiles a side, and half a
    tile above the middle of one of two. The building reaches `height` units above it. Attachments without a
    "/" are frames of the building's own sheet. `paint` names its colour when new.

    `idle` must key everything it moves at time 0 and end as it starts. Its first instant is also how the
    building stands when off. Only the paints key colours, so hide things with show() or scale().
    """

    def __init__(self, name, height, paint="raspberry", tiles=3):
        depth = HALF_H * (tiles + 1 - tiles % 2)
        super().__init__(f"{PARK}{name}.json", (2 * HALF_W * tiles, height + depth))
        self.name = name
        self.idle = self.animation("idle")
        self._paints = [PAINTS[paint]] + [colour for other, colour in PAINTS.items() if other != paint]
        for i in range(len(self._paints)):
            self.animation(f"set_color{i}")
        for skin in "empty", *THEMES:
            self.skin(skin, {})

    def painted(self, *slots):
        """Makes the slots take the building's paint. Returns the first."""
        for slot in slots:
            self.recolour(slot, self._paints[0])
            for i, colour in enumerate(self._paints):
                self.animation(f"set_color{i}").colour(slot, {0: colour})
        return slots[0]

    def decoration(self, name, frames, **place):
        """A slot that is empty until the park has a theme. `frames` is a frame's name with {} for the theme, or
        maps some themes to frames.
        """
        self.slot(name, **place)
        if isinstance(frames, str):
            frames = {theme: frames.format(theme) for theme in THEMES}
        for theme, frame in frames.items():
            self.skin(theme, {name: frame})
        return name

    def data(self):
        idle = self.idle.data()
        if not idle:
            raise ValueError("a building needs an idle animation")
        if any("color" in timelines for timelines in idle.get("slots", {}).values()):
            raise ValueError("only the paints may key a building's colours")
        finished = copy.deepcopy(self)
        finished.rest_at_start_of("idle", "off")
        return Rig.data(finished)

    def _attach(self, skin, slot, key, attachment):
        return super()._attach(skin, slot, key, attachment if "/" in attachment else f"{self.name}/{attachment}")
