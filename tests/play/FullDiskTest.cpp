#include <cerrno>
#include <filesystem>

#include "support/BuildingsFixture.hpp"

namespace taffyton::test {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

class FullDisk : public BuildingsFixture {
protected:
    FullDisk() { options.device = *engine::DeviceInfo::preset("simulator"); }  // where every save is a file

    void fill(bool full) {
        driver().engine().files.setFaultInjector(
            full ? engine::FileSystem::FaultInjector([](engine::FileOperation operation, const fs::path&) {
                return operation == engine::FileOperation::Write ? ENOSPC : 0;
            })
                 : engine::FileSystem::FaultInjector{});
    }
    bool says(std::string_view text) { return driver().state().shows(text); }
};

TEST_F(FullDisk, IsToldOnceThePlayPlaysOnAndAllIsSavedOnceThereIsRoom) {
    setBalance(coins(500));
    setBalance(gems(100));
    park();
    fill(true);
    const int house = buy("gingerbread_house", kLeftPlot);
    driver().wait(800);
    EXPECT_TRUE(says("Your park could not be saved"));
    EXPECT_THAT(takeErrors(), Contains(HasSubstr("No space left on device")));
    dismissPopup();

    const int stand = buy("stand_hotdog", kFrontPlot);
    driver().wait(800);
    EXPECT_FALSE(says("Your park could not be saved")) << "the player is told once";
    EXPECT_EQ(balance(), 350);
    EXPECT_EQ(balance(kCreditHardCurrency), 90);

    fill(false);
    driver().suspend();  // which saves everything
    driver().resume();
    driver().wait(800);
    EXPECT_TRUE(says("saved again"));
    dismissPopup();
    (void)takeErrors();

    driver().crashAndRestart();
    park();
    EXPECT_EQ(balance(), 350);
    EXPECT_EQ(balance(kCreditHardCurrency), 90);
    EXPECT_EQ(game().savedBuildings.len(), stand);
    EXPECT_NE(stateOf(house), "build");
    EXPECT_NE(stateOf(stand), "build");
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace taffyton::test
