#include "entities/CSharedString.h"

#include "platform/mfc/CArchive.h"

#include <QString>

#include <mutex>
#include <unordered_set>

// The entries by their text, each entry in its own node of the table: one
// allocation for a new text.
struct CSharedString::Table {
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
        std::size_t operator()(const Entry& entry) const { return (*this)(entry.text.view()); }
    };
    struct SameText {
        using is_transparent = void;
        static std::string_view View(std::string_view text) { return text; }
        static std::string_view View(const Entry& entry) { return entry.text.view(); }
        template <typename A, typename B> bool operator()(const A& a, const B& b) const {
            return View(a) == View(b);
        }
    };

    std::mutex mutex;
    std::unordered_set<Entry, TextHash, SameText> entries;
};

CSharedString::Table& CSharedString::Texts() {
    static Table* table = new Table; // outlives the entities of static objects
    return *table;
}

const CString& CSharedString::EmptyText() {
    static const CString* empty = new CString;
    return *empty;
}

const CSharedString::Entry* CSharedString::Share(std::string_view text) {
    if (text.empty())
        return nullptr;
    Table& table = Texts();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (const auto found = table.entries.find(text); found != table.entries.end()) {
        found->holders.fetch_add(1, std::memory_order_relaxed);
        return &*found;
    }
    return &*table.entries.emplace(text).first;
}

void CSharedString::Drop() {
    const Entry* entry = m_entry;
    m_entry = nullptr;
    if (!entry)
        return;
    // Sharing a text counts its holder under the table's lock, so only a
    // drop that may be the last needs the lock.
    long holders = entry->holders.load(std::memory_order_relaxed);
    while (holders > 1) {
        if (entry->holders.compare_exchange_weak(holders, holders - 1, std::memory_order_release,
                                                 std::memory_order_relaxed))
            return;
    }
    Table& table = Texts();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (entry->holders.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    table.entries.erase(table.entries.find(entry->text.view()));
}

CSharedString& CSharedString::operator=(const CSharedString& other) noexcept {
    if (m_entry != other.m_entry) {
        other.Hold();
        Drop();
        m_entry = other.m_entry;
    }
    return *this;
}

CSharedString& CSharedString::operator=(CSharedString&& other) noexcept {
    if (this != &other) {
        Drop();
        m_entry = other.m_entry;
        other.m_entry = nullptr;
    }
    return *this;
}

QString CSharedString::ToQString() const {
    return Get().ToQString();
}

std::size_t CSharedString::SharedCount() {
    Table& table = Texts();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.entries.size();
}

CArchive& operator<<(CArchive& ar, const CSharedString& text) {
    return ar << text.Get();
}

CArchive& operator>>(CArchive& ar, CSharedString& text) {
    CString read;
    ar >> read;
    text = read;
    return ar;
}
