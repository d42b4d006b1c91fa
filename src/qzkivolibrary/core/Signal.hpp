#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qz {

/// One word of a signal. Words compare by their text: 5 and "5" are the same word.
struct Word {
    Word(const char* word) : text(word) {}
    Word(std::string word) : text(std::move(word)) {}
    Word(std::string_view word) : text(word) {}
    Word(std::integral auto number) : text(std::to_string(number)) {}

    std::string text;
};

using SignalPath = std::vector<std::string>;

template <class Signature = void()>
class Signal;

/// A path of words on the bus, typed with its payload and, for a query, the type of each answer:
///
///     inline const qz::Signal<void(int level)> kCastleUpgraded{"Building", "central", "upgraded"};
///     inline const qz::Signal<Building*()> kAllBuildings{"Building", "query", "all"};
///     inline const qz::Signal<> kCreditChanged{"creditChanged"};
///
/// `kCreditChanged / credit` adds a word at run time. Who listens to `kCreditChanged` itself hears
/// them all.
template <class Answer, class... Payload>
class Signal<Answer(Payload...)> {
public:
    Signal(std::initializer_list<Word> words) {
        for (const Word& word : words) path_.push_back(word.text);
    }
    explicit Signal(SignalPath path) : path_(std::move(path)) {}

    [[nodiscard]] const SignalPath& path() const { return path_; }

    [[nodiscard]] friend Signal operator/(Signal signal, Word word) {
        signal.path_.push_back(std::move(word.text));
        return signal;
    }

    bool operator==(const Signal&) const = default;

private:
    SignalPath path_;
};

}  // namespace qz
