#include "platform/mfc/NoCaseKey.h"

#include "platform/mfc/CString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every text of up to three characters from letters at both edges of A-Z
// and a-z, their neighbours, lead bytes of two-byte characters and NUL:
// the keys agree exactly when _mbsicmp finds the texts equal.
TEST(NoCaseKeyTest, AgreesWithMbsicmp) {
    const std::string alphabet("aAzZ@[`{\x82\x95\0", 11);
    std::vector<std::string> texts{""};
    for (std::size_t begin = 0, length = 0; length < 3; ++length) {
        const std::size_t end = texts.size();
        for (std::size_t i = begin; i < end; ++i)
            for (const char c : alphabet)
                texts.push_back(texts[i] + c);
        begin = end;
    }
    std::vector<std::string> keys;
    for (const std::string& text : texts)
        keys.push_back(NoCaseKey(text));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = 0; j < texts.size(); ++j) {
            const bool equal = _mbsicmp(texts[i].c_str(), texts[j].c_str()) == 0;
            if (equal != (keys[i] == keys[j]))
                FAIL() << ::testing::PrintToString(texts[i]) << " and "
                       << ::testing::PrintToString(texts[j]);
        }
    }
}

} // namespace
