#pragma once
// Where a banner advert sits.
namespace Quorlen::Tools {

enum class BannerPos : int { Bottom = 0, Top = 1 };

// "Bottom" or "Top"; other values as their number, as an enumeration prints.
inline const char* BannerPosName(BannerPos pos) {
    switch (pos) {
        case BannerPos::Bottom: return "Bottom";
        case BannerPos::Top: return "Top";
    }
    return "?";
}

}  // namespace Quorlen::Tools
