#pragma once

#include <cstdint>

namespace lumeno {

// n / d rounded to the nearest integer, a value exactly halfway going to the even
// neighbour (d > 0).
constexpr std::int64_t DivideRoundHalfEven(std::int64_t n, std::int64_t d) {
    std::int64_t q = n / d;
    std::int64_t r = n % d;
    if (r < 0) {  // floor division, so the remainder is in 0..d-1
        r += d;
        q -= 1;
    }
    const std::int64_t twice = 2 * r;
    if (twice > d || (twice == d && (q % 2) != 0)) {
        q += 1;
    }
    return q;
}

// half(n): n / 2 rounded half to even.
constexpr std::int32_t Half(std::int32_t n) {
    return static_cast<std::int32_t>(DivideRoundHalfEven(n, 2));
}

}  // namespace lumeno
