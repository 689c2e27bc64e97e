#include "entities/CSharedString.h"

#include "platform/mfc/CArchive.h"
#include "platform/mfc/SeededHash.h"

#include <QHash>
#include <QString>

#include <mutex>

// The entries by their text and its hash. The table's slots lie in arrays
// and compare the kept hash before any text, and the entries come from the
// small-object arena.
struct CSharedString::Table {
    struct Key {
        std::string_view text;
        std::size_t hash;
        friend bool operator==(const Key& a, const Key& b) {
            return a.hash == b.hash && a.text == b.text;
        }
        // The kept hash is already seeded.
        friend std::size_t qHash(const Key& key, std::size_t) { return key.hash; }
    };

    std::mutex mutex;
    QHash<Key, const Entry*> entries;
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
    const std::size_t hash = SeededHash(text);
    Table& table = Texts();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (const Entry* found = table.entries.value(Table::Key{text, hash})) {
        found->holders.fetch_add(1, std::memory_order_relaxed);
        return found;
    }
    const Entry* entry = new Entry(text, hash);
    table.entries.insert(Table::Key{entry->text.view(), hash}, entry);
    return entry;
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
    table.entries.remove(Table::Key{entry->text.view(), entry->hash});
    delete entry;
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
