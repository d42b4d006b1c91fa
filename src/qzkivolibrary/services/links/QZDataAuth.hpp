#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "qzkivolibrary/core/Json.hpp"

namespace qz {

class QZNativeInfo;

/// What a signature may cover besides the data.
enum class SigningType { DeviceId };

struct SigningOptions {
    std::set<SigningType> types{};
};

/// A record is authentic when its digest matches; its data comes back either way, for the caller to judge.
struct Authentication {
    bool authentic = false;
    /// Null when the record has no data.
    std::shared_ptr<const Json> data{};
};

/// Signs tables that travel between the maker's apps with a digest over a key that they share, and checks
/// such signatures. The record is `{"contents": {"data", "options"}, "__hash"}`, and the digest is the SHA-1
/// of the key followed by the compact JSON of `contents`, in lower-case hexadecimal.
class QZDataAuth {
public:
    /// The key is a setting of the build. Without one, every record is still signed, so that the format
    /// stays the same, but none is authentic.
    QZDataAuth(std::string key, const QZNativeInfo& nativeInfo);

    [[nodiscard]] Json secureData(const Json& data, const std::optional<SigningOptions>& options = {}) const;
    [[nodiscard]] Authentication authenticateData(const Json& record) const;

private:
    [[nodiscard]] std::string digestOf(const Json& contents, bool withDevice) const;

    std::string key_;
    const QZNativeInfo& nativeInfo_;
};

}  // namespace qz
