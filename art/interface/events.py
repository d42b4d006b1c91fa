"""The characters, their speech balloon and the figures on the map, with the rigs that move them."""
from art.interface.builders import CHERRY, GINGER_GIRL, builder_pose
from art.interface.buttons import bt_close_notpressed, cross, sweet
from art.interface.figures import FEET, mapevent_kid1, mapevent_kid2, worker
from art.interface.icons import icon_coin, icon_gem, sized
from art.interface.mayor import mayor
from art.interface.plates import iced_biscuit, wrapped_toffee
from art.interface.treats import cake_castle, ice_cream_skelter, pancake_tower
from art.kit.assets import HitShape, Sheet, named
from art.kit.palette import BLUE, CUSTARD, GREEN, MINT, RASPBERRY, ROSE, SUGAR, VIOLET, WHITE
from art.kit.rig import EASE_IN, EASE_OUT, LINEAR, SMOOTH, Rig
from art.kit.shapes import DROP, HEART, moved, oval, scalloped, slab, tube, walk
from art.kit.ui import Art, drop_shadow, fill, gloss, glow, linear

FOLDER = "assets/ContentEvents/"
MOODS = "idle", "happy", "sad"  # in the order of a builder's frames
BUILDERS = {"builder1": CHERRY, "builder2": GINGER_GIRL}


def event_balloon(width, height):
    """A speech balloon of piped icing with its tail towards the speaker on the left."""
    art = Art(width + 52, height + 16)
    tail = moved("M14,-16 L14,12 C-4,14 -18,4 -23,-12 C-12,-7 0,-8 14,-16 Z", -width / 2, 6)
    rim = scalloped(slab(0, 0, width - 4, height - 4, 28, 2), 15, 3.6)
    art.under(drop_shadow(rim, 4)).solid(rim + tail, ROSE, 2.2)
    sheet = slab(0, -0.6, width - 14, height - 15, 23, 2)
    pearls = [(x, y) for x, y, _, _ in walk(slab(0, -0.4, width - 5.6, height - 6.2, 27, 2), 15)[:-1]
              if x > -width / 2 + 8 or abs(y - 4) > 18]
    art.add(*(fill(oval(x + 0.3, y + 0.6, 1.6), ROSE.dark) + fill(oval(x, y, 1.5), WHITE) for x, y in pearls))
    return art.solid(sheet + moved("M14,-10 L14,7.4 C-1,8.6 -10,3 -15,-5 C-6,-3 3,-4 14,-10 Z", -width / 2, 6),
                     CUSTARD._replace(line=ROSE.dark), 1.8, linear((0, WHITE), (1, CUSTARD.base)), casts=1.4)


def world_button(picture, flavour):
    art = Art(96, 84).put(sweet(92, 72, flavour, 18), 0, 6)
    return art.add(fill(oval(0, 2, 42, 32), glow(WHITE, 0.7))).put(picture, 0, -3, 0.9)


def builderemote_happy():
    art = Art(36, 36)
    for x, y, scale, turn in (-4, 4, 1.9, -12), (10.6, -10, 0.9, 18):
        art.solid(moved(HEART, x, y, scale, turn), RASPBERRY, scale * 0.8)
    return art.add(gloss("M-10,-3 C-12.6,-2.6 -13.4,0 -12.6,2.6", 1.7))


def builderemote_question():
    art = Art(36, 36).solid(tube("M-6.4,-7 C-6,-16 8.6,-16 8,-6.6 C7.8,-2 1,-2 0.8,3", 6.4) + oval(0.6, 12, 3.8),
                            VIOLET, 1.3)
    return art.add(gloss("M0,-14.2 C-3,-14 -5.6,-12.4 -6.8,-9.6", 1.5))


def builderemote_worried():
    art = Art(36, 36)
    for x, y, scale, turn in (-4, 3, 2.3, 14), (10, -8, 1.2, 24):
        art.solid(moved(DROP, x, y, scale, turn), BLUE, scale * 0.7)
    return art.add(gloss("M-7.4,2.6 C-9.4,4.6 -9.6,7 -8.6,9", 1.7))


def frame(name):
    return "contentEvents/" + name


def character(name, poses, emotes):
    """A rig whose origin is the middle of the figure. `poses` and `emotes` give a frame for each mood."""
    rig = Rig(f"{FOLDER}ContentCharacter{name}.json", size=(116, 192))
    feet = rig.bone("feet", (0, 92))
    body = rig.slot("body", frame(poses["idle"]), feet, at=(0, -92))
    emote = rig.part("emote", at=(-44, -160), parent=feet, angle=-10)

    # Two hops, each a crouch, a stretch and a soft landing, then a rest.
    hop = {0: (0, 1, 1), .12: (0, 1.04, .94), .32: (-8, .98, 1.03), .52: (0, 1.04, .95), .72: (-5, .99, 1.02),
           .9: (0, 1.02, .97), 1.05: (0, 1, 1), 1.5: (0, .995, 1.012), 2.4: (0, 1, 1)}
    happy = rig.animation("happy")
    happy.move(feet, {time: (0, lift) for time, (lift, _, _) in hop.items()}, SMOOTH)
    happy.scale(feet, {time: (wide, tall) for time, (_, wide, tall) in hop.items()}, SMOOTH)
    idle = rig.animation("idle").scale(feet, {0: 1, 1.2: (.99, 1.018), 2.4: 1}, SMOOTH)
    idle.turn(feet, {0: -.7, 1.2: .7, 2.4: -.7}, SMOOTH)
    sad = rig.animation("sad").scale(feet, {0: (1.01, .985), 1: (.995, 1.01), 1.5: (1.02, .965), 2.4: (1.01, .985)},
                                     SMOOTH)
    sad.turn(feet, {0: 1, 1.2: -.5, 2.4: 1}, SMOOTH)

    for mood in MOODS:
        animation = rig.animation(mood).show(body, {0: frame(poses[mood])})
        animation.show(emote, {0: frame(emotes[mood]) if mood in emotes else None})
        animation.move(emote, {0: (0, 0), 1.2: (0, -4), 2.4: (0, 0)}, SMOOTH)
        animation.scale(emote, {0: .8, .6: .9, 1.2: .8, 1.8: .9, 2.4: .8}, SMOOTH)
    return rig


def people():
    """Drops a figure on to its tile, keeps it fidgeting and whisks it away."""
    rig = Rig(FOLDER + "people.json", size=(35, 36))
    feet = rig.bone("feet", (0, 4))
    slot = rig.slot("people", "_img/people", feet, at=(0, -FEET))
    enter = rig.animation("enter").fade(slot, {0: 0, .12: 1})
    enter.move(feet, {0: (0, -26), .28: (0, 0), .36: (0, 0), .48: (0, -4), .6: (0, 0)},
               [EASE_IN, LINEAR, EASE_OUT, EASE_IN])
    enter.scale(feet, {0: (.6, .9), .26: (.9, 1.12), .34: (1.2, .78), .48: (.96, 1.05), .6: 1}, SMOOTH)
    idle = rig.animation("idle").turn(feet, {0: 0, .3: -5, .7: 5, 1: 0, 1.9: 0}, SMOOTH)
    idle.move(feet, {0: (0, 0), 1.2: (0, 0), 1.38: (0, -3), 1.56: (0, 0), 1.9: (0, 0)}, SMOOTH)
    idle.scale(feet, {0: 1, 1: 1, 1.18: (1.08, .9), 1.38: (.96, 1.05), 1.6: (1.06, .93), 1.9: 1}, SMOOTH)
    leave = rig.animation("exit").fade(slot, {0: 1, .25: 1, .42: 0}).turn(feet, {0: 0})
    leave.move(feet, {0: (0, 0), .14: (0, 0), .42: (0, -24)}, EASE_OUT)
    leave.scale(feet, {0: 1, .14: (1.2, .78), .42: (.4, 1.1)}, SMOOTH)
    return rig


def assets():
    frames = {
        "bt_biggreen_notpressed": sweet(91, 47, GREEN),
        "bt_closesmalll_notpressed": cross(26),
        "bt_letsgo_notpressed": sweet(66, 34, GREEN, 10),
        "bt_restartcandy_notpressed": world_button(cake_castle(), ROSE),
        "bt_restarticecream_notpressed": world_button(ice_cream_skelter(), BLUE),
        "bt_restartpancake_notpressed": world_button(pancake_tower(), MINT),
        "event_balloon": event_balloon(248, 180),
        "event_header": wrapped_toffee(VIOLET),
        "holder_minievent": iced_biscuit(312, 56, CUSTARD),
        "icon_coin": sized(icon_coin(), 26),
        "icon_gem": sized(icon_gem(), 26),
        "mapevent_worker1": worker(CHERRY),
        "mapevent_worker2": worker(GINGER_GIRL),
        "mayor01": mayor("happy"),
        "mayor02": mayor("sad"),
    } | named(bt_close_notpressed, builderemote_happy, builderemote_question, builderemote_worried, mapevent_kid1,
              mapevent_kid2)
    emotes = {"idle": "builderemote_question", "happy": "builderemote_happy", "sad": "builderemote_worried"}
    for rig_name, (prefix, builder) in zip(("BuilderBoy", "BuilderGirl"), BUILDERS.items()):
        poses = {mood: f"{prefix}_0{number}" for number, mood in enumerate(MOODS, 1)}
        frames |= {name: builder_pose(builder, mood) for mood, name in poses.items()}
        yield character(rig_name, poses, emotes)
    yield character("Mayor", {"idle": "mayor01", "happy": "mayor01", "sad": "mayor02"}, {})
    yield people()
    yield Sheet(FOLDER + "ContentEvents", frames)
    # Larger than the figures, which are small for a finger.
    yield HitShape("mapevent", [Art(28, 40).solid(slab(0, -11, 24, 36, 10), SUGAR)])
