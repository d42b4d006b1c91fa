"""What the three castles share: their box, their sheets and their hit shape."""
from art.kit.assets import PARK, Frame, HitShape, Sheet

LEVELS = range(1, 8)
BOX = 264, 348  # round the middle of the 6 by 6 footprint; the camera sees 179 units above that


def castle_assets(world, draw):
    """A sheet for each `draw(level)`. One outline serves all levels, so it is traced round a middling one."""
    drawings = {level: draw(level) for level in LEVELS}
    for level, drawing in drawings.items():
        yield Sheet(f"{PARK}Castle{world}-{level}", {f"castle{world}_0{level}": Frame(drawing, BOX)})
    yield HitShape(f"castle{world}", [drawings[1], drawings[5]])
