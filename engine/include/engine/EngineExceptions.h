#pragma once
// Failures of the engine layer that the platform hierarchy does not name.
#include "platform/Exception.h"

namespace VantorEngine {

VANTOR_DECLARE_EXCEPTION(NotImplementedException, Platform::Exception, "System.NotImplementedException")
// A size beyond what one array can hold.
VANTOR_DECLARE_EXCEPTION(OverflowException, Platform::Exception, "System.OverflowException")
// A web request that failed: no connection, a time-out or an error status.
VANTOR_DECLARE_EXCEPTION(WebException, Platform::Exception, "System.Net.WebException")

}  // namespace VantorEngine
