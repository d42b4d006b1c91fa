#include <gmock/gmock.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "qzkivolibrary/core/Assert.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZCreditsTest : LibraryFixture {
    QZCreditsTest() { startWith({{"coins", 100}, {"gems", 5}}); }

    void startWith(QZCreditsConfig starting) {
        config.credits = [starting](const QZTagsManager&) { return starting; };
    }
    QZCredits& credits() { return library().credits; }
    Json stored(std::string name = "QZCreditsFile.json") {
        return library().tableToDisk.read({name}).value();
    }
};

TEST_F(QZCreditsTest, StartingValuesFillOnlyWhatIsMissing) {
    EXPECT_EQ(credits().getCredits("unknown"), 0);
    EXPECT_EQ(stored().dump(), R"({"coins":100,"gems":5})");
    credits().setCredits("coins", 0);
    credits().deleteCredits("gems");

    restart();
    startWith({{"coins", 100}, {"gems", 7}, {"paint", 2}});
    EXPECT_EQ(stored().dump(), R"({"coins":0,"gems":7,"paint":2})");
}

TEST_F(QZCreditsTest, AChangeIsSavedAndThenAnnounced) {
    std::vector<std::string> heard;
    const auto listener = bus().registerListener(kCreditsChanged / "gems", [&](const CreditChange& change) {
        heard.push_back(fmt::format("{} to {}, saved {}, file {}", change.previousValue, change.newValue,
                                    change.saved, stored()["gems"].dump()));
    });
    EXPECT_EQ(credits().removeCredits("gems", 8), -3);
    credits().addCredits("coins");
    EXPECT_EQ(credits().addCredits("gems", 1, Save::Later), -2);
    engine().notify(engine::ApplicationEvent::Suspend);
    EXPECT_EQ(stored().dump(), R"({"coins":101,"gems":-2})");
    credits().deleteCredits("gems");
    EXPECT_THROW(credits().addCredits("gems", std::nan("")), AssertionError);

    EXPECT_THAT(heard, ElementsAre("5 to -3, saved true, file -3", "-3 to -2, saved false, file -3"));
}

TEST_F(QZCreditsTest, ADamagedBalanceOrNameCostsOnlyItself) {
    for (const Json& saved : {R"({"coins": "250", "gems": [1], "paint": 4})"_json,
                              R"({"coins": "250", "gemr": 500, "paint": 4})"_json}) {
        library().tableToDisk.write(saved, {"QZCreditsFile.json"});
        const QZCredits reopened(core(), library().tableToDisk,
                                 QZCreditsConfig{{"coins", 0}, {"gems", 5}, {"paint", 0}});

        EXPECT_EQ(stored().dump(), R"({"coins":250,"gems":5,"paint":4})");
        EXPECT_EQ(stored("QZCreditsFile.json-damaged"), saved);
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr(saved.contains("gemr") ? "'gemr'" : "'gems'")));
    }

    // Without a configuration, every name is the caller's.
    library().tableToDisk.write(R"({"berry": 3})"_json, {"QZCreditsFile.json"});
    EXPECT_EQ(QZCredits(core(), library().tableToDisk, std::nullopt).getCredits("berry"), 3);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

}  // namespace
}  // namespace qz::test
