/*
 * Holds the one journal the recorders append to, built on first call, and registers the test
 * behaviours as component types.
 */
#include "TestBehaviours.h"

#include "engine/core/TypeRegistration.h"

namespace enginetest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

OLDHOUSE_REGISTER(Recorder)
OLDHOUSE_REGISTER(EarlyRecorder)
OLDHOUSE_REGISTER(Quiet)
OLDHOUSE_REGISTER(AllFields)
OLDHOUSE_REGISTER(DestroysOther)

}  // namespace enginetest
