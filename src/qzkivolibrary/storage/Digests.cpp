/*
 * Compares saved bytes with recorded CRC-32 digests and keeps the text log that holds those
 * digests. Every line of the log carries a digest of its own words, and the DigestLog constructor
 * replays the lines in order into a map from name to digests. The static functions write the very
 * layout that the constructor parses, so the two must change together.
 */
#include "qzkivolibrary/storage/Digests.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/io/Checksum.hpp"

namespace qz {

std::uint32_t digestOf(std::string_view bytes) {
    return engine::crc32(bytes);
}

Soundness soundnessOf(std::string_view bytes, const std::vector<std::uint32_t>& written) {
    if (written.empty()) return Soundness::Unrecorded;
    return std::ranges::find(written, digestOf(bytes)) == written.end() ? Soundness::Damaged
                                                                        : Soundness::Sound;
}

std::string hexDigest(std::uint32_t digest) {
    return fmt::format("{:08x}", digest);
}

std::optional<std::uint32_t> parseHexDigest(std::string_view text) {
    std::uint32_t digest = 0;
    if (text.size() != 8) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), digest, 16);
    // from_chars stops without an error at the first character that is no hex digit, so "12g45678"
    // is caught only by the test of `end`.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return digest;
}

std::string sealed(std::string_view words) {
    return fmt::format("{} {}", hexDigest(digestOf(words)), words);
}

std::optional<std::string> unsealed(std::string_view line) {
    if (line.size() < 9 || line[8] != ' ') return std::nullopt;
    const std::string_view words = line.substr(9);
    // A check that does not parse is an empty optional, which equals no digest, so it fails here
    // as well.
    if (parseHexDigest(line.substr(0, 8)) != digestOf(words)) return std::nullopt;
    return std::string(words);
}

DigestLog::DigestLog(std::string_view text) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) {
            sound_ = false;  // a line cut short by a kill, whose write then never came to its rename
            break;
        }
        const auto words = unsealed(text.substr(0, end));
        text.remove_prefix(end + 1);
        const auto space = words ? words->find(' ') : std::string::npos;
        // `space` can be 8 only when `words` has a value, so the dereference is guarded. Only the
        // first space divides the line, and a name may contain more.
        const auto digest = space == 8 ? parseHexDigest(std::string_view(*words).substr(0, 8)) : std::nullopt;
        if (!words || (!digest && words->substr(0, space) != "-")) {
            sound_ = false;
            lost_ = true;
            continue;
        }
        auto& digests = digests_[words->substr(space + 1)];
        if (digest) {
            digests.push_back(*digest);
        } else {
            digests.clear();
        }
    }
    // The damaged line may have held a file's latest digest, and without it a good file would be
    // taken for damaged. With no digests at all, soundnessOf answers Unrecorded instead.
    if (lost_) digests_.clear();
}

const std::vector<std::uint32_t>& DigestLog::of(const std::string& name) const {
    static const std::vector<std::uint32_t> kNone;
    const auto found = digests_.find(name);
    return found == digests_.end() ? kNone : found->second;
}

std::set<std::string, std::less<>> DigestLog::names() const {
    std::set<std::string, std::less<>> names;
    for (const auto& [name, digests] : digests_) {
        if (!digests.empty()) names.insert(name);
    }
    return names;
}

void DigestLog::withdraw(std::string_view name, std::uint32_t digest) {
    const auto found = digests_.find(name);
    if (found != digests_.end() && !found->second.empty() && found->second.back() == digest)
        found->second.pop_back();
}

std::string DigestLog::compacted(std::size_t kept) const {
    std::string text;
    for (const auto& [name, digests] : digests_) {
        // Of 5 digests with `kept` at 2, those at 3 and 4 are written. The comparison keeps the
        // unsigned subtraction from wrapping when there are fewer than `kept`.
        const std::size_t first = digests.size() > kept ? digests.size() - kept : 0;
        for (std::size_t index = first; index < digests.size(); ++index)
            text += written(name, digests[index]);
    }
    return text;
}

std::string DigestLog::written(std::string_view name, std::uint32_t digest) {
    return sealed(fmt::format("{} {}", hexDigest(digest), name)) + '\n';
}

std::string DigestLog::setAside(std::string_view name) {
    return sealed(fmt::format("- {}", name)) + '\n';
}

}  // namespace qz
