// Enum member names in lower case, as clip and bundle names spell them ("a_tps_boy_ground_stand_idle",
// "a_mst_1_f_attack1").
#pragma once

#include <cctype>
#include <string>

#include "core/common/enum_names.h"

namespace Korvane::Qev::Common {

/// The member's name in lower case; the decimal value for a value outside the name table.
template <NamedEnum E>
std::string LowerName(E value) {
    std::string text = ToString(value);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace Korvane::Qev::Common
