#pragma once
// Hashes of texts that come from files, seeded per process as Qt seeds its
// own tables: texts made to collide under a fixed seed would turn each
// look-up into a walk.

#include <QByteArrayView>
#include <QHashFunctions>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

inline std::size_t SeededHash(std::string_view text) {
    return qHash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                 QHashSeed::globalSeed());
}

// The same for the standard unordered containers, looked up by view.
struct SeededTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return SeededHash(text); }
};

// Tables of texts from files, looked up by view.
template <class Value>
using SeededTextMap = std::unordered_map<std::string, Value, SeededTextHash, std::equal_to<>>;
using SeededTextSet = std::unordered_set<std::string, SeededTextHash, std::equal_to<>>;
