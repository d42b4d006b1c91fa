#pragma once

#include "qzkivolibrary/old/QZFBV1.hpp"
#include "qzkivolibrary/old/QZFBV2.hpp"
#include "qzkivolibrary/old/TwitterV1.hpp"

#include <optional>
#include <string>

namespace qz {
class ErrorSink;
class QZAnalytics;
class QZRequire;
class QZSettingsFile;
class TableStore;
}  // namespace qz

namespace qz::old {

/// The settings of the superseded social clients; their addresses are empty as shipped.
struct SocialModulesConfig {
    v1::QZFBConfig fbV1{};
    v2::QZFBConfig fbV2{};
    /// Absent: the tweet module throws at each use.
    std::optional<v1::TwitterKeys> twitter{};
    std::string twitterApiBase{};
};

struct SocialModulesServices {
    engine::Engine& engine;
    QZSettingsFile& settings;
    QZAnalytics& analytics;
    ErrorSink& errors;
    TableStore& documents;
};

/// Adds the superseded social clients under their versioned names: "QZFB-v1", "QZFB-v2", "QZTwitter-v1", and
/// the microblog client "ExternalLibraries.Twitter-v1". Each is made when it is first asked for.
void defineSocialModules(QZRequire& modules, const SocialModulesServices& services,
                         const SocialModulesConfig& config);

}  // namespace qz::old
