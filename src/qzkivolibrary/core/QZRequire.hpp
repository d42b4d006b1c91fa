#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace qz {

class ErrorSink;
struct ConfigQZ;

/// Base name to the module path that serves it instead.
using QZRequireConfig = std::map<std::string, std::string, std::less<>>;

class ModuleNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The registry of whatever is found by a dotted path that is data: sheet descriptors, store back ends,
/// versioned names. Each module is built once, when it is first asked for, and then kept.
class QZRequire {
public:
    QZRequire(ErrorSink& errors, const ConfigQZ& configQZ, QZRequireConfig substitutions = {});

    /// Adds the module at exactly this path. A body that throws is a module that fails to load.
    template <class Module>
    void define(std::string path, std::function<std::shared_ptr<Module>()> body) {
        addSearcher<Module>([own = std::move(path), run = std::move(body)](const std::string& asked) {
            return asked == own ? run() : nullptr;
        });
    }

    /// Adds a whole family of modules, such as the descriptors in a folder. The searcher yields null for
    /// a path it does not have, and throws for one it has but cannot load. Later searchers go first.
    template <class Module>
    void addSearcher(std::function<std::shared_ptr<Module>(const std::string& path)> searcher) {
        searchers_.push_back({typeid(Module), [search = std::move(searcher)](const std::string& path) {
                                  return std::const_pointer_cast<std::remove_const_t<Module>>(search(path));
                              }});
    }

    /// The module that serves the path, after substitution and the search among superseded versions.
    /// Null when there is none, silently, or when it fails to load, which is sent as an error event.
    template <class Module>
    [[nodiscard]] std::shared_ptr<Module> require(std::string_view path) {
        return std::static_pointer_cast<Module>(memoised({typeid(Module), std::string(path)}));
    }

    /// The module of exactly this path. Throws ModuleNotFound, or what its loading threw.
    template <class Module>
    [[nodiscard]] std::shared_ptr<Module> oldRequire(std::string_view path) {
        return std::static_pointer_cast<Module>(loadOrThrow({typeid(Module), std::string(path)}));
    }

    /// Lets go of every module served, so that those built on the library's services go before them.
    void unloadAll() {
        memo_.clear();
        loaded_.clear();
    }

    /// Changes apply to the paths that have not been served yet.
    [[nodiscard]] QZRequireConfig& substitutions() { return substitutions_; }

private:
    using Key = std::pair<std::type_index, std::string>;
    using Value = std::shared_ptr<void>;

    struct Searcher {
        std::type_index type;
        std::function<Value(const std::string&)> search;
    };

    Value memoised(const Key& key);
    Value resolve(const Key& key);
    [[nodiscard]] std::optional<std::string> substituteFor(const std::string& baseName) const;
    Value loadAndReport(const Key& key);
    Value loadOrThrow(const Key& key);
    Value load(const Key& key);

    ErrorSink& errors_;
    const ConfigQZ& configQZ_;
    QZRequireConfig substitutions_;
    std::vector<Searcher> searchers_;
    std::map<Key, Value> loaded_;  // null while a module loads, and for good once it has failed
    std::map<Key, Value> memo_;
    std::map<Key, std::string> firstFailures_;
};

/// The path of a sibling of the module at `origin`; each "../" in the name goes one folder up.
[[nodiscard]] std::string relativePath(std::string_view name, std::string_view origin);

}  // namespace qz
