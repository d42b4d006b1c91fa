#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

/// The platform's protected store of secrets, one text a name.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    [[nodiscard]] virtual std::optional<std::string> read(const std::string& name) = 0;
    virtual void write(const std::string& name, const std::string& secret) = 0;
    virtual void remove(const std::string& name) = 0;
};

/// Holds the secrets for the run only.
class MemoryCredentialStore final : public CredentialStore {
public:
    [[nodiscard]] std::optional<std::string> read(const std::string& name) override {
        const auto found = secrets_.find(name);
        return found == secrets_.end() ? std::nullopt : std::optional(found->second);
    }
    void write(const std::string& name, const std::string& secret) override { secrets_[name] = secret; }
    void remove(const std::string& name) override { secrets_.erase(name); }

private:
    std::map<std::string, std::string> secrets_;
};

}  // namespace engine
