/*
 * Plays the remote tag container from a JSON object in memory. `serveRemotely` sets up a Google
 * build, registers the container as a plugin and returns it, so that a test can change `values` or
 * read `tablesRead` while the library uses the same object.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "qzkivolibrary/storage/tags/QZNTagsManager.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {

struct FakeContainer final : QZNTagsManager {
    explicit FakeContainer(Json contents) : values(std::move(contents)) {}

    // Accepts only the Google id that `serveRemotely` configures; "A-1" would be refused.
    bool init(const std::string& containerId) override { return containerId == "G-1"; }
    std::optional<std::string> getTable(const std::string& key) override {
        ++tablesRead;
        // A table travels as JSON text, so the stored value is serialized again; a missing key
        // gives nothing.
        return values.contains(key) ? std::optional(values[key].dump()) : std::nullopt;
    }
    std::string getString(const std::string& key) override { return values.value(key, ""); }
    std::optional<double> getNumber(const std::string& key) override { return jsonAs<double>(values[key]); }
    std::optional<bool> getBoolean(const std::string& key) override { return jsonAs<bool>(values[key]); }
    void pushString(const std::string& key, const std::string& value) override { values[key] = value; }
    void pushNumber(const std::string& key, double value) override { values[key] = value; }
    void pushBoolean(const std::string& key, bool value) override { values[key] = value; }

    Json values;
    int tablesRead = 0;
};

/// Makes the fixture's build a Google one whose remote configuration holds the values.
inline std::shared_ptr<FakeContainer> serveRemotely(LibraryFixture& fixture, const Json& values) {
    fixture.config.store = {.google = true};
    fixture.config.tags.containerIds = {{"appleId", "A-1"}, {"googleId", "G-1"}};
    auto container = std::make_shared<FakeContainer>(values);
    // Has to happen before the engine's first use, when the fixture copies its plugins into the
    // engine.
    fixture.plugins.add<QZNTagsManager>(container);
    return container;
}

}  // namespace qz::test
