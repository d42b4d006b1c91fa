#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

/// What the digests that a store recorded as it wrote a save say of the bytes that it reads back.
enum class Soundness {
    Unrecorded,  ///< no digest was recorded (an earlier build wrote it, or the record is lost): as it reads
    Sound,       ///< the bytes are what was written
    Damaged,     ///< they are not
};

/// The digest of exactly these bytes.
[[nodiscard]] std::uint32_t digestOf(std::string_view bytes);
/// Sound when the bytes' digest is among `written`; unrecorded when there is none.
[[nodiscard]] Soundness soundnessOf(std::string_view bytes, const std::vector<std::uint32_t>& written);

/// A line of a record of digests: the words after a check of their own, so that damage to the record is
/// known and the record then taken for none, rather than for damage of the saves.
[[nodiscard]] std::string sealed(std::string_view words);
/// The words of a sealed line, or nothing when its check does not hold.
[[nodiscard]] std::optional<std::string> unsealed(std::string_view line);
[[nodiscard]] std::string hexDigest(std::uint32_t digest);
[[nodiscard]] std::optional<std::uint32_t> parseHexDigest(std::string_view text);

/// The record that a store of files keeps beside its saves, one sealed line a write: "<digest> <name>"
/// before a file is renamed into place, and "- <name>" once it is set aside. Only appended to between two
/// rewrites, so that a kill leaves at most a last line cut short, which is not read.
class DigestLog {
public:
    explicit DigestLog(std::string_view text);

    /// The digests written under the name since it was last set aside, oldest first. Empty when there are
    /// none, or the record holds a damaged line and is lost.
    [[nodiscard]] const std::vector<std::uint32_t>& of(const std::string& name) const;
    /// The names that have digests.
    [[nodiscard]] std::set<std::string, std::less<>> names() const;
    /// Whether each line is sound and whole.
    [[nodiscard]] bool isSound() const { return sound_; }
    /// Takes back the name's last digest when it is `digest`: that of a write that never came to its rename.
    void withdraw(std::string_view name, std::uint32_t digest);
    /// The same record in a line for each of the last `kept` digests of each name.
    [[nodiscard]] std::string compacted(std::size_t kept) const;

    [[nodiscard]] static std::string written(std::string_view name, std::uint32_t digest);
    [[nodiscard]] static std::string setAside(std::string_view name);

private:
    std::map<std::string, std::vector<std::uint32_t>, std::less<>> digests_;
    bool sound_ = true;
    bool lost_ = false;
};

}  // namespace qz
