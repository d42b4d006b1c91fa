#include "engine/desktop/SecretServiceStore.hpp"

#include <libsecret/secret.h>

#include <utility>

namespace engine {
namespace {

const SecretSchema kSchema{"org.taffyton.Credentials",
                           SECRET_SCHEMA_NONE,
                           {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                            {"name", SECRET_SCHEMA_ATTRIBUTE_STRING},
                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                           0,
                           nullptr,
                           nullptr,
                           nullptr,
                           nullptr,
                           nullptr,
                           nullptr,
                           nullptr};

/// Whether the call failed to reach the service; takes the error.
bool failed(GError* error) {
    if (!error) return false;
    g_error_free(error);
    return true;
}

}  // namespace

SecretServiceStore::SecretServiceStore(std::string application) : application_(std::move(application)) {}

std::optional<std::string> SecretServiceStore::read(const std::string& name) {
    if (fallback_) return fallback_->read(name);
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(&kSchema, nullptr, &error, "application",
                                                application_.c_str(), "name", name.c_str(), nullptr);
    if (failed(error)) {
        fallback_.emplace();
        return std::nullopt;
    }
    if (!secret) return std::nullopt;
    std::string text(secret);
    secret_password_free(secret);
    return text;
}

void SecretServiceStore::write(const std::string& name, const std::string& secret) {
    if (!fallback_) {
        GError* error = nullptr;
        const std::string label = application_ + ": " + name;
        secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                   nullptr, &error, "application", application_.c_str(), "name", name.c_str(),
                                   nullptr);
        if (!failed(error)) return;
        fallback_.emplace();
    }
    fallback_->write(name, secret);
}

void SecretServiceStore::remove(const std::string& name) {
    if (!fallback_) {
        GError* error = nullptr;
        secret_password_clear_sync(&kSchema, nullptr, &error, "application", application_.c_str(), "name",
                                   name.c_str(), nullptr);
        if (!failed(error)) return;
        fallback_.emplace();
    }
    fallback_->remove(name);
}

}  // namespace engine
