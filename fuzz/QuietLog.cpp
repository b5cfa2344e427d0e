#include "mk/base/Log.h"

// Every target feeds the engine input it must refuse, and each refusal logs a line: at libFuzzer's
// pace that log would drown the fuzzer's own report and slow the run, so it goes nowhere.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mk::Log::setSink([](const mk::Log::Line&) {});
    return 0;
}
