"""The glaze over the engine's own alerts, which the engine finds by this path."""
from art.interface.plates import title_glaze
from art.kit.assets import Image
from art.kit.palette import RASPBERRY


def assets():
    # The alerts' card is 300 wide; the glaze overhangs it a little on each side, as it does on the popups.
    yield Image("Alerts/Header.png", title_glaze(RASPBERRY, 154))
