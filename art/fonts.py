"""The game's and the library's fonts, all from Dosis. Its licence ships as Fonts/LICENSE.txt."""
from art.kit.assets import BitmapFont, SystemFont

CHARACTERS = "".join(map(chr, [*range(0x20, 0x7F), *range(0xA0, 0x100)])) + "ŒœŸ–—‘’“”•…€™"


def assets():
    yield BitmapFont("TaffyPlain.fnt", "Dosis-ExtraBold", CHARACTERS, scale=1.04)
    yield BitmapFont("TaffyOutline.fnt", "Dosis-ExtraBold", CHARACTERS, letter_spacing=.03, outline=.08, drop=.05)
    yield BitmapFont("qzkivolibrary/QZAssets/Fonts/QZTitle.fnt", "Dosis-ExtraBold", CHARACTERS, scale=1.1,
                     letter_spacing=.03)
    yield SystemFont("Fonts/Default.ttf", "Dosis-SemiBold")
    yield SystemFont("Fonts/DefaultBold.ttf", "Dosis-Bold")
    yield SystemFont("Fonts/DefaultLight.ttf", "Dosis-Medium")
