#pragma once

#include <string_view>

namespace qz {

/// The analytics library that iOS and Android provide. Once it has its key it works by itself.
class Flurry {
public:
    virtual ~Flurry() = default;

    virtual void init(std::string_view applicationKey) = 0;
};

}  // namespace qz
