// What the drag services share internally about string handles.
#pragma once

#include <string>
#include <string_view>

#include <os2.h>

namespace drg {

// The string behind a handle; empty for an unknown handle.
std::string StringOf(HSTR hstr);

// Whether an RMF string ("<m,f>" pairs and "(m1,m2)x(f1,f2)" products) offers
// the mechanism and format; a null one matches any.
bool RmfOffers(std::string_view rmf, PCSZ mechanism, PCSZ format);

}  // namespace drg
