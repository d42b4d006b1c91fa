"""How every popup comes and goes: the park dims, and the box springs up."""

from art.kit.rig import EASE_IN, OVERSHOOT, Rig

DIM = ("#FFFFFF", .55)
CLEAR = ("#FFFFFF", 0)


def assets():
    rig = Rig("assets/Bases/ScreenAnimationPop.json", size=(480, 320))
    fade = rig.part("fade", "contentPopups/fade", scale=64)
    content = rig.part("content", "_group/content")
    rig.animation("enter").colour(fade, {0: CLEAR, .2: DIM}).scale(content, {0: .01, .3: 1}, OVERSHOOT)
    rig.animation("exit").colour(fade, {0: DIM, .2: CLEAR}).scale(content, {0: 1, .05: 1.05, .2: .01}, EASE_IN)
    yield rig
