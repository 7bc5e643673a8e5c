// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The values a picture is drawn from, gathered as their bytes. Equal inputs draw equal
// pictures, so a window whose pictures were drawn from the inputs it has now shows them
// still, rather than drawing them again after every calculation that did not touch them.

#include <cstring>
#include <type_traits>
#include <vector>

class PictureInputs {
  public:
    template <typename T>
    PictureInputs& operator<<(const T& value) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "a number of the record");
        // Grown first and copied into, not insert()ed: GCC 12 at -O3 takes the range
        // insert into an empty vector for a write past its end and warns.
        const std::size_t end = bytes_.size();
        bytes_.resize(end + sizeof value);
        std::memcpy(bytes_.data() + end, &value, sizeof value);
        return *this;
    }

    bool operator==(const PictureInputs& other) const = default;

  private:
    std::vector<unsigned char> bytes_;
};
