// Colour values are stored blue-green-red, as colour texts write them.
#pragma once

#include <QColor>
#include <cstdint>

namespace platform {

inline QColor colourFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace platform
