/*
 * Adds a traceback to each failure and passes both to the subclass's hooks.
 */
#include "qzkivolibrary/core/ErrorSink.hpp"

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Traceback.hpp"

#include <exception>

namespace qz {

void ErrorSink::sendErrorHit(std::string_view description, std::source_location where) {
    onErrorHit(description, traceback(where));
}

void ErrorSink::reportCaught(std::source_location where) {
    try {
        // Rethrows the exception in flight to sort it by type.
        throw;
    } catch (const AssertionError& error) {
        // An assertion knows its own place, which is closer than the catch site.
        onSafeCallError(error.what(), traceback(error.where()));
    } catch (const std::exception& error) {
        onSafeCallError(error.what(), traceback(where));
    } catch (...) {
        onSafeCallError("unknown error", traceback(where));
    }
}

}  // namespace qz
