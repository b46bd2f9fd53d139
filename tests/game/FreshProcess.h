#pragma once
// Every game test starts from a fresh process state (FreshProcess.cpp). A suite
// that builds one world for all its tests in SetUpTestSuite calls this there:
// the state it built then stays until the suite ends, as it would in a process
// of its own.

namespace gametest {

void ShareStateAcrossSuite();

}  // namespace gametest
