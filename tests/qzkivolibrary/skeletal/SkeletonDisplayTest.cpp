/*
 * Checks how SkeletonDisplay turns a posed skeleton into display nodes: their place, scale,
 * colour, order and lifetime. A subclass supplies a plain square for each picture and logs
 * creations and removals. A test builds a rig with show(), changes the pose, and reads the node
 * through back(), which updates the transforms first. Both slots hang on one bone, so moving it
 * should move both nodes.
 */
#include "qzkivolibrary/skeletal/SkeletonDisplay.hpp"

#include <fmt/format.h>

#include "RigTesting.hpp"
#include "engine/display/Shapes.hpp"
#include "support/EngineFixture.hpp"
#include "support/RecordingSinks.hpp"

namespace qz::test {
namespace {

using namespace ::testing;

/// Shows a square for every attachment, and notes which come and go.
class Squares : public SkeletonDisplay {
public:
    using SkeletonDisplay::SkeletonDisplay;

    std::vector<std::string> log;

private:
    // The square is 2 by 2 whatever size the attachment states, so a test can tell whether that
    // size was applied.
    Built<engine::Node> createImage(const Attachment& attachment) override {
        log.push_back(attachment.name);
        return engine::makeNode<engine::Rect>(display(), engine::Size{2, 2});
    }
    void destroyImage(const Built<engine::Node>&) override { log.emplace_back("destroyed"); }
};

class SkeletonDisplayTest : public support::EngineFixture {
protected:
    /// Two slots on one bone; `fields` go into the attachment of the one at the back.
    static std::shared_ptr<const SkeletonData> rigWith(std::string_view fields) {
        // `fields` follows a comma in the JSON, so it must hold at least one member; that is why
        // show() defaults to a harmless "x". Its braces need no doubling, as fmt does not parse
        // inserted text.
        return rigFrom(
            fmt::format(R"({{"bones": [{{"name": "b", "x": 10, "y": 20, "scaleY": 2, "length": 8}}],
            "slots": [{{"name": "back", "bone": "b", "attachment": "one", "additive": true}},
                      {{"name": "front", "bone": "b", "attachment": "top"}}],
            "skins": {{"default": {{
                "back": {{"one": {{"width": 50, "height": 50, {}}}, "two": {{"width": 1, "height": 1}},
                          "zone": {{"type": "boundingbox"}}, "net": {{"type": "mesh"}},
                          "cloth": {{"type": "skinnedmesh"}}}},
                "front": {{"top": {{"width": 1, "height": 1}}}}}}}}}})",
                        fields));
    }

    void show(std::string_view fields = R"("x": 0)") {
        rig = display.create<Squares>(rigWith(fields));
        rig->updateWorldTransform();
    }
    // The local pose: a change here reaches the nodes with the next updateWorldTransform.
    BonePose& bone() { return rig->pose().getRootBone()->local; }
    // Updates before it looks, so pose changes made just before are included. The slot must be
    // showing a node, since the result is used without a null check.
    engine::Node& back() {
        rig->updateWorldTransform();
        return *rig->getObjectFromSlot("back");
    }

    std::shared_ptr<Squares> rig;
};

TEST_F(SkeletonDisplayTest, PlacesNodesWithTheYAxisTurnedDown) {
    show(R"("x": 3, "y": 1, "scaleX": 0.5, "rotation": 180)");
    bone().rotation = 90;
    // The offset (3, 1) becomes (3, 2) by the bone's scale and (-2, 3) by its turn of 90 degrees.
    // Added to (10, 20) this is (8, 23), and y is then negated.
    EXPECT_THAT(back().position(), IsAt(8, -23));
    EXPECT_THAT(back().scale(), IsAt(0.5, 2));
    // Bone and attachment turn by 90 + 180, and the downward y axis reverses the sign.
    EXPECT_EQ(back().rotation(), -270);
    EXPECT_EQ(back().width(), 2) << "the attachment's size is not applied";
    EXPECT_EQ(back().blendMode(), engine::BlendMode::Add);

    bone().flipX = true;
    // The flip mirrors the offset's -2 to 2, so x is 12. One flip also reverses the direction of
    // rotation, and the second flip below turns it back.
    EXPECT_THAT(back().position(), IsAt(12, -23));
    EXPECT_THAT(back().scale(), IsAt(-0.5, 2));
    EXPECT_EQ(back().rotation(), 270);
    bone().flipY = true;
    EXPECT_EQ(back().rotation(), -270);
}

// The bone doubles its y axis. A picture turned by a quarter has its own x axis lying there, so
// the factors swap to (2, 1). Near 0 degrees a turn of 0.1 is still accepted, while 0.3 brings the
// warning.
TEST_F(SkeletonDisplayTest, UnevenScaleFollowsQuarterTurnsAndWarnsOnceOfOthers) {
    const struct {
        const char* fields;
        engine::Vec2 scale;
        bool warns;
    } cases[] = {
        {R"("rotation": 0.1)", {1, 2}, false},  {R"("rotation": 0.3)", {1, 2}, true},
        {R"("rotation": -90)", {2, 1}, false},  {R"("rotation": 270)", {2, 1}, false},
        {R"("scaleY": 0)", {1, 0.0002}, false},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(printedBy([&] { show(one.fields); }).starts_with("WARNING: Non-uniform"), one.warns)
            << one.fields;
        // back() updates the same rig a second time, and the warning must not come again.
        EXPECT_EQ(printedBy([&] { EXPECT_EQ(back().scale(), one.scale); }), "") << one.fields;
    }
}

TEST_F(SkeletonDisplayTest, KeepsWhatTheOwnerAddsEvenThroughAScaleOfZero) {
    show();
    // The owner's changes are made on the node itself. Later updates have to add to them and not
    // write over them.
    back().translate({0, 5});
    back().scaleBy({3, 3});
    bone().position.x = 11;
    bone().scale = {0, 0};
    // The bone gives (11, -20) and the owner's 5 is kept on top.
    EXPECT_THAT(back().position(), IsAt(11, -15));
    EXPECT_THAT(back().scale(), IsAt(0, 0));
    bone().scale = {2, 1};
    // The bone's (2, 1) times the owner's 3. The factor must survive the zero scale, from which it
    // cannot be worked back.
    EXPECT_THAT(back().scale(), IsAt(6, 3));
}

TEST_F(SkeletonDisplayTest, TintsByRigAndSlotWheneverThoseChange) {
    show();
    rig->pose().findSlot("back")->color = {1, 0.5, 0.5, 0.8};
    rig->pose().setColor({0.5, 1, 1, 0.5});
    // Colours multiply channel by channel: 0.5 * 1, 1 * 0.5 and 1 * 0.5. The alpha, 0.5 * 0.8,
    // goes to the node and not into the fill.
    EXPECT_EQ(back().fillColor(), (engine::Color{0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(back().alpha(), 0.4);
    back().setFillColor(engine::kBlack);
    // Rig and slot colours have not changed since, so the update inside back() leaves the owner's
    // black in place.
    EXPECT_EQ(back().fillColor(), engine::kBlack);
}

TEST_F(SkeletonDisplayTest, ReplacesNodesInPlaceAndFollowsTheDrawOrder) {
    show();
    const engine::Node& first = back();
    rig->pose().setAttachment("back", "zone");
    EXPECT_EQ(&back(), &first) << "a bounding box leaves the node alone";
    rig->pose().setAttachment("back", "two");
    // The new node takes the old one's place among the children, still behind "front".
    EXPECT_EQ(rig->indexOf(back()), 0);
    EXPECT_TRUE(first.isRemoved());
    rig->pose().setDrawOrder({1, 0});
    EXPECT_EQ(rig->indexOf(back()), 1);

    rig->pose().setAttachment("back", std::nullopt);
    rig->updateWorldTransform();
    EXPECT_EQ(rig->numChildren(), 1);
    // A replaced node is destroyed before its successor is created, and the bounding box appears
    // nowhere.
    EXPECT_THAT(rig->log, ElementsAre("one", "top", "destroyed", "two", "destroyed"));
}

TEST_F(SkeletonDisplayTest, NeverDrawsAMesh) {
    for (const char* mesh : {"net", "cloth"}) {
        show();
        const engine::Node& first = back();
        rig->pose().setAttachment("back", mesh);
        EXPECT_EQ(&back(), &first) << mesh << " leaves the node it finds alone";

        // Starting from an empty slot shows the other half of the rule: a mesh creates no node of
        // its own.
        rig->pose().setAttachment("back", std::nullopt);
        rig->updateWorldTransform();
        rig->pose().setAttachment("back", mesh);
        rig->updateWorldTransform();
        EXPECT_EQ(rig->getObjectFromSlot("back"), nullptr) << mesh;
        EXPECT_THAT(rig->log, ElementsAre("one", "top", "destroyed")) << mesh;
    }
}

// The update ends at the first node that something else removed. "front" comes later in the draw
// order, so it keeps x 10 although its bone has moved to 99.
TEST_F(SkeletonDisplayTest, StopsAtANodeRemovedBehindItsBack) {
    show();
    back().removeSelf();
    bone().position.x = 99;
    rig->updateWorldTransform();
    EXPECT_EQ(rig->getObjectFromSlot("front")->x(), 10);
}

TEST_F(SkeletonDisplayTest, ReportsEachMissingPictureOnceAndStillDrawsTheBones) {
    // The base class itself, which has no picture for either attachment.
    const auto plain = display.create<SkeletonDisplay>(rigWith(R"("x": 0)"));
    plain->debug = true;
    EXPECT_EQ(printedBy([&] {
                  for (int frame = 0; frame < 4; ++frame) plain->updateWorldTransform();
              }),
              "Error creating image: one\nError creating image: top\n");
    ASSERT_EQ(plain->numChildren(), 1);
    // The bone starts at (10, -20) on the display and is 8 long, so it reaches x 18; the drawing
    // extends 3 units around its start to the other sides.
    EXPECT_EQ(plain->contentBounds(), (engine::Box{7, -23, 18, -17}));
}

}  // namespace
}  // namespace qz::test
