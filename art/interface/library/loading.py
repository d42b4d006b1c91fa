"""The loading screen's strip: a word, and three sweets that arrive one by one."""
from art.interface.library.common import LIBRARY
from art.interface.treats import gumball
from art.kit.assets import Sheet
from art.kit.palette import MINT, RASPBERRY, YELLOW
from art.kit.ui import Art, title


def loading(sweets):
    art = Art(86, 26).add(title("Loading", -15.4, -0.6, 15))
    for i, flavour in enumerate((RASPBERRY, YELLOW, MINT)[:sweets]):
        gumball(art, 17 + i * 10, 2, 3.2, flavour)
    return art


def assets():
    yield Sheet(LIBRARY + "QZContentLoading/QZContentLoading", {f"loading{i + 1}": loading(i) for i in range(4)})
