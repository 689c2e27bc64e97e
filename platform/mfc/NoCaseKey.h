#pragma once
// The text as _mbsicmp sees it: two texts have the same key exactly when
// _mbsicmp finds them equal, so names compared without regard to case can be
// hashed. Like _mbsicmp it reads up to the first NUL.

#include <string>
#include <string_view>

std::string NoCaseKey(std::string_view text);
