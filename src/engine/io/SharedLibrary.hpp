#pragma once

#include <string>

namespace engine {

/// A shared library that is opened when it is first needed rather than with the program, for those that
/// most runs never use: each one linked to the program lengthens every start. Once opened, it stays for the
/// rest of the process, since such libraries may have registered their own clean-up for its exit: opening
/// it again only finds it, and dropping one lets go of that opening alone.
class SharedLibrary {
public:
    /// Throws `std::runtime_error` with the loader's reason when it cannot be opened.
    explicit SharedLibrary(const std::string& name);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&&) = delete;
    ~SharedLibrary();

    /// Throws `std::runtime_error` when the library has no such function.
    template <class Function>
    [[nodiscard]] Function* find(const char* name) const {
        return reinterpret_cast<Function*>(address(name));
    }

private:
    [[nodiscard]] void* address(const char* name) const;

    std::string name_;
    void* handle_;
};

}  // namespace engine
