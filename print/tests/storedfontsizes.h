#pragma once

#include <cstdint>
#include <vector>

// Sizes a settings file may hold, with the size the suite uses for them and the font heights
// a 600 dpi printer gets for body text and for a title (size + 5).
struct StoredFontSize {
    std::int32_t stored;
    std::int32_t usable;
    int bodyHeight;
    int titleHeight;
};

inline const std::vector<StoredFontSize> &storedFontSizes()
{
    // 5 pt is 41.67 px, 1 pt 8.33, 6 pt 50, 512 pt 4266.67, 517 pt 4308.33.
    static const std::vector<StoredFontSize> sizes{
        {INT32_MIN, 0, 0, -42},       {-1000000, 0, 0, -42},        {-1, 0, 0, -42},
        {0, 0, 0, -42},               {1, 1, -8, -50},              {512, 512, -4267, -4308},
        {513, 512, -4267, -4308},     {INT32_MAX, 512, -4267, -4308},
    };
    return sizes;
}
