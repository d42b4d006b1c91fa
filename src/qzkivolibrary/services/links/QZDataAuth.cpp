#include "qzkivolibrary/services/links/QZDataAuth.hpp"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/net/Digests.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"

namespace qz {
namespace {

constexpr std::string_view kHashField = "__hash";

std::string_view spelling(SigningType type) {
    switch (type) {
        case SigningType::DeviceId: return "deviceID";
    }
    return {};
}

/// A set travels as a record of names that are true.
Json setOf(const std::set<SigningType>& types) {
    Json set = Json::object();
    for (const SigningType type : types) set[std::string(spelling(type))] = true;
    return set;
}

/// Only a field `types` of the contents can ask for the device, which the signing side never writes.
bool coversDevice(const Json& contents) {
    const Json* types = findField(contents, "types");
    if (types == nullptr) return false;
    const Json* device = findField(*types, spelling(SigningType::DeviceId));
    return device != nullptr && *device != false;
}

}  // namespace

QZDataAuth::QZDataAuth(std::string key, const QZNativeInfo& nativeInfo)
    : key_(std::move(key)), nativeInfo_(nativeInfo) {}

Json QZDataAuth::secureData(const Json& data, const std::optional<SigningOptions>& options) const {
    Json contents = Json::object();
    if (!data.is_null()) contents["data"] = data;
    if (options && !options->types.empty()) contents["options"] = setOf(options->types);
    Json record = Json::object();
    record[std::string(kHashField)] = digestOf(contents, false);
    record["contents"] = std::move(contents);
    return record;
}

Authentication QZDataAuth::authenticateData(const Json& record) const {
    const Json* found = findField(record, "contents");
    const Json contents = found != nullptr ? *found : Json::object();
    Authentication answer;
    if (const Json* data = findField(contents, "data")) answer.data = std::make_shared<const Json>(*data);
    const Json* hash = findField(record, kHashField);
    answer.authentic = !key_.empty() && hash != nullptr && hash->is_string() &&
                       hash->get<std::string>() == digestOf(contents, coversDevice(contents));
    return answer;
}

std::string QZDataAuth::digestOf(const Json& contents, bool withDevice) const {
    std::string seed = key_ + encodeJson(contents);
    if (withDevice) seed += nativeInfo_.getDeviceId().value_or("");
    return engine::sha1Hex(seed);
}

}  // namespace qz
