// The export as the program calls it, on damaged and hostile ".sfc" and
// ".p21" files: mutated copies of fixtures that hold every feature, table
// and assembly kind between them, beside the picture the raster placement
// names.

#include "SxfTestSupport.h"
#include "tests/support/ByteMutator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using PluginTest::BinFolder;
using PluginTest::ReadBytes;
using SxfTest::DataFolder;

// One extension and the fixtures to mutate. Every mutated copy is written under that extension, as
// the module treats a file by its name as well as its bytes.
struct MutationCase {
    const char* extension;
    std::vector<const char*> seeds;
};

void PrintTo(const MutationCase& c, std::ostream* out) {
    *out << c.extension;
}

class SxfMutations : public ::testing::TestWithParam<MutationCase> {};

TEST_P(SxfMutations, NeverCrashLeakOrHang) {
    // The module is opened afresh for each case and closed once all of its inputs are done.
    void* library = dlopen((BinFolder() / "RukSXF.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << dlerror();
    const auto convert = reinterpret_cast<PluginTest::GetPORData>(dlsym(library, "VP_GetPORData"));
    ASSERT_NE(convert, nullptr);
    std::vector<ByteMutator::Bytes> seeds;
    for (const char* name : GetParam().seeds) {
        const std::string bytes = ReadBytes(DataFolder() / name);
        // An empty seed means a fixture could not be read, so the case stops and names it.
        ASSERT_FALSE(bytes.empty()) << name;
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    QTemporaryDir folder;
    const std::filesystem::path here = folder.path().toStdString();
    // map.tif is copied beside the mutated file, so the raster placement finds its picture in the
    // same folder.
    std::filesystem::copy_file(DataFolder() / "map.tif", here / "map.tif");
    const std::string path = (here / (std::string("plan") + GetParam().extension)).string();
    // A fixed seed makes the mutations the same on every run, so a failure can be repeated. Each
    // input is written to path and converted as a file.
    ByteMutator mutator(20261212);
    mutator.Feed(seeds, 300, [&](const ByteMutator::Bytes& bytes) {
        PluginTest::ConvertAsFile(convert, path, bytes);
    });
    dlclose(library);
}

// The test name drops the extension's leading dot, since gtest names take only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Export, SxfMutations,
    ::testing::Values(MutationCase{".sfc",
                                   {"arcs.sfc", "curves.sfc", "dimensions.sfc", "fills.sfc",
                                    "raster.sfc", "sfig.sfc", "texts.sfc", "twin_annotations.sfc",
                                    "twin_basic.sfc", "twin_groups.sfc"}},
                      MutationCase{".p21",
                                   {"twin_annotations.p21", "twin_basic.p21", "twin_groups.p21",
                                    "truncated.p21", "shared_references.p21",
                                    "spoiled_string.p21"}}),
    [](const auto& info) { return std::string(info.param.extension + 1); });

} // namespace
