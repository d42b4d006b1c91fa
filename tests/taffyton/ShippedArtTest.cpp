/*
 * Walks the shipped resources and loads them through the running game's own library, so a missing
 * or misnamed file fails here and not on a player's screen. The tests work from two sides: some
 * list the files on disk and check what each one refers to, others start from the names in the
 * catalogue and the stylesheets and look for the art behind them. Both sides end in the same few
 * helpers, which put the owner's name into the failure message. Counts of what was found keep a
 * loop over an empty folder from passing unnoticed.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Fonts.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/media/BuildingShapes.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/media/QZParticleLoader.hpp"
#include "qzkivolibrary/media/SoundInfo.hpp"
#include "qzkivolibrary/skeletal/Animation.hpp"
#include "qzkivolibrary/skeletal/AttachmentNames.hpp"
#include "qzkivolibrary/skeletal/RigCache.hpp"
#include "qzkivolibrary/skeletal/SkeletonData.hpp"
#include "qzkivolibrary/skeletal/Timelines.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/sheets/SheetInfo.hpp"
#include "qzkivolibrary/ui/style/FrameStyles.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/text/QZBitmapText.hpp"
#include "qzkivolibrary/ui/text/TextLayout.hpp"
#include "support/GameFixture.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/DecorationConfig.hpp"
#include "taffyton/config/FontNames.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/bases/BaseStylesheet.hpp"
#include "taffyton/screens/events/ContentEventsStylesheet.hpp"
#include "taffyton/screens/popups/PopupsStylesheet.hpp"
#include "taffyton/screens/shop/ContentShopStylesheet.hpp"

namespace taffyton::test {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;

/// Every picture, rig, shape, effect, font and sound that the build ships, read by the loaders that the game
/// reads them with, and every name that a rig or a stylesheet gives them.
class ShippedArtTest : public GameFixture {
protected:
    qz::QZLibrary& library() { return game().library; }
    const fs::path& resources() { return driver().engine().files.root(engine::Directory::Resources); }

    /// The resources' files of that extension under `folder`, as resource names.
    std::vector<std::string> filesIn(std::string_view folder, std::string_view extension) {
        // The paths are relative to the resources' root, begin with `folder` and use forward
        // slashes on every platform, so they can go straight to the loaders. A directory is walked
        // in no set order; sorting makes the failures come out alike from run to run. A folder
        // that does not exist throws.
        std::vector<std::string> found;
        for (const auto& file : fs::recursive_directory_iterator(resources() / folder)) {
            if (file.path().extension() == extension)
                found.push_back(file.path().lexically_relative(resources()).generic_string());
        }
        std::ranges::sort(found);
        return found;
    }

    /// The rigs among the JSON files: those with bones.
    std::vector<std::string> rigs() {
        // The raw text is searched, which spares parsing each file: any JSON under "assets" that
        // contains the quoted word counts as a rig, and sheets and effects without it drop out.
        std::vector<std::string> found = filesIn("assets", ".json");
        std::erase_if(found, [this](const std::string& path) {
            return driver().engine().files.read(path, engine::Directory::Resources).find("\"bones\"") ==
                   std::string::npos;
        });
        return found;
    }

    // A throw is reported and does not end the test, so one run lists all the missing pictures.
    // After a throw `image` is still null, so the second check fails as well and adds the sheet's
    // path to the message.
    void expectImage(const qz::ImageStyle& style, std::string_view who) {
        std::shared_ptr<engine::Image> image;
        EXPECT_NO_THROW(image = library().style.newImage(style)) << who << ": " << style.name;
        EXPECT_NE(image, nullptr) << who << ": " << style.name << " in " << style.sheet.sheetInfo;
    }

    // What a stylesheet may name: pictures, each state's picture, the edges of a box, and fonts.
    void expectNamed(std::string_view who, const qz::ImageStyle& style) { expectImage(style, who); }
    template <class State>
    void expectNamed(std::string_view who, const qz::StateImageStyle<State>& style) {
        // Without this check a style with no states would pass, as the loop below would have
        // nothing to do. The assertion leaves only this helper; the test goes on with the next
        // style.
        ASSERT_FALSE(style.states.empty()) << who;
        // The states differ only in their frame; they all draw from the one sheet of the style.
        for (const auto& [_, frame] : style.states) expectImage({frame, style.sheet}, who);
    }
    template <std::size_t N>
    void expectNamed(std::string_view who, const std::array<qz::ImageStyle, N>& styles) {
        for (const qz::ImageStyle& style : styles) expectImage(style, who);
    }
    void expectNamed(std::string_view who, const qz::TextStyle& style) {
        EXPECT_NE(library().bitmapText.loadFont(style.font), nullptr) << who << ": font " << style.font;
    }
    void expectNamed(std::string_view who, const qz::BoxStyle& box) {
        // The border's target is a variant. Only a border style held there directly, and not null,
        // is accepted; a box that holds any other alternative fails here.
        const auto* border = std::get_if<std::shared_ptr<const qz::BorderStyle>>(&box.border.target());
        ASSERT_TRUE(border != nullptr && *border) << who;
        for (const qz::BorderPiece* piece :
             {&(*border)->topBorder, &(*border)->bottomBorder, &(*border)->leftBorder,
              &(*border)->rightBorder, &(*border)->topLeftCorner, &(*border)->topRightCorner,
              &(*border)->bottomRightCorner, &(*border)->bottomLeftCorner}) {
            // A border need not have a picture on all eight sides and corners, so a piece without
            // an image style is passed over.
            if (piece->image.style() != nullptr) expectImage(*piece->image.style(), who);
        }
    }
    // Takes styles of different kinds in one call: the fold runs from left to right, and the type
    // of each argument picks its overload above. A new kind of style needs an overload of its own
    // before it can be listed.
    template <class... Styles>
    void expectAllNamed(std::string_view who, const Styles&... styles) {
        (expectNamed(who, styles), ...);
    }
};

// Starts from the descriptors on disk, so a new sheet is covered without a change here. Each one
// is loaded as a descriptor, as a sheet with frames, and as the pictures of its variants.
TEST_F(ShippedArtTest, EverySheetLoadsWithItsImagesAtEachScale) {
    int sheets = 0;
    for (std::string_view root : {"assets", "qzkivolibrary"}) {
        for (const std::string& descriptor : filesIn(root, ".json")) {
            if (!descriptor.ends_with("-sheet.json")) continue;
            ++sheets;
            // The loaders want two forms of one name. "assets/X/Art-sheet.json" gives the stem
            // "assets/X/Art-sheet", to which picture endings are added, and the dotted load path
            // "assets.X.Art-sheet".
            const std::string stem =
                descriptor.substr(0, descriptor.size() - std::string_view(".json").size());
            std::string loadPath = stem;
            std::ranges::replace(loadPath, '/', '.');
            const auto info = library().sheets.scaledImageSheet(loadPath);
            // Ends the test at the first descriptor that does not load, because the lines below
            // read through `info`.
            ASSERT_NE(info, nullptr) << descriptor;
            const qz::LoadedSheet sheet = library().sheets.newImageSheet({stem + ".png", loadPath});
            const std::size_t frames = info->getSheet().frames.size();
            EXPECT_GT(frames, 0U) << descriptor;
            for (std::size_t index = 0; index < frames; ++index) {
                // Going from index to name and back must return to the same index. Two frames with
                // the same name would break this, since a name can lead to only one of them.
                EXPECT_EQ(info->getFrameIndex(info->getFrameName(index)), index) << descriptor;
                EXPECT_NE(library().sheets.imageFromImageSheet(sheet, index), nullptr) << descriptor;
            }
            for (std::string_view variant : {"", "-ipad", "-ipadhd"}) {
                // Each variant is loaded by its full path, whichever picture the sheet loader used
                // above.
                EXPECT_NE(driver().engine().display.textures().load(stem + std::string(variant) + ".png"),
                          nullptr)
                    << stem << variant;
            }
        }
    }
    // A lower bound, so sheets can be added freely, but a lost folder or a changed file ending
    // still fails.
    EXPECT_GE(sheets, 64);
}

// Follows the names inside each rig outwards: attachments lead to frames of a sheet or to effects,
// and events lead back to the effects among the attachments.
TEST_F(ShippedArtTest, EveryRigFindsEachFrameAndEffectThatItNames) {
    // The screen transitions draw from the popups' sheet; every other rig from the sheets beside it.
    const std::map<std::string, std::string, std::less<>> sheetFolders{
        {"assets/Bases/", "assets/ContentPopups/"}};
    int rigCount = 0;
    for (const std::string& path : rigs()) {
        ++rigCount;
        // The slash stays on the folder, as the keys of the map have it:
        // "assets/Bases/ScreenAnimationPop.json" gives "assets/Bases/", which is then exchanged
        // for "assets/ContentPopups/".
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        const auto moved = sheetFolders.find(folder);
        const std::string sheetFolder = moved == sheetFolders.end() ? folder : moved->second;
        const auto rig = library().rigs.load(path);
        // The default skin is kept apart from the named ones, so it has to be added by hand or its
        // attachments would go unchecked. The pointers lead into the rig, which `rig` keeps alive
        // through the loop.
        std::vector<const qz::Skin*> skins{&rig->defaultSkin};
        for (const qz::Skin& skin : rig->skins) skins.push_back(&skin);
        // Filled from all the skins before any event is looked at, because an event may name an
        // effect from whichever skin holds it.
        std::set<std::string> emitters;
        for (const qz::Skin* skin : skins) {
            for (const qz::Skin::Entry& entry : skin->entries) {
                const auto names = qz::namesFromDataPath(entry.attachment.name);
                ASSERT_TRUE(names) << path << ": " << entry.attachment.name;
                if (const auto* frame = std::get_if<qz::SheetFrameName>(&*names)) {
                    // The sheet's name comes with an ending of six characters, as long as
                    // "-sheet", and SheetPaths::in is given the bare name: "Stands-sheet" becomes
                    // "Stands".
                    expectImage(
                        qz::ImageStyle{frame->imageName,
                                       qz::SheetPaths::in(sheetFolder, frame->sheetName.substr(
                                                                           0, frame->sheetName.size() - 6))},
                        path);
                } else if (const auto& custom = std::get<qz::CustomAttachmentName>(*names);
                           custom.customAttachmentType == "_em") {
                    // Other types of custom attachment are passed over.
                    emitters.insert(custom.customAttachmentName);
                }
            }
        }
        for (const qz::RigEvent& event : rig->events) {
            // An event "_em/smoke" needs an attachment named "smoke"; the four characters cut off
            // are the prefix. Events without the prefix are not checked, nor is an effect that no
            // event names.
            if (event.name.starts_with("_em/")) {
                EXPECT_TRUE(emitters.contains(event.name.substr(4))) << path << ": " << event.name;
            }
        }
        EXPECT_GT(rig->skeleton.width, 0) << path;
        EXPECT_GT(rig->skeleton.height, 0) << path;
    }
    EXPECT_GE(rigCount, 44);
}

/// The skins and the animations that the game asks of its rigs.
TEST_F(ShippedArtTest, EveryRigHasTheSkinsAndAnimationsThatTheGameAsksFor) {
    // Looks each name up with findAnimation, which answers null for an unknown one, so all the
    // missing animations of a rig are reported together.
    const auto expectAnimations = [this](const std::string& path, std::vector<std::string> names) {
        const auto rig = library().rigs.load(path);
        for (const std::string& name : names) {
            const qz::Animation* animation = rig->findAnimation(name);
            EXPECT_NE(animation, nullptr) << path << ": " << name;
        }
    };
    // Lists two named animations and one for each colour, counted from zero: paints("idle", "pop",
    // 13) gives "idle", "pop" and "set_color0" to "set_color12", fifteen names in all.
    const auto paints = [](std::string first, std::string second, int count) {
        std::vector<std::string> names{std::move(first), std::move(second)};
        for (int color = 0; color < count; ++color) names.push_back("set_color" + std::to_string(color));
        return names;
    };

    const Catalog& catalog = game().catalog;
    std::vector<const BuildingConfig*> buildings;
    for (const auto& kinds : {catalog.shopBuildings(), catalog.stands()}) {
        for (const BuildingConfig& kind : kinds) buildings.push_back(&kind);
    }
    std::set<std::string> rigFiles;
    for (const BuildingConfig* building : buildings) {
        const std::string path = ContentGameStylesheet::file(std::string(building->jsonName) + ".json");
        // Several buildings may share one rig, as the stands do. The insertion fails for a path
        // already seen, so each rig and its shape are checked once, and the set ends up holding
        // the distinct rigs.
        if (!rigFiles.insert(path).second) continue;
        expectAnimations(path, paints("idle", "off", 16));
        const auto rig = library().rigs.load(path);
        EXPECT_GT(rig->animation("idle").duration(), 0) << path;
        for (std::string_view skin : {"empty", "choco", "sugar", "gummy", "berry"}) {
            EXPECT_NE(rig->findSkin(skin), nullptr) << path << ": " << skin;
        }
        EXPECT_GT(game().buildingShapes.get(building->jsonName).size(), 0U) << path;
    }
    // Each stand shows its own picture in the rig that they share, and each landmark is a picture.
    for (const BuildingConfig& stand : catalog.stands()) {
        expectImage(
            {std::string(stand.id), qz::SheetPaths::in(ContentGameStylesheet::kResourcesFolder, "Stands")},
            "stands");
    }
    for (const DecorationConfig& decoration : kDecorationConfigs) {
        // The stone floor is the one decoration not looked for among the landmarks.
        if (decoration.id != kStoneFloor.id) {
            expectImage({std::string(decoration.id),
                         qz::SheetPaths::in(ContentGameStylesheet::kResourcesFolder, "Landmarks")},
                        "landmarks");
        }
    }
    // An exact count: a building that brings a rig of its own to the catalogue must raise it.
    EXPECT_EQ(rigFiles.size(), 20U);
    // The castles are not taken from the catalogue here, so their shapes are asked for by name,
    // "castle1" to "castle3".
    for (int world = 1; world <= 3; ++world) {
        EXPECT_GT(game().buildingShapes.get("castle" + std::to_string(world)).size(), 0U);
    }

    expectAnimations("assets/ContentGame/balloon.json", paints("idle", "pop", 13));
    expectAnimations("assets/ContentGame/repair.json", {"start", "loop", "end"});
    for (std::string_view transition :
         {"ScreenAnimationFadeBlack", "ScreenAnimationPop", "ScreenAnimationShop"}) {
        expectAnimations("assets/Bases/" + std::string(transition) + ".json", {"enter", "exit"});
    }
    for (std::string_view character :
         {"ContentCharacterMayor", "ContentCharacterBuilderBoy", "ContentCharacterBuilderGirl"}) {
        expectAnimations("assets/ContentEvents/" + std::string(character) + ".json",
                         {"happy", "idle", "sad"});
    }
    expectAnimations("assets/ContentEvents/ContentEvent.json", {"enter", "exit"});
    // Every JSON file in this folder that is not a sheet is taken for a rig and must have "idle".
    // A file of another kind put here would fail the test.
    for (const std::string& popup : filesIn("assets/ContentPopups", ".json")) {
        if (!popup.ends_with("-sheet.json")) expectAnimations(popup, {"idle"});
    }
    for (std::string_view cell :
         {"ContentShopItemBuilding", "ContentShopItemBuildingLocked", "ContentShopItemDecoration"}) {
        expectAnimations("assets/ContentShop/" + std::string(cell) + ".json", {"idle"});
    }
}

// Unpacks the groups of each stylesheet into their members and sends each member to the check for
// its type. The names given in the unpacking matter only within this test.
TEST_F(ShippedArtTest, EveryStylesheetFindsItsFramesAndFonts) {
    const ContentGameStylesheet& park = parkStyles();
    {
        // A structured binding must name exactly as many members as the struct has. Adding a style
        // to a group therefore stops this test from compiling until the style is unpacked here,
        // and it should then be passed to expectAllNamed too.
        const auto& [builders, levelImage] = park.image;
        expectAllNamed("park images", builders, levelImage);
        const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n] = park.text;
        expectAllNamed("park texts", a, b, c, d, e, f, g, h, i, j, k, l, m, n);
        const auto& [coins, gems, messages, settings, shop, tutorial, accept, locked, decline, paint,
                     selected, progressBase, progressIcon] = park.button;
        expectAllNamed("park buttons", coins, gems, messages, settings, shop, tutorial, accept, locked,
                       decline, paint, selected, progressBase, progressIcon);
        // The castle's pictures come from a function and not from a member, so no unpacking
        // reaches them. Three worlds of seven levels make 21 pictures.
        for (int world = 1; world <= 3; ++world) {
            for (int level = 1; level <= 7; ++level)
                expectImage(ContentGameStylesheet::castle(world, level), "castle");
        }
    }
    {
        const PopupsStylesheet& popups = popupStyles();
        const auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n] = popups.text;
        expectAllNamed("popup texts", a, b, c, d, e, f, g, h, i, j, k, l, m, n);
        const auto& [close, green, purple, greenLong, redLong, rainbow, orangeLong, orangeLongFull] =
            popups.button;
        expectAllNamed("popup buttons", close, green, purple, greenLong, redLong, rainbow, orangeLong,
                       orangeLongFull);
    }
    {
        const ContentEventsStylesheet& events = eventStyles();
        const auto& [title, description, buttonLabel, gameEventText, goLabel] = events.text;
        expectAllNamed("event texts", title, description, buttonLabel, gameEventText, goLabel);
        const auto& [close, closeSmall, greenLarge, greenSquare, rebootUniverse] = events.button;
        expectAllNamed("event buttons", close, closeSmall, greenLarge, greenSquare, rebootUniverse);
    }
    {
        const ContentShopStylesheet& shop = shopStyles();
        const auto& [background, counter, titleBar, holderBase, holderTop, check, coin, gem, notification,
                     pageMarker] = shop.image;
        expectAllNamed("shop images", background, counter, titleBar, holderBase, holderTop, check, coin, gem,
                       notification, pageMarker);
        const auto& [a, b, c, d, e, f, g, h, i, j, k] = shop.text;
        expectAllNamed("shop texts", a, b, c, d, e, f, g, h, i, j, k);
        // The plain letters are already taken by the texts in this block, hence the digit.
        const auto& [a2, b2, c2, d2, e2, f2, g2, h2, i2, j2, k2] = shop.button;
        expectAllNamed("shop buttons", a2, b2, c2, d2, e2, f2, g2, h2, i2, j2, k2);
    }
    expectAllNamed("boxes", baseStyles().candyBox, baseStyles().white);
    // Also catches trouble that was only logged while a picture or font still came back.
    EXPECT_THAT(takeErrors(), IsEmpty());
}

// Covers what the sheets and rigs leave over: particle effects, both kinds of font, and sounds.
TEST_F(ShippedArtTest, EveryEffectFontAndSoundLoads) {
    const std::string folder(ContentGameStylesheet::kResourcesFolder);
    int effects = 0;
    for (const std::string& path : filesIn(folder, ".json")) {
        // Effects are told from the other JSON files by this one quoted word in their text, much
        // as rigs are by theirs.
        if (driver().engine().files.read(path, engine::Directory::Resources).find("\"maxParticles\"") ==
            std::string::npos)
            continue;
        ++effects;
        EXPECT_NO_THROW((void)library().particles.newEmitter({.filePath = path, .assetsPath = folder}))
            << path;
    }
    // Exact, so an effect added to or removed from the folder has to be counted here.
    EXPECT_EQ(effects, 9);
    // The bursts of a tap on the grass take their colours' textures.
    for (std::string_view colour : {"red", "yellow", "green", "blue", "purple"}) {
        // Here the texture is named by the caller: "red" loads "red.json" from the folder together
        // with "red.png".
        EXPECT_NO_THROW(
            (void)library().particles.newEmitter({.filePath = folder + std::string(colour) + ".json",
                                                  .assetsPath = folder,
                                                  .textureFileName = std::string(colour) + ".png"}))
            << colour;
    }

    for (const char* font : {kPlainFont, kOutlinedFont})
        EXPECT_NE(library().bitmapText.loadFont(font), nullptr);
    // This font lies in the library's own folder, so the folder is passed along; the two fonts
    // above are found without one.
    EXPECT_NE(library().bitmapText.loadFont("QZTitle", "qzkivolibrary/QZAssets/Fonts/"), nullptr);
    for (std::string_view face : {"Default", "DefaultBold", "DefaultLight"}) {
        // The file and its use are checked apart: the face must be among the resources, and a text
        // measured with it must take up room.
        EXPECT_TRUE(driver().engine().files.exists("Fonts/" + std::string(face) + ".ttf",
                                                   engine::Directory::Resources))
            << face;
        const engine::PixelSize size = driver().engine().display.fonts().measure(
            {.text = "Taffyton", .font = std::string(face), .fontSize = 20});
        EXPECT_GT(size.width, 0) << face;
    }
    EXPECT_TRUE(driver().engine().files.exists("Fonts/LICENSE.txt", engine::Directory::Resources));

    const qz::SoundGroup& group = game().sounds.generalSoundGroup;
    // Exact as well: a sound added to the group must be counted here.
    EXPECT_EQ(group->size(), 59U);
    for (const qz::SoundPtr& sound : *group) {
        // A sound may be loaded already, and then it is not loaded a second time. Failing either
        // way, it is reported by its file.
        EXPECT_TRUE(library().audio.soundIsLoaded(sound) || library().audio.loadSound(sound)) << sound->file;
    }
    // The library's button sound is named by its path here and loaded apart from the game's group.
    const qz::SoundPtr button =
        qz::makeSound({.file = "qzkivolibrary/QZAssets/Sounds/snd_generic_button.ogg"});
    EXPECT_TRUE(library().audio.loadSound(button));
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(ShippedArtTest, ALineOfTextIsSetTheSameWhateverLineCameBefore) {
    // The "o" that ends the first line and the "T" that starts the second are a kerning pair of the plain
    // font; the pair must not narrow the space after "Taffyton!".
    const std::string lines[] = {"Welcome to", "Taffyton! I'm", "the Mayor."};
    // Collects the left edges of the letters on one line, in the order of the layout. Comparing
    // two such lists also compares how many letters there are.
    const auto xs = [](const qz::glyphkit::TextLayout& layout, std::size_t line) {
        std::vector<double> found;
        for (const auto& letter : layout.letters)
            if (letter.line == line) found.push_back(letter.topLeft.x);
        return found;
    };
    for (const char* name : {kPlainFont, kOutlinedFont}) {
        const auto font = library().bitmapText.loadFont(name);
        ASSERT_NE(font, nullptr);
        // Sets the three lines as one text, so that each line but the first has another before it.
        // The metrics and the last two arguments are the same as for the single lines below, which
        // leaves the preceding line as the only difference.
        const auto whole = qz::glyphkit::TextLayout::of(lines[0] + "\n" + lines[1] + "\n" + lines[2],
                                                        font->metrics, 20, 200);
        for (std::size_t line = 0; line < std::size(lines); ++line) {
            const auto alone = qz::glyphkit::TextLayout::of(lines[line], font->metrics, 20, 200);
            EXPECT_EQ(xs(whole, line), xs(alone, 0)) << name << ": " << lines[line];
        }
    }
}

}  // namespace
}  // namespace taffyton::test
