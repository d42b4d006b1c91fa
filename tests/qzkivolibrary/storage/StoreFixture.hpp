/*
 * Gives storage tests a temporary folder with real files in it and a sink that gathers reported
 * errors, so a test can damage a file by hand and then look at what a store made of it.
 */
#pragma once

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/FileSystem.hpp"
#include "support/RecordingSinks.hpp"
#include "support/TempDirectory.hpp"

namespace qz::test {

/// Real files and an error sink, without a library.
struct StoreFixture {
    // Empties the sink as it reads it, so a later call returns just the errors reported since this
    // one.
    std::vector<std::string> takeErrors() { return std::exchange(errors.messages, {}); }

    void put(const std::string& name, std::string_view contents) const {
        root.write("documents/" + name, contents);
    }

    [[nodiscard]] std::string contentsOf(const std::string& name) const {
        return files.readIfPresent(name, engine::Directory::Documents).value_or("(missing)");
    }

    [[nodiscard]] std::vector<std::string> documents() const {
        return files.list("", engine::Directory::Documents);
    }

    // Must stay declared before files, whose folders are built from root.path(), because members
    // are initialised in order of declaration.
    support::TempDirectory root;
    engine::FileSystem files{
        {.documents = root.path() / "documents", .resources = root.path() / "resources", .durable = false}};
    RecordingErrorSink errors;

    const Json oldPark = R"({"castle": 3, "rides": ["coaster", "flume"]})"_json;
    const Json newPark = R"({"castle": 4, "rides": ["coaster", "flume", "tunnel"]})"_json;
};

}  // namespace qz::test
