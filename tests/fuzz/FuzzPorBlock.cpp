// libFuzzer target: an input is the POR block a plug-in handed over,
// imported once as it stands and once with its spent pages given back.
#include "FuzzEnvironment.h"
#include "tests/support/ReaderFeeds.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzEnvironment::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CZumeoDoc document;
    ReaderFeeds::PorBlock(document, {data, size});
    ReaderFeeds::SpentPorBlock(document, {data, size});
    return 0;
}
