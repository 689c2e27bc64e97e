// The archive's byte encodings, its object protocol, and its failures on
// archives built by hand.
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CMemFile.h"
#include "platform/mfc/CObList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Each counting test class raises this in its constructors and lowers it in its destructor. The
// fixture resets it before each test and expects zero afterwards, so a leak leaves it above zero
// and a double delete drives it below. CArTestNode, CArTestBuilder and CArTestPlain do not count,
// and tests declared with TEST rather than TEST_F are not checked at all.
int g_live = 0; // test objects alive

// ---- test classes ----

class CArTestItem : public CObject {
    DECLARE_SERIAL(CArTestItem)
public:
    // Loading builds objects through this default constructor before Serialize fills in their
    // fields, so it has to count as well.
    CArTestItem() { ++g_live; }
    CArTestItem(int value, const char* name) : m_value(value), m_name(name) { ++g_live; }
    ~CArTestItem() override { --g_live; }
    // Stored body: a four-byte int, then the string with its length prefix. For (7, "a") that is
    // 07 00 00 00 01 61, the layout PutItemBody builds by hand.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_value << m_name;
        else
            ar >> m_value >> m_name;
    }
    int m_value = 0;
    CString m_name;
};
// Schema 1 is written into the class tag. An archive that gives this class schema 2 is refused
// with badSchema because the class is not versionable.
IMPLEMENT_SERIAL(CArTestItem, CObject, 1)

class CArTestOther : public CObject {
    DECLARE_SERIAL(CArTestOther)
public:
    CArTestOther() { ++g_live; }
    ~CArTestOther() override { --g_live; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
    int m_value = 0;
};
// Schema 3 appears in the new-class tag that BigIndexesRoundTrip expects for this class.
IMPLEMENT_SERIAL(CArTestOther, CObject, 3)

// Owns its child; refers to any object (often itself) without owning it.
class CArTestHolder : public CObject {
    DECLARE_SERIAL(CArTestHolder)
public:
    CArTestHolder() { ++g_live; }
    // Only m_child is deleted. m_ref may point back at the holder itself, or at an object a list
    // already owns, so deleting it here would free it a second time.
    ~CArTestHolder() override {
        delete m_child;
        --g_live;
    }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // Order matters for the indexes. The holder has its object index before its fields are
            // written, so m_ref pointing at itself comes out as a plain reference to that index, 2
            // in ReferencesInsideAnObjectResolveToIt.
            ar << m_label << m_child << m_ref;
            // Records the document pointer the archive carries, so tests can check that Store and
            // Load pass it through to nested Serialize calls in both directions.
            seenDocument = ar.m_pDocument;
        } else {
            ar >> m_label >> m_child >> m_ref;
            seenDocument = ar.m_pDocument;
        }
    }
    CString m_label;
    CObject* m_child = nullptr;
    CObject* m_ref = nullptr;
    CObject* seenDocument = nullptr;
};
IMPLEMENT_SERIAL(CArTestHolder, CObject, 1)

// Lists children it does not own, read as whole objects.
class CArTestNode : public CObject {
    DECLARE_SERIAL(CArTestNode)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // Count first, then each child as an ordinary object pointer, so a child met before is
            // written as a reference.
            ar.WriteCount(m_children.size());
            for (const CObject* child : m_children)
                ar << child;
            return;
        }
        // Children are read back as whole objects. The predicate accepts only CArTestNode, and
        // WholeObjectsAreNeverOnesStillBeingRead shows that naming a node whose read has not
        // finished fails with badIndex.
        for (DWORD_PTR count = ar.ReadCount(); count > 0; --count)
            m_children.push_back(ar.ReadWholeObjectIf(
                [](const CObject* o) { return dynamic_cast<const CArTestNode*>(o) != nullptr; }));
    }
    // Not owned: there is no destructor, and tests free nodes through the archive's loaded-object
    // list instead.
    std::vector<CObject*> m_children;
};
IMPLEMENT_SERIAL(CArTestNode, CObject, 1)

// Reads schemas 1 and 2, refuses others itself.
class CArTestVersioned : public CObject {
    DECLARE_SERIAL(CArTestVersioned)
public:
    CArTestVersioned() { ++g_live; }
    ~CArTestVersioned() override { --g_live; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_a << m_b;
            return;
        }
        // Reads the schema twice to show it is handed out once: the first call returns the stored
        // schema and the second returns UINT(-1).
        m_schema = ar.GetObjectSchema();
        m_second = ar.GetObjectSchema();
        if (m_schema == 1) {
            ar >> m_a;
        } else if (m_schema == 2) {
            ar >> m_a >> m_b;
        } else {
            // Any schema other than 1 or 2 is rejected here by the class itself, not by the
            // archive.
            AfxThrowArchiveException(CArchiveException::badSchema);
        }
    }
    int m_a = 0;
    int m_b = 0;
    UINT m_schema = 0;
    UINT m_second = 0;
};
// The versionable flag lets the archive pass an older or newer stored schema to Serialize instead
// of refusing it. Only the 2 reaches the file; the flag is not written.
IMPLEMENT_SERIAL(CArTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)

// A C++ base without a class record, as the entity base of the system.
class CArTestBase : public CObject {
public:
    // No DECLARE_SERIAL here, so this base has no class record of its own. CArTestDerived still
    // counts through these constructors.
    CArTestBase() { ++g_live; }
    ~CArTestBase() override { --g_live; }
    int m_base = 0;
};

// Its class record names CObject as the base and skips CArTestBase. Reading it into a CArTestBase
// pointer must still be accepted by C++ derivation.
class CArTestDerived : public CArTestBase {
    DECLARE_SERIAL(CArTestDerived)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_base;
        else
            ar >> m_base;
    }
};
IMPLEMENT_SERIAL(CArTestDerived, CObject, 1)

// A class record that cannot be archived.
class CArTestPlain : public CObject {
    // Dynamic only, with no create function or schema. Storing it throws badClass, but it can
    // still serve as the document pointer, which is only carried and never archived.
    DECLARE_DYNAMIC(CArTestPlain)
};
IMPLEMENT_DYNAMIC(CArTestPlain, CObject)

// Serializing throws in the middle (after its first field).
class CArTestThrower : public CObject {
    DECLARE_SERIAL(CArTestThrower)
public:
    CArTestThrower() { ++g_live; }
    ~CArTestThrower() override { --g_live; }
    // Stores one int. On load it reads that int and then throws, which leaves the object index it
    // was given pointing at a failed load. BadIndexes expects a later reference to that index to
    // fail with badIndex, and the fixture expects the half-read object not to leak.
    void Serialize(CArchive& ar) override {
        int v = 0;
        if (ar.IsStoring()) {
            ar << v;
        } else {
            ar >> v;
            AfxThrowArchiveException(CArchiveException::genericException);
        }
    }
};
IMPLEMENT_SERIAL(CArTestThrower, CObject, 1)

// Builds a part of its own as it loads, as a converted old body does.
class CArTestBuilder : public CObject {
    // Stores nothing. Copying is deleted because the object owns m_part, and a copy would delete
    // that part twice.
    DECLARE_SERIAL(CArTestBuilder)
public:
    CArTestBuilder() = default;
    ~CArTestBuilder() override { delete m_part; }
    CArTestBuilder(const CArTestBuilder&) = delete;
    CArTestBuilder& operator=(const CArTestBuilder&) = delete;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            return;
        // The part is made while loading, not read from the file. NoteBuiltObject tells the
        // archive about it, and the builder's destructor still frees it.
        m_part = new CArTestNode;
        ar.NoteBuiltObject(m_part);
    }
    CObject* m_part = nullptr;
};
IMPLEMENT_SERIAL(CArTestBuilder, CObject, 1)

// ---- helpers ----

template <class F> Bytes Store(F write, CObject* document = nullptr) {
    // A fresh memory file for each call. The archive is closed inside the inner scope so every
    // buffered byte reaches the file before it is read back.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Set before writing so objects see it during their own Serialize calls.
        ar.m_pDocument = document;
        write(ar);
        ar.Close();
    }
    // The length is taken after closing; the file is then rewound and copied out whole.
    Bytes out(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    EXPECT_EQ(file.Read(out.data(), static_cast<UINT>(out.size())), out.size());
    return out;
}

template <class F> void Load(const Bytes& bytes, F read, CObject* document = nullptr) {
    // Works on a copy so the caller's bytes stay as given. An empty vector attaches no buffer at
    // all.
    Bytes copy(bytes);
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = document;
    // The archive is only destroyed after read returns, so anything read ahead but unused is
    // simply dropped.
    read(ar);
}

// The cause of the archive exception that reading throws; -1 when none.
template <class F> int LoadCause(const Bytes& bytes, F read) {
    // Only archive exceptions are caught and turned into their cause. Any other exception still
    // escapes to the test.
    try {
        Load(bytes, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

// Each value is cut to its low byte, so writing 0xFF and -1 give the same byte.
void Put(Bytes& b, std::initializer_list<int> values) {
    for (int v : values)
        b.push_back(static_cast<BYTE>(v));
}
// Low byte first: 0x8001 becomes 01 80.
void Put16(Bytes& b, unsigned v) {
    Put(b, {static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF)});
}
// Low word first: 0x80008002 becomes 02 80 00 80.
void Put32(Bytes& b, unsigned v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutText(Bytes& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
}
// A new class tag with schema and name.
void PutNewClass(Bytes& b, unsigned schema, const std::string& name) {
    // The 0xFFFF tag announces a class that has not been met before. For schema 1 and
    // "CArTestItem" the bytes are FF FF 01 00 0B 00 followed by the eleven name bytes, with no
    // terminator.
    Put16(b, 0xFFFF);
    Put16(b, schema);
    Put16(b, static_cast<unsigned>(name.size()));
    PutText(b, name);
}
// An item body: int value, then a short string.
void PutItemBody(Bytes& b, int value, const std::string& name) {
    Put32(b, static_cast<unsigned>(value));
    // A one-byte length is only right for names under 255 characters; longer strings switch to the
    // escaped forms tested in StringLengthPrefixes.
    b.push_back(static_cast<BYTE>(name.size()));
    PutText(b, name);
}

// Deletes the distinct objects of a list.
void DeleteAll(CObList& list) {
    // A set, because a list may hold the same object several times and deleting each entry would
    // free it more than once. A null entry also lands in the set, and deleting null does nothing.
    std::set<CObject*> distinct;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        distinct.insert(list.GetNext(pos));
    for (CObject* o : distinct)
        delete o;
    // Empties the list so no dangling pointers are left in it.
    list.RemoveAll();
}

class ArchiveTest : public ::testing::Test {
protected:
    // Reset per test so one test's leak cannot hide in another's count.
    void SetUp() override { g_live = 0; }
    void TearDown() override { EXPECT_EQ(g_live, 0) << "test objects leaked or deleted twice"; }
};

// ---- plain values ----

TEST_F(ArchiveTest, PlainValuesAreLittleEndian) {
    // -2 as a short is FE FF, -3 as an int is FD FF FF FF, and bool and char take one byte each.
    Bytes b = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<short>(-2)
           << static_cast<int>(-3) << static_cast<LONG>(0x01020304)
           << static_cast<DWORD>(0xA0B0C0D0) << 1.5f << -2.0 << true << 'x'
           << static_cast<LONGLONG>(-1) << static_cast<ULONGLONG>(0x1122334455667788ull);
    });
    Bytes expected;
    Put(expected, {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
                   0xD0, 0xC0, 0xB0, 0xA0});
    // IEEE single precision, low byte first.
    Put(expected, {0x00, 0x00, 0xC0, 0x3F});                         // 1.5f
    Put(expected, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0}); // -2.0
    Put(expected, {0x01, 'x'});
    Put(expected, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    Put(expected, {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11});
    EXPECT_EQ(b, expected);

    Load(b, [](CArchive& ar) {
        BYTE by;
        WORD w;
        short s;
        int i;
        LONG l;
        DWORD d;
        float f;
        double g;
        bool t;
        char c;
        LONGLONG ll;
        ULONGLONG ull;
        ar >> by >> w >> s >> i >> l >> d >> f >> g >> t >> c >> ll >> ull;
        EXPECT_EQ(by, 0xAB);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(s, -2);
        EXPECT_EQ(i, -3);
        EXPECT_EQ(l, 0x01020304);
        EXPECT_EQ(d, 0xA0B0C0D0u);
        EXPECT_EQ(f, 1.5f);
        EXPECT_EQ(g, -2.0);
        EXPECT_TRUE(t);
        EXPECT_EQ(c, 'x');
        EXPECT_EQ(ll, -1);
        EXPECT_EQ(ull, 0x1122334455667788ull);
        // Every stored byte has been consumed, with nothing left over in the buffer.
        EXPECT_TRUE(ar.IsBufferEmpty());
    });
}

TEST_F(ArchiveTest, PointsSizesAndRects) {
    POINT p{1, -1};
    SIZE s{2, 3};
    RECT r{4, 5, 6, 7};
    Bytes b = Store([&](CArchive& ar) { ar << p << s << r; });
    // 8 bytes for the point, 8 for the size and 16 for the rect, all as four-byte fields.
    ASSERT_EQ(b.size(), 32u);
    // Byte 4 is the low byte of p.y, which is -1.
    EXPECT_EQ(b[4], 0xFF);
    Load(b, [](CArchive& ar) {
        POINT p2;
        SIZE s2;
        RECT r2;
        ar >> p2 >> s2 >> r2;
        EXPECT_EQ(p2.y, -1);
        EXPECT_EQ(s2.cy, 3);
        EXPECT_EQ(r2.left, 4);
        EXPECT_EQ(r2.bottom, 7);
    });
}

TEST_F(ArchiveTest, DirectionIsChecked) {
    CMemFile file;
    CArchive out(&file, CArchive::store);
    EXPECT_TRUE(out.IsStoring());
    EXPECT_FALSE(out.IsLoading());
    int v = 0;
    try {
        // Reading from a storing archive throws writeOnly.
        out >> v;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    // The reverse case: writing to a loading archive gives readOnly.
    EXPECT_EQ(LoadCause(Bytes{1, 2, 3, 4}, [](CArchive& ar) { ar << 5; }),
              CArchiveException::readOnly);
}

// ---- counts ----

TEST_F(ArchiveTest, CountEncodings) {
    Bytes b = Store([](CArchive& ar) {
        ar.WriteCount(0);
        // 0xFFFE still fits in a word. From 0xFFFF upward a word of FF FF acts as an escape,
        // followed by a dword: 0x12345678 becomes FF FF 78 56 34 12.
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(0x12345678);
    });
    Bytes expected;
    Put(expected, {0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x78,
                   0x56, 0x34, 0x12});
    EXPECT_EQ(b, expected);
    Load(b, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadCount(), 0u);
        EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
        EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
        EXPECT_EQ(ar.ReadCount(), 0x12345678u);
    });
}

// ---- strings ----

struct StringCase {
    std::size_t length;
    Bytes prefix;
};

TEST_F(ArchiveTest, StringLengthPrefixes) {
    // The rules shown by these cases: under 255 the length is one byte; from 255 to 65533 it is FF
    // then a word; from 65534 upward it is FF FF FF then a dword. 70000 is 0x11170, so its length
    // bytes are 70 11 01 00.
    const std::vector<StringCase> cases = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'a');
        // Cycling letters make a shifted or dropped byte show up in the comparison.
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>('a' + i % 26);
        CString s(text);
        Bytes b = Store([&](CArchive& ar) { ar << s; });
        // Prefix plus text and nothing else, so no terminator is written.
        ASSERT_EQ(b.size(), c.prefix.size() + c.length);
        EXPECT_EQ(Bytes(b.begin(), b.begin() + static_cast<long>(c.prefix.size())), c.prefix);
        EXPECT_TRUE(
            std::equal(text.begin(), text.end(), b.begin() + static_cast<long>(c.prefix.size())));
        Load(b, [&](CArchive& ar) {
            // Starts non-empty to check that loading replaces the contents rather than appending
            // to them.
            CString back("junk");
            ar >> back;
            EXPECT_EQ(back.str(), text);
        });
    }
}

TEST_F(ArchiveTest, StringsKeepCp932Bytes) {
    CString s("\x95\x5C\x8E\xA6"); // "表示"
    // Bytes are written unchanged, and the literal "ab" goes out with the same one-byte length
    // prefix.
    Bytes b = Store([&](CArchive& ar) { ar << s << "ab"; });
    EXPECT_EQ(b, (Bytes{4, 0x95, 0x5C, 0x8E, 0xA6, 2, 'a', 'b'}));
}

TEST_F(ArchiveTest, UnicodeStringsAreReadAsCp932) {
    Bytes b;
    // After the marker the length counts UTF-16 code units, not bytes, so three units take six
    // bytes.
    Put(b, {0xFF, 0xFE, 0xFF});                  // Unicode marker
    Put(b, {3});                                 // three UTF-16 code units
    Put(b, {'A', 0x00, 0x68, 0x88, 0x3A, 0x79}); // "A表示"
    // The same with the word-length form: 300 units.
    Put(b, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01});
    for (int i = 0; i < 300; ++i)
        Put(b, {'z', 0x00});
    // The dword-length form: 2 units, a character CP932 lacks (U+00E9 é).
    Put(b, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0xE9, 0x00, 'b', 0x00});
    Load(b, [](CArchive& ar) {
        CString a, z, e;
        ar >> a >> z >> e;
        EXPECT_EQ(a.str(), "A\x95\x5C\x8E\xA6");
        EXPECT_EQ(z.str(), std::string(300, 'z'));
        // A character that cannot be mapped comes back as a question mark, and the rest of the
        // string is kept.
        EXPECT_EQ(e.str(), "?b");
    });
}

TEST_F(ArchiveTest, ShortStringDataIsEndOfFile) {
    // The dword form with a length far beyond the two bytes that follow it.
    Bytes b{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}; // claims 2 GB
    EXPECT_EQ(LoadCause(b,
                        [](CArchive& ar) {
                            CString s;
                            ar >> s;
                        }),
              CArchiveException::endOfFile);
}

// ---- objects ----

TEST_F(ArchiveTest, ObjectGraphBytesAndIdentity) {
    CObList list;
    auto* a = new CArTestItem(7, "a");
    auto* b = new CArTestItem(8, "bb");
    list.AddTail(a);
    // The same object twice, so the second occurrence must be written as a reference.
    list.AddTail(b);
    list.AddTail(a);
    list.AddTail(nullptr);
    Bytes bytes = Store([&](CArchive& ar) { list.Serialize(ar); });
    // The list does not own its objects. They are deleted by hand once stored, and the bytes alone
    // rebuild them.
    delete a;
    delete b;

    Bytes expected;
    // Indexes are shared between classes and objects in the order they are first met: the class is
    // 1, a is 2 and b is 3. A class reference sets the 0x8000 bit on the class index, and a null
    // object is written as index 0.
    Put16(expected, 4);                      // count
    PutNewClass(expected, 1, "CArTestItem"); // class index 1
    PutItemBody(expected, 7, "a");           // object index 2
    Put16(expected, 0x8001);                 // class met before
    PutItemBody(expected, 8, "bb");          // object index 3
    Put16(expected, 2);                      // a again
    Put16(expected, 0);                      // null
    EXPECT_EQ(bytes, expected);

    CObList back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 4);
    POSITION pos = back.GetHeadPosition();
    CObject* a2 = back.GetNext(pos);
    CObject* b2 = back.GetNext(pos);
    CObject* a3 = back.GetNext(pos);
    CObject* n = back.GetNext(pos);
    // A repeated index yields the very same pointer, not a second copy.
    EXPECT_EQ(a2, a3);
    EXPECT_NE(a2, b2);
    EXPECT_EQ(n, nullptr);
    ASSERT_TRUE(a2->IsKindOf(RUNTIME_CLASS(CArTestItem)));
    EXPECT_EQ(static_cast<CArTestItem*>(a2)->m_value, 7);
    EXPECT_EQ(static_cast<CArTestItem*>(b2)->m_name.str(), "bb");
    DeleteAll(back);
}

TEST_F(ArchiveTest, ReferencesInsideAnObjectResolveToIt) {
    auto* h = new CArTestHolder;
    h->m_label = "h";
    h->m_child = new CArTestItem(1, "c");
    h->m_ref = h; // itself
    // Only its address travels with the archive, so a class that cannot be archived will do as a
    // document.
    CArTestPlain doc;
    Bytes bytes = Store([&](CArchive& ar) { ar << h; }, &doc);
    EXPECT_EQ(h->seenDocument, &doc);
    // Deleting the holder also frees its child, which keeps the fixture's count at zero.
    delete h;

    Bytes expected;
    PutNewClass(expected, 1, "CArTestHolder"); // 1
    Put(expected, {1, 'h'});                   // holder is 2
    PutNewClass(expected, 1, "CArTestItem");   // 3
    PutItemBody(expected, 1, "c");             // child is 4
    Put16(expected, 2);                        // the holder itself
    EXPECT_EQ(bytes, expected);

    CArTestHolder* back = nullptr;
    Load(
        bytes, [&](CArchive& ar) { ar >> back; }, &doc);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_ref, back);
    EXPECT_EQ(back->seenDocument, &doc);
    ASSERT_NE(back->m_child, nullptr);
    EXPECT_EQ(static_cast<CArTestItem*>(back->m_child)->m_name.str(), "c");
    delete back;
}

TEST_F(ArchiveTest, BigIndexesRoundTrip) {
    // With index 1 for the class, item i gets index i + 2, so the items fill indexes 2 to 0x8001
    // and everything after that goes past the one-word range.
    constexpr int kItems = 0x8000;
    std::vector<CArTestItem*> items;
    CObList list;
    for (int i = 0; i < kItems; ++i) {
        items.push_back(new CArTestItem(i, ""));
        list.AddTail(items.back());
    }
    auto* o1 = new CArTestOther;
    auto* o2 = new CArTestOther;
    o1->m_value = 11;
    o2->m_value = 22;
    list.AddTail(o1);            // new class at 0x8002, object 0x8003
    list.AddTail(o2);            // class 0x8002 by big tag, object 0x8004
    list.AddTail(items[0x7FFD]); // object 0x7FFF: big
    list.AddTail(items[0x7FFC]); // object 0x7FFE: still a word
    list.AddTail(o2);            // object 0x8004: big
    Bytes bytes = Store([&](CArchive& ar) { list.Serialize(ar); });

    // A word of 0x7FFF escapes to a dword index, both for objects and for class references with
    // the 0x8000 bit moved to 0x80000000. 0x7FFF itself needs the escape because it is the escape
    // value, while 0x7FFE does not.
    Bytes tail;
    PutNewClass(tail, 3, "CArTestOther");
    Put32(tail, 11);
    Put16(tail, 0x7FFF);
    Put32(tail, 0x80008002u);
    Put32(tail, 22);
    Put16(tail, 0x7FFF);
    Put32(tail, 0x7FFF);
    Put16(tail, 0x7FFE);
    Put16(tail, 0x7FFF);
    Put32(tail, 0x8004);
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);
    Bytes head;
    // 0x8005 is 0x8000 items plus the five others, and it is still below the 0xFFFF escape of
    // WriteCount.
    Put16(head, 0x8005); // the count, still a word
    PutNewClass(head, 1, "CArTestItem");
    PutItemBody(head, 0, "");
    Put16(head, 0x8001);
    PutItemBody(head, 1, "");
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);

    DeleteAll(list);

    CObList back;
    Load(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), kItems + 5);
    std::vector<CObject*> got;
    for (POSITION pos = back.GetHeadPosition(); pos;)
        got.push_back(back.GetNext(pos));
    EXPECT_EQ(static_cast<CArTestItem*>(got[0x7FFD])->m_value, 0x7FFD);
    // Positions kItems + 2 to kItems + 4 are the three references, and each has to resolve to the
    // object read earlier.
    EXPECT_EQ(got[kItems + 2], got[0x7FFD]);
    EXPECT_EQ(got[kItems + 3], got[0x7FFC]);
    EXPECT_EQ(got[kItems + 4], got[kItems + 1]);
    EXPECT_EQ(static_cast<CArTestOther*>(got[kItems + 1])->m_value, 22);
    EXPECT_TRUE(got[kItems + 1]->IsKindOf(RUNTIME_CLASS(CArTestOther)));
    DeleteAll(back);
}

TEST_F(ArchiveTest, CObListIsAnArchivableObject) {
    CObList list;
    CArTestItem item(5, "x");
    list.AddTail(&item);
    Bytes bytes = Store([&](CArchive& ar) { ar << &list; });
    Bytes expected;
    // CObList's own class record carries schema 0, followed by the count and the elements as
    // objects.
    PutNewClass(expected, 0, "CObList");
    Put16(expected, 1);
    PutNewClass(expected, 1, "CArTestItem");
    PutItemBody(expected, 5, "x");
    EXPECT_EQ(bytes, expected);
    CObList* back = nullptr;
    Load(bytes, [&](CArchive& ar) { ar >> back; });
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetCount(), 1);
    // The loaded list owns neither its elements nor itself, so both are freed here.
    DeleteAll(*back);
    delete back;
}

TEST_F(ArchiveTest, VersionableSchemaIsHandedToTheObjectOnce) {
    CArTestVersioned v;
    v.m_a = 3;
    v.m_b = 4;
    Bytes stored = Store([&](CArchive& ar) { ar << &v; });
    Bytes expected;
    PutNewClass(expected, 2, "CArTestVersioned"); // without the versionable flag
    Put32(expected, 3);
    Put32(expected, 4);
    EXPECT_EQ(stored, expected);

    // An older body (schema 1, one field) for two objects of the class.
    Bytes old;
    PutNewClass(old, 1, "CArTestVersioned");
    Put32(old, 9);
    // The second object only refers to the class by tag 0x8001, yet its Serialize must still see
    // schema 1.
    Put16(old, 0x8001);
    Put32(old, 10);
    Load(old, [](CArchive& ar) {
        CArTestVersioned* a = nullptr;
        CArTestVersioned* b = nullptr;
        ar >> a >> b;
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->m_schema, 1u);
        EXPECT_EQ(a->m_second, static_cast<UINT>(-1));
        EXPECT_EQ(a->m_a, 9);
        EXPECT_EQ(b->m_schema, 1u); // the class's stored schema holds for later objects
        EXPECT_EQ(b->m_a, 10);
        // Once the objects are read, the archive again reports no schema.
        EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
        delete a;
        delete b;
    });
}

TEST_F(ArchiveTest, VersionableClassRejectsAnUnknownSchema) {
    Bytes b;
    PutNewClass(b, 3, "CArTestVersioned");
    Put32(b, 1);
    Put32(b, 2);
    Put32(b, 3);
    EXPECT_EQ(LoadCause(b,
                        [](CArchive& ar) {
                            CObject* o = nullptr;
                            ar >> o;
                            // Never reached when the class throws. The fixture's count at teardown
                            // checks that the half-read object was not leaked.
                            delete o;
                        }),
              CArchiveException::badSchema);
}

TEST_F(ArchiveTest, NewerSchemaOfAFixedClassIsBadSchema) {
    Bytes b;
    // CArTestItem is fixed at schema 1 and not versionable, so a stored 2 is refused.
    PutNewClass(b, 2, "CArTestItem");
    PutItemBody(b, 1, "a");
    EXPECT_EQ(LoadCause(b, [](CArchive& ar) { ar.ReadObject(nullptr); }),
              CArchiveException::badSchema);
}

TEST_F(ArchiveTest, UnknownClassNameIsBadClass) {
    Bytes b;
    PutNewClass(b, 1, "CNoSuchClass");
    PutItemBody(b, 1, "a");
    EXPECT_EQ(LoadCause(b, [](CArchive& ar) { ar.ReadObject(nullptr); }),
              CArchiveException::badClass);
    // A class that exists but cannot be archived, and an over-long name.
    Bytes c;
    // CObject exists by name but is not archivable, so it gives badClass too.
    PutNewClass(c, 0xFFFF, "CObject");
    EXPECT_EQ(LoadCause(c, [](CArchive& ar) { ar.ReadObject(nullptr); }),
              CArchiveException::badClass);
    Bytes d;
    PutNewClass(d, 1, std::string(64, 'C'));
    EXPECT_EQ(LoadCause(d, [](CArchive& ar) { ar.ReadObject(nullptr); }),
              CArchiveException::badClass);
}

TEST_F(ArchiveTest, ObjectOfTheWrongClassIsBadClass) {
    CArTestItem item(1, "a");
    // Stored twice: a new class and object, then a reference to index 2.
    Bytes twice = Store([&](CArchive& ar) {
        ar << &item;
        ar << &item;
    });
    // A new object of another class: refused before it is made.
    EXPECT_EQ(LoadCause(twice, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(CArTestOther)); }),
              CArchiveException::badClass);
    EXPECT_EQ(LoadCause(twice,
                        [](CArchive& ar) {
                            CArTestOther* o = nullptr;
                            ar >> o;
                        }),
              CArchiveException::badClass);
    // A reference back to an object of another class.
    EXPECT_EQ(LoadCause(twice,
                        [](CArchive& ar) {
                            // The first object reads fine. The second is a reference back to a
                            // CArTestItem, asked for as a CArTestOther. The catch frees the first
                            // object before rethrowing so the fixture's count stays at zero.
                            CObject* first = ar.ReadObject(nullptr);
                            try {
                                CArTestOther* o = nullptr;
                                ar >> o;
                            } catch (...) {
                                delete first;
                                throw;
                            }
                        }),
              CArchiveException::badClass);
    EXPECT_EQ(LoadCause(twice,
                        [](CArchive& ar) {
                            CObject* first = ar.ReadObject(nullptr);
                            try {
                                ar.ReadObject(RUNTIME_CLASS(CArTestOther));
                            } catch (...) {
                                delete first;
                                throw;
                            }
                        }),
              CArchiveException::badClass);
}

TEST_F(ArchiveTest, CppBasesWithoutClassRecordsCount) {
    CArTestDerived d;
    d.m_base = 42;
    Bytes b = Store([&](CArchive& ar) { ar << &d; });
    Load(b, [](CArchive& ar) {
        CArTestBase* p = nullptr;
        ar >> p;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_base, 42);
        delete p;
    });
}

TEST_F(ArchiveTest, BadIndexes) {
    // Each byte vector below is read as a single object tag with nothing before it, so no index
    // yet exists.
    auto readOne = [](CArchive& ar) { delete ar.ReadObject(nullptr); };
    // An object index beyond what was read.
    EXPECT_EQ(LoadCause(Bytes{0x05, 0x00}, readOne), CArchiveException::badIndex);
    // A big object index beyond what was read.
    EXPECT_EQ(LoadCause(Bytes{0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, readOne),
              CArchiveException::badIndex);
    // A class index 0, and one beyond the map.
    EXPECT_EQ(LoadCause(Bytes{0x00, 0x80}, readOne), CArchiveException::badIndex);
    // 0x8009 is class index 9 when no classes have been met.
    EXPECT_EQ(LoadCause(Bytes{0x09, 0x80}, readOne), CArchiveException::badIndex);
    // The escaped form with a class index too: 0x7FFF, then the dword 0x80000009.
    EXPECT_EQ(LoadCause(Bytes{0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}, readOne),
              CArchiveException::badIndex);

    Bytes item;
    PutNewClass(item, 1, "CArTestItem"); // 1
    PutItemBody(item, 1, "a");           // 2
    // Frees the first object whether or not the second read throws.
    auto readTwo = [](CArchive& ar) {
        CObject* first = ar.ReadObject(nullptr);
        try {
            delete ar.ReadObject(nullptr);
        } catch (...) {
            delete first;
            throw;
        }
        delete first;
    };
    // An object index naming the class entry.
    Bytes toClass = item;
    // Index 1 is the class entry, so naming it as an object is refused.
    Put16(toClass, 1);
    EXPECT_EQ(LoadCause(toClass, readTwo), CArchiveException::badIndex);
    // A class index naming the object entry.
    Bytes toObject = item;
    // 0x8002 asks for index 2 as a class, but index 2 holds the item object.
    Put16(toObject, 0x8002);
    PutItemBody(toObject, 2, "b");
    EXPECT_EQ(LoadCause(toObject, readTwo), CArchiveException::badIndex);
    // ReadClass given an object tag without a place for it.
    EXPECT_EQ(LoadCause(Bytes{0x00, 0x00}, [](CArchive& ar) { ar.ReadClass(); }),
              CArchiveException::badIndex);
    // A reference to an object whose loading failed.
    Bytes failed;
    PutNewClass(failed, 1, "CArTestThrower");
    Put32(failed, 0);
    // Index 2 was given to the thrower, whose load failed. The inner catch absorbs the thrower's
    // own exception, so only the later reference's badIndex leaves the lambda.
    Put16(failed, 2);
    EXPECT_EQ(LoadCause(failed,
                        [](CArchive& ar) {
                            try {
                                ar.ReadObject(nullptr);
                            } catch (const CArchiveException& e) {
                                EXPECT_EQ(e.m_cause, CArchiveException::genericException);
                            }
                            delete ar.ReadObject(nullptr);
                        }),
              CArchiveException::badIndex);
}

TEST_F(ArchiveTest, ClassesAloneRoundTrip) {
    Bytes b = Store([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CArTestItem));
        // The class is already known, so it is written as the reference 0x8001.
        ar.SerializeClass(RUNTIME_CLASS(CArTestItem));
    });
    Bytes expected;
    PutNewClass(expected, 1, "CArTestItem");
    Put16(expected, 0x8001);
    EXPECT_EQ(b, expected);
    Load(b, [](CArchive& ar) {
        // The required class CObject accepts any class derived from it. Reading a class also sets
        // the object schema to the stored one.
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CObject)), RUNTIME_CLASS(CArTestItem));
        EXPECT_EQ(ar.GetObjectSchema(), 1u);
        EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CArTestItem));
    });
}

TEST_F(ArchiveTest, MappedObjectsAreWrittenAsReferences) {
    CArTestItem item(1, "a");
    Bytes b = Store([&](CArchive& ar) {
        // Mapping first gives the item index 1 without writing it, so storing it puts out only the
        // reference 01 00.
        ar.MapObject(&item);
        ar << &item;
    });
    EXPECT_EQ(b, (Bytes{0x01, 0x00}));
    Load(b, [&](CArchive& ar) {
        // Mapping on load in the same order makes index 1 resolve to the caller's object, and no
        // new object is built.
        ar.MapObject(&item);
        EXPECT_EQ(ar.ReadObject(nullptr), &item);
    });
}

TEST_F(ArchiveTest, ObjectsThatCannotBeArchivedAreRefused) {
    CArTestPlain plain;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    try {
        ar << &plain;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badClass);
    }
}

// Every prefix of a valid archive fails with endOfFile, leaks nothing and
// deletes nothing twice (the fixture counts the objects).
TEST_F(ArchiveTest, EveryTruncationIsEndOfFile) {
    CObList list;
    auto* a = new CArTestItem(1, "first");
    auto* h = new CArTestHolder;
    h->m_label = "holder";
    h->m_child = new CArTestItem(2, "child");
    h->m_ref = a;
    auto* v = new CArTestVersioned;
    list.AddTail(a);
    list.AddTail(h);
    list.AddTail(a);
    list.AddTail(v);
    list.AddTail(nullptr);
    // Covers object tags, the escaped string length (300 needs FF plus a word) and the escaped
    // count (0x10000 needs FF FF plus a dword), so every kind of prefix is cut somewhere.
    Bytes bytes = Store([&](CArchive& ar) {
        list.Serialize(ar);
        ar << CString(std::string(300, 's'));
        ar.WriteCount(0x10000);
    });
    delete a;
    delete h;
    delete v;
    // Deleting h also freed its child. The list now holds dangling pointers and must be emptied.
    list.RemoveAll();
    ASSERT_EQ(g_live, 0);

    auto readAll = [](CArchive& ar, CObList& into) {
        into.Serialize(ar);
        CString s;
        ar >> s;
        EXPECT_EQ(s.GetLength(), 300);
        EXPECT_EQ(ar.ReadCount(), 0x10000u);
    };
    // Every length from zero up to one byte short of the whole archive.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        Bytes prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        CObList into;
        int cause = -1;
        try {
            Load(prefix, [&](CArchive& ar) { readAll(ar, into); });
        } catch (const CArchiveException& e) {
            cause = e.m_cause;
        }
        EXPECT_EQ(cause, CArchiveException::endOfFile);
        // Frees what reached the list. The assertion then requires that any other object the
        // failed read made, including one half-read at the cut, was freed by the reader itself.
        DeleteAll(into);
        ASSERT_EQ(g_live, 0);
    }
    CObList whole;
    Load(bytes, [&](CArchive& ar) { readAll(ar, whole); });
    ASSERT_EQ(whole.GetCount(), 5);
    // The second element is the holder, and its reference must resolve to the list's head, the
    // same pointer as the third element.
    auto* h2 = static_cast<CArTestHolder*>(whole.GetAt(whole.FindIndex(1)));
    EXPECT_EQ(h2->m_ref, whole.GetHead());
    EXPECT_EQ(whole.GetAt(whole.FindIndex(2)), whole.GetHead());
    DeleteAll(whole);
}

TEST_F(ArchiveTest, ReadStopsAtTheEndAndFlushGivesBackTheReadAhead) {
    Bytes data{1, 2, 3, 4, 5, 6};
    CMemFile file(data.data(), static_cast<UINT>(data.size()));
    CArchive ar(&file, CArchive::load);
    BYTE first;
    ar >> first;
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(ar.IsBufferEmpty());
    // The archive has pulled all six bytes into its buffer although only one was handed out.
    EXPECT_EQ(file.GetPosition(), 6u); // read ahead
    // Flush moves the file back to the position the archive has actually handed out, one byte.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 1u);
    BYTE rest[10];
    // Read returns the number of bytes it got, 5 of the 10 asked for, and 0 at the end rather than
    // throwing. The int extraction that follows does throw endOfFile.
    EXPECT_EQ(ar.Read(rest, 10), 5u);
    EXPECT_EQ(rest[4], 6);
    EXPECT_EQ(ar.Read(rest, 10), 0u);
    int more;
    try {
        ar >> more;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST_F(ArchiveTest, LargeWritesAndReadsPassTheBuffer) {
    std::vector<BYTE> big(10000);
    // The byte pattern i * 7, cut to a byte, makes misplaced offsets show up in the comparison.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 7);
    CMemFile file;
    {
        // The 64-byte buffer makes the 10000-byte write span many buffer fills in both directions.
        CArchive ar(&file, CArchive::store, 64);
        ar << static_cast<BYTE>(9);
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        ar << static_cast<BYTE>(8);
    } // the destructor writes the rest
    // One byte, the block, one byte.
    ASSERT_EQ(file.GetLength(), 10002u);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 64);
    BYTE b;
    ar >> b;
    std::vector<BYTE> back(big.size());
    EXPECT_EQ(ar.Read(back.data(), static_cast<UINT>(back.size())), back.size());
    EXPECT_EQ(back, big);
    ar >> b;
    EXPECT_EQ(b, 8);
}

// The parts of a composite object: read new, owned by the reader, and out
// of the reach of any later reference.
bool IsItem(const CObject* object) {
    return dynamic_cast<const CArTestItem*>(object) != nullptr;
}

TEST(CArchive, OwnedObjectIsLeftOutOfTheLoadedObjectsAndCannotBeReferredTo) {
    CArTestItem item(7, "x");
    const Bytes bytes = Store([&](CArchive& ar) { ar << &item << &item; });
    Load(bytes, [](CArchive& ar) {
        // The first, new object is read as owned: the caller holds it through the unique_ptr and
        // it is not in the loaded list.
        const std::unique_ptr<CObject> owned(ar.ReadOwnedObjectIf(IsItem));
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(static_cast<CArTestItem*>(owned.get())->m_value, 7);
        EXPECT_TRUE(ar.GetLoadedObjects().empty());
        try {
            // The second tag refers to index 2, which the owned object did not keep, so it fails
            // with badIndex.
            ar.ReadObject(nullptr);
            FAIL() << "an owned object was referred to";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    });
}

TEST(CArchive, ObjectReadBeforeCannotBeTakenAsOwned) {
    CArTestItem item(7, "x");
    const Bytes bytes =
        Store([&](CArchive& ar) { ar << &item << &item << static_cast<const CObject*>(nullptr); });
    Load(bytes, [](CArchive& ar) {
        const std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
        EXPECT_EQ(ar.GetLoadedObjects().size(), 1u);
        // The first pass meets the reference back to the object read before, and the second meets
        // the null. Both are refused as owned objects.
        for (int i = 0; i < 2; ++i) {
            try {
                ar.ReadOwnedObjectIf(IsItem);
                FAIL() << "a reference back or null was taken as owned";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
            }
        }
    });
}

} // namespace

namespace {

// The objects an archive read, freed whether the read failed or not.
int LoadNodesCause(const Bytes& bytes) {
    // Copied so the memory file has a buffer of its own.
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    int cause = -1;
    try {
        // The list is local and owns nothing. Whatever was read, complete or not, is freed below
        // through the archive's loaded list.
        CObList list;
        list.Serialize(ar);
    } catch (const CArchiveException& e) {
        cause = e.m_cause;
    }
    // CArTestNode deletes no children, so each node is freed exactly once. Nodes do not count in
    // g_live, so the fixture does not check them.
    for (CObject* object : ar.GetLoadedObjects())
        delete object;
    return cause;
}

// A node that would hold itself, or the node that holds it, while that is
// still being read is refused: its reader may walk its children.
TEST_F(ArchiveTest, WholeObjectsAreNeverOnesStillBeingRead) {
    CArTestNode leaf;
    CArTestNode self;
    // The node holds itself, so reading its children meets a reference to an object whose read has
    // not finished.
    self.m_children = {&leaf, &self};
    EXPECT_EQ(LoadNodesCause(Store([&](CArchive& ar) {
                  CObList list;
                  list.AddTail(&self);
                  list.Serialize(ar);
              })),
              CArchiveException::badIndex);

    CArTestNode outer;
    CArTestNode inner;
    outer.m_children = {&inner};
    // A cycle: inner's child is outer, which is still being read when inner names it.
    inner.m_children = {&outer};
    EXPECT_EQ(LoadNodesCause(Store([&](CArchive& ar) {
                  CObList list;
                  list.AddTail(&outer);
                  list.Serialize(ar);
              })),
              CArchiveException::badIndex);

    // A node read to its end may be named again.
    CArTestNode holder;
    // The leaf is read completely as the first list element before the holder names it, so the
    // holder may take it as a whole object.
    holder.m_children = {&leaf};
    EXPECT_EQ(LoadNodesCause(Store([&](CArchive& ar) {
                  CObList list;
                  list.AddTail(&leaf);
                  list.AddTail(&holder);
                  list.Serialize(ar);
              })),
              -1);
}

// What the load map notes of each object it gave: how often as a plain
// object and how often as a whole one, and the longest chain of whole
// objects held one by the other below it.
struct Noted {
    int given;
    int held;
    int height;
    // Defaulted equality lets vectors of Noted be compared directly, and PrintTo shows them in
    // failure messages.
    bool operator==(const Noted&) const = default;
};

void PrintTo(const Noted& noted, std::ostream* out) {
    *out << "given " << noted.given << " held " << noted.held << " height " << noted.height;
}

TEST_F(ArchiveTest, TheLoadMapNotesHowEachObjectWasGiven) {
    // Read in this order: the leaf, the middle node holding it, the top
    // node holding a new node and the middle one and the leaf again; then
    // the top node named twice more.
    CArTestNode leaf;
    CArTestNode middle;
    CArTestNode inner;
    CArTestNode top;
    middle.m_children = {&leaf};
    top.m_children = {&inner, &middle, &leaf};
    const Bytes bytes = Store([&](CArchive& ar) {
        CObList list;
        for (CObject* object : std::initializer_list<CObject*>{&leaf, &middle, &top, &top, &top})
            list.AddTail(object);
        list.Serialize(ar);
    });
    Load(bytes, [](CArchive& ar) {
        CObList list;
        list.Serialize(ar);
        std::vector<CObject*> order;
        std::vector<Noted> noted;
        // Objects are visited in the order they were made: leaf, middle, top, then inner, which is
        // only made while top's children are read.
        ar.ForEachLoaded([&](const CArchive::LoadedObject& object) {
            order.push_back(object.object);
            noted.push_back({object.given, object.held, object.height});
        });
        EXPECT_EQ(order, ar.GetLoadedObjects());
        // Counts stop at their limit: the top node was given three times.
        EXPECT_EQ(noted, (std::vector<Noted>{{1, 2, 0}, {1, 1, 1}, {2, 0, 2}, {0, 1, 0}}));
        for (CObject* object : ar.GetLoadedObjects())
            delete object;
    });
}

TEST_F(ArchiveTest, APartBuiltWhileLoadingCountsInItsHoldersChain) {
    CArTestBuilder builder;
    const Bytes bytes = Store([&](CArchive& ar) { ar << &builder; });
    Load(bytes, [](CArchive& ar) {
        // The builder owns its part, so freeing the builder through the unique_ptr frees both.
        const std::unique_ptr<CObject> object(ar.ReadObject(nullptr));
        std::vector<int> heights;
        ar.ForEachLoaded(
            [&](const CArchive::LoadedObject& loaded) { heights.push_back(loaded.height); });
        // Only the builder is in the loaded list, with height 1 because its built part counts
        // below it. The part itself is listed among the built objects instead.
        EXPECT_EQ(heights, std::vector<int>{1});
        EXPECT_EQ(ar.GetBuiltObjects().size(), 1u);
    });
}

} // namespace
