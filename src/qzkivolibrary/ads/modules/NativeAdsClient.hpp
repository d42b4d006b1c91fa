#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The native-ads service's client, which the app's native part registers among the engine's plugins. It
// completes each request with what it knows of the device, and downloads each ad's icon into the caches.

namespace qz {

class NativeAdsClient {
public:
    class Ad {
    public:
        virtual ~Ad() = default;

        /// In the app's caches directory.
        [[nodiscard]] virtual std::string iconFile() const = 0;
        /// In the system's browser.
        virtual void openClickTarget() = 0;
        virtual void confirmImpression() = 0;
    };
    using AdPtr = std::shared_ptr<Ad>;

    /// Called once, with a message on failure.
    using Completion = std::function<void(const std::string& error, const std::vector<AdPtr>& ads)>;

    class Request {
    public:
        virtual ~Request() = default;

        virtual void setParameter(const std::string& name, const std::string& value) = 0;
        virtual void start(Completion completion) = 0;
    };

    virtual ~NativeAdsClient() = default;

    [[nodiscard]] virtual std::shared_ptr<Request> createRequest() = 0;
};

/// What a build without the client has: every request fails.
class AbsentNativeAdsClient final : public NativeAdsClient {
public:
    [[nodiscard]] std::shared_ptr<Request> createRequest() override;
};

}  // namespace qz
