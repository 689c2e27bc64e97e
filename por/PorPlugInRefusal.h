#pragma once
// Why a plug-in's conversion that threw gave no drawing, in words a reviewer
// can act on: both plug-ins tell it through VP_GetErrorText.

#include <string>

namespace PorPlugInRefusal {

// Called inside a catch block: the refusal for the exception being handled,
// in CP932.
std::string OfCurrentException();

} // namespace PorPlugInRefusal
