/*
 * Reads a Part 21 file into a vector of instances in file order and a map from instance number to
 * that vector's position, then gives typed reading of one record's attributes. Parse drains
 * CP21Parser; At and Attributes look an instance up by number and entity name, and CP21Attributes
 * checks each attribute's kind only when it is read. Refusals throw CSfcError naming the instance;
 * Text throws its subclass CP21BrokenString for a string the parser could not decode.
 */
#include "platform/sxf/CP21Model.h"

#include "platform/sxf/CP21Parser.h"
#include "platform/sxf/CP21String.h"
#include "platform/sxf/CSfcQuote.h"

#include <algorithm>

// The message leads with the instance number and the quoted record name, so refusals raised by
// callers read like those of the typed readers.
void CP21Attributes::Refuse(const std::string& reason) const {
    throw CSfcError("#" + std::to_string(m_instance.id) + " " + CSfcQuote::Text(m_record.name) +
                    ": " + reason);
}

// The index is zero-based but reported one-based: index 2 reads "attribute 3 is not a number".
void CP21Attributes::Fail(std::size_t index, const char* what) const {
    Refuse("attribute " + std::to_string(index + 1) + " is not " + what);
}

// Too few attributes is reported as a count: index 3 on a record with 2 gives "4 attributes
// expected, 2 found".
const CP21Value& CP21Attributes::At(std::size_t index) const {
    if (index >= Count()) {
        Refuse(std::to_string(index + 1) + " attributes expected, " + std::to_string(Count()) +
               " found");
    }
    return m_record.parameters[index];
}

// Both "$" and "*" count as unset, so a caller can skip either before reading a typed value.
bool CP21Attributes::IsUnset(std::size_t index) const {
    const CP21Value::Kind kind = At(index).kind;
    return kind == CP21Value::Unset || kind == CP21Value::Derived;
}

double CP21Attributes::Real(std::size_t index) const {
    const CP21Value* value = &At(index);
    // A measure may be written with its type, as in POSITIVE_LENGTH_MEASURE(0.35).
    if (value->kind == CP21Value::Typed) {
        // The parser builds a Typed value only with exactly one item, so front() always has one to
        // give.
        value = &value->items.front();
    }
    // Integers pass too; the parser stores both kinds in number as a double.
    if (value->kind != CP21Value::Integer && value->kind != CP21Value::Real) {
        Fail(index, "a number");
    }
    return value->number;
}

long long CP21Attributes::Ref(std::size_t index) const {
    if (At(index).kind != CP21Value::Reference) {
        Fail(index, "an instance");
    }
    return At(index).id;
}

const CP21Value& CP21Attributes::StringValue(std::size_t index) const {
    const CP21Value* value = &At(index);
    // A name may be written with its type, as in IDENTIFIER('scadec').
    if (value->kind == CP21Value::Typed) {
        value = &value->items.front();
    }
    if (value->kind != CP21Value::String && value->kind != CP21Value::BrokenString) {
        Fail(index, "a string");
    }
    return *value;
}

const std::string& CP21Attributes::Text(std::size_t index) const {
    const CP21Value& value = StringValue(index);
    if (value.kind == CP21Value::BrokenString) {
        throw CP21BrokenString(
            "#" + std::to_string(m_instance.id) + " " + CSfcQuote::Text(m_record.name) + ": line " +
            std::to_string(m_instance.line) + ": " + CP21String::Fault(value.text));
    }
    return value.text;
}

std::string CP21Attributes::MendedText(std::size_t index) const {
    const CP21Value& value = StringValue(index);
    // Unlike Text this never throws for a broken string; the raw written text goes to
    // CP21String::Mend.
    return value.kind == CP21Value::BrokenString ? CP21String::Mend(value.text) : value.text;
}

const std::string& CP21Attributes::Enum(std::size_t index) const {
    if (At(index).kind != CP21Value::Enumeration) {
        Fail(index, "an enumeration");
    }
    return At(index).text;
}

bool CP21Attributes::Logical(std::size_t index) const {
    const std::string& value = Enum(index);
    // Only "T" and "F" are logical here; ".U." or any other enumeration is refused.
    if (value != "T" && value != "F") {
        Fail(index, "true or false");
    }
    return value == "T";
}

const std::vector<CP21Value>& CP21Attributes::List(std::size_t index) const {
    if (At(index).kind != CP21Value::List) {
        Fail(index, "a list");
    }
    return At(index).items;
}

std::vector<long long> CP21Attributes::RefList(std::size_t index) const {
    // The first item that is not a reference refuses the whole list; an empty list gives an empty
    // vector.
    std::vector<long long> ids;
    for (const CP21Value& item : List(index)) {
        if (item.kind != CP21Value::Reference) {
            Fail(index, "a list of instances");
        }
        ids.push_back(item.id);
    }
    return ids;
}

CP21Model CP21Model::Parse(std::string_view bytes) {
    CP21Parser parser(bytes);
    CP21Model model;
    CP21Instance instance;
    while (parser.Next(instance)) {
        const long long id = instance.id;
        // The position is taken before the push_back, so it is the one the instance is about to
        // occupy. A second instance with the same number throws with the line of that second one.
        if (!model.m_index.emplace(id, model.m_instances.size()).second) {
            throw CSfcError("line " + std::to_string(instance.line) + ": #" + std::to_string(id) +
                            " stands twice");
        }
        model.m_instances.push_back(std::move(instance));
    }
    return model;
}

const CP21Instance& CP21Model::At(long long id) const {
    const auto found = m_index.find(id);
    if (found == m_index.end()) {
        throw CSfcError("#" + std::to_string(id) + " is referred to but not in the file");
    }
    return m_instances[found->second];
}

// Names are compared exactly, and the parser uppercases every entity name, so entity must be
// uppercase to match. The first record with that name is returned.
const CP21Record* CP21Model::Find(const CP21Instance& instance, std::string_view entity) {
    const auto found =
        std::find_if(instance.records.begin(), instance.records.end(),
                     [&](const CP21Record& record) { return record.name == entity; });
    return found == instance.records.end() ? nullptr : &*found;
}

CP21Attributes CP21Model::Attributes(const CP21Instance& instance, std::string_view entity) {
    const CP21Record* record = Find(instance, entity);
    if (!record) {
        throw CSfcError("#" + std::to_string(instance.id) + " is no " + std::string(entity));
    }
    // The result holds references into the instance and record, so it must not outlive the model
    // that owns them.
    return CP21Attributes(instance, *record);
}
