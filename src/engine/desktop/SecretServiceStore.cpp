/*
 * Keeps secrets in the desktop's secret service through libsecret, and turns to `fallback_` when
 * that cannot be had. Each operation first asks `library()`, which loads the library once. A
 * failed load or a call that ends in an error sets `fallback_`, and later operations go there
 * without trying the service again. Secrets already in the service are not carried over.
 */
#include "engine/desktop/SecretServiceStore.hpp"

#include <libsecret/secret.h>

#include <stdexcept>
#include <utility>

#include "engine/io/SharedLibrary.hpp"

namespace engine {

/// The secret service's library, with all that it links, loaded at the first use of the store: most runs
/// never keep a secret.
struct SecretServiceStore::Library {
    /// The secrets' schema is named after the application: "<id>.Credentials".
    explicit Library(const std::string& application)
        : schemaName(application + ".Credentials"),
          schema{schemaName.c_str(),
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
                 nullptr},
          library("libsecret-1.so.0"),
          lookup(library.find<decltype(secret_password_lookup_sync)>("secret_password_lookup_sync")),
          store(library.find<decltype(secret_password_store_sync)>("secret_password_store_sync")),
          clear(library.find<decltype(secret_password_clear_sync)>("secret_password_clear_sync")),
          free(library.find<decltype(secret_password_free)>("secret_password_free")),
          freeError(library.find<decltype(g_error_free)>("g_error_free")) {}
    // The schema points into `schemaName`: a copy or a move would leave it pointing into the old one.
    Library(const Library&) = delete;
    Library(Library&&) = delete;
    Library& operator=(const Library&) = delete;
    Library& operator=(Library&&) = delete;
    ~Library() = default;

    /// Whether the call failed to reach the service; takes the error.
    bool failed(GError* error) const {
        // Only the error tells a failure: a lookup that finds nothing also returns null, but
        // leaves no error.
        if (!error) return false;
        freeError(error);
        return true;
    }

    // Declared before `schema`, which takes its `c_str()`: members are initialised in the order of
    // their declaration.
    std::string schemaName;
    SecretSchema schema;
    // Must stand before the function pointers, which are looked up in it as they are initialised.
    SharedLibrary library;
    decltype(secret_password_lookup_sync)* lookup;
    decltype(secret_password_store_sync)* store;
    decltype(secret_password_clear_sync)* clear;
    decltype(secret_password_free)* free;
    decltype(g_error_free)* freeError;
};

SecretServiceStore::SecretServiceStore(std::string application) : application_(std::move(application)) {}

// Defined here, where `Library` is complete, because destroying `library_` needs the whole type.
SecretServiceStore::~SecretServiceStore() = default;

// After this call either the library is loaded or `fallback_` is set, so null comes back only
// together with a fallback. A failed load is not tried again.
const SecretServiceStore::Library* SecretServiceStore::library() {
    if (!library_ && !fallback_) {
        try {
            library_ = std::make_unique<const Library>(application_);
        } catch (const std::runtime_error&) {
            fallback_.emplace();
        }
    }
    return library_.get();
}

std::optional<std::string> SecretServiceStore::read(const std::string& name) {
    const Library* secrets = library();
    if (fallback_) return fallback_->read(name);
    GError* error = nullptr;
    // The attributes are pairs of name and value, ended by a null pointer; the names must be those
    // of the schema.
    gchar* secret = secrets->lookup(&secrets->schema, nullptr, &error, "application", application_.c_str(),
                                    "name", name.c_str(), nullptr);
    if (secrets->failed(error)) {
        fallback_.emplace();
        return std::nullopt;
    }
    // No secret of that name is an ordinary answer, so the service stays in use.
    if (!secret) return std::nullopt;
    // Copied first, since the library's own string has to go back through `secret_password_free`.
    std::string text(secret);
    secrets->free(secret);
    return text;
}

void SecretServiceStore::write(const std::string& name, const std::string& secret) {
    if (const Library* secrets = library(); secrets && !fallback_) {
        GError* error = nullptr;
        // The label is for people who look through their keyring, such as "park: token" for the
        // application "park" and the name "token". Lookups go by the attributes alone.
        const std::string label = application_ + ": " + name;
        secrets->store(&secrets->schema, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr,
                       &error, "application", application_.c_str(), "name", name.c_str(), nullptr);
        if (!secrets->failed(error)) return;
        fallback_.emplace();
    }
    // Reached without a library, with an earlier fallback, or just after the service failed, so a
    // secret that the service did not take is still handed on.
    fallback_->write(name, secret);
}

void SecretServiceStore::remove(const std::string& name) {
    if (const Library* secrets = library(); secrets && !fallback_) {
        GError* error = nullptr;
        secrets->clear(&secrets->schema, nullptr, &error, "application", application_.c_str(), "name",
                       name.c_str(), nullptr);
        // Clearing a name that was never stored gives no error, and so counts as done.
        if (!secrets->failed(error)) return;
        fallback_.emplace();
    }
    fallback_->remove(name);
}

}  // namespace engine
