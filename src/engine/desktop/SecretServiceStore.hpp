#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/native/CredentialStore.hpp"

namespace engine {

/// Keeps secrets in the desktop's secret service, in its default collection, so that they outlive the run
/// without ever lying in a plain file. When the session has no secret service, which the first use finds
/// out, or that cannot load the service's library, they stay in memory for the run.
class SecretServiceStore final : public CredentialStore {
public:
    /// `application` names the secrets' owner, as the service lists them, and their schema.
    explicit SecretServiceStore(std::string application);
    SecretServiceStore(const SecretServiceStore&) = delete;
    SecretServiceStore& operator=(const SecretServiceStore&) = delete;
    ~SecretServiceStore() override;

    [[nodiscard]] std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, const std::string& secret) override;
    void remove(const std::string& name) override;

    /// Whether the secrets reach the service; false once a use has found none.
    [[nodiscard]] bool reachesService() const { return !fallback_; }

private:
    struct Library;

    /// Loads the library at the first use; null once the secrets have fallen back to memory.
    [[nodiscard]] const Library* library();

    std::string application_;
    std::unique_ptr<const Library> library_;
    std::optional<MemoryCredentialStore> fallback_;
};

}  // namespace engine
