"""The close button in the web view's header."""
from art.interface.buttons import cross
from art.interface.library.common import LIBRARY
from art.kit.assets import Image
from art.kit.ui import Art


def assets():
    yield Image(LIBRARY + "QZClose_button.png", Art(44, 44).put(cross(36)))
