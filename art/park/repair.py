"""A wrench that tightens a nut in a cloud of sugar, over a building that has just been mended."""
from art.kit.assets import PARK, Sheet
from art.kit.geometry import oval, polar, rounded, shift
from art.kit.iso import Art, gloss, linear, tube
from art.kit.palette import RED, STEEL, VANILLA, WHITE, YELLOW
from art.kit.props import floss
from art.kit.rig import EASE_IN, EASE_OUT, OVERSHOOT, SMOOTH, Rig, sampled, wave

START, LOOP, END = .25, .9, .3
TUGS = 3
SLACK, TIGHT = -80, -20  # the wrench's angles
PUFFS = (-21, 5, .9), (21, 7, .8), (-12, -13, .85), (12, -12, 1), (0, 14, 1)


def nut():
    art = Art()
    face = rounded([polar(8, i * 60) for i in range(6)], 1.4)
    art.solid(face, YELLOW)
    art.solid(oval(0, 0, 3.6), YELLOW, linear((-3, -3), (3, 3), (0, YELLOW.line), (1, YELLOW.dark)))
    gloss(art, (0, 0), 6, width=1.2)
    return art


def wrench():
    """Its jaws close round the origin, and its handle hangs down."""
    art = Art()
    head = "M-7,-9.6C-16,-3 -14,9 -4,13L-4,20H4L4,13C14,9 16,-3 7,-9.6L7,3.8L0,8L-7,3.8Z"
    art.solid(shift(oval(0, 0, 3.4, 9), 0, 17), STEEL)
    art.solid(head, STEEL)
    art.line("M-10.4,-3Q-11.8,2 -9.4,6", WHITE, 1.3)
    tube(art, [(0, 21), (0, 39)], 9, RED, VANILLA, 7.4)
    return art


def smoke():
    art = Art()
    floss(art, (0, 0), 13, 10.5, VANILLA, 8)
    return art


def assets():
    yield Sheet(PARK + "Repair", {"nut": nut(), "smoke": smoke(), "wrench": wrench()})

    rig = Rig(PARK + "repair.json", size=(92, 80))
    start, loop, end = map(rig.animation, ("start", "loop", "end"))
    for i, (x, y, size) in enumerate(PUFFS):
        puff = rig.part(f"puff{i}", "repair/smoke", at=(x, y), scale=size)
        start.scale(puff, {0: .01, START: 1}, OVERSHOOT).move(puff, {0: (-x, -y), START: (0, 0)}, EASE_OUT)
        loop.scale(puff, sampled(lambda phase: 1 + .16 * wave(phase, TUGS) * (-1) ** i, LOOP, TUGS * 8))
        end.move(puff, {0: (0, 0), END: (x * .7, y * .7 - 6)}, EASE_OUT).fade(puff, {0: 1, END: 0}, EASE_IN)
    tools = rig.bone("tools")
    spanner = rig.part("wrench", "repair/wrench", parent=tools, angle=SLACK)
    fixing = rig.part("nut", "repair/nut", parent=tools, angle=SLACK)
    start.scale(tools, {0: .01, START: 1}, OVERSHOOT)
    end.scale(tools, {0: 1, END / 3: 1.15, END: .01}, SMOOTH)

    # The wrench ratchets back after each tug, and the nut stays where it was left.
    beat, swing = LOOP / TUGS / 2, TIGHT - SLACK
    loop.turn(spanner, {i * beat: i % 2 * swing for i in range(TUGS * 2 + 1)}, SMOOTH)
    loop.turn(fixing, {i * beat: (i + 1) // 2 * swing for i in range(TUGS * 2 + 1)}, SMOOTH)
    yield rig
