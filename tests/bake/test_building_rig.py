import unittest

from art.kit.building import BuildingRig
from tools.bake.pose import posed


def ride():
    """Its idle animation starts far from the pose in which its bones and slots were made."""
    rig = BuildingRig("ride", height=60)
    car = rig.part("car", "front", at=(10, -20), angle=15, scale=2)
    post, flag = rig.painted(rig.slot("post", "post")), rig.slot("flag", "flag")
    rig.idle.move(car, {0: (5, 3), 2: (-5, 1)}).turn(car, {0: 30, 2: 50}).scale(car, {0: .5, 2: 1})
    rig.idle.show(car, {0: "back", 1: "front"}).order({0: [flag, car], 1: [car, flag]})
    return rig, post


def picture(rig, animations, time):
    return [(shown.attachment, *(round(value, 2) for value in shown[1:5])) for shown in posed(rig.data(), animations, time)]


class BuildingRigTest(unittest.TestCase):
    def test_it_rests_and_turns_off_in_the_first_pose_of_idle(self):
        for animations in [], ["off"], ["idle"]:
            self.assertEqual(picture(ride()[0], animations, 0),
                             [("ride/flag", 0, 0, 0, 1), ("ride/post", 0, 0, 0, 1), ("ride/back", 15, -17, 45, 1)])

    def test_idle_moves_as_written_and_off_undoes_all_of_it(self):
        rig, _ = ride()
        self.assertEqual(picture(rig, ["idle"], 1),
                         [("ride/front", 10, -18, 55, 1.5), ("ride/post", 0, 0, 0, 1), ("ride/flag", 0, 0, 0, 1)])
        self.assertEqual(picture(rig, ["idle", "off"], 1), picture(rig, [], 0))

    def test_idle_may_not_key_colours_or_start_late(self):
        for mistake in lambda rig, post: rig.idle.fade(post, {0: 1}), lambda rig, _: rig.idle.turn("root", {1: 5}):
            rig, post = ride()
            mistake(rig, post)
            self.assertRaises(ValueError, rig.data)
