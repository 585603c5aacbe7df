// Null-safe member and element access on Value records.
#include "rhythm/Record.h"

namespace {
// A failed lookup returns a reference to this one shared null instead of throwing, so calls to get
// and at can be nested without checks between them.
const Value kNull;
}

const Value& Record::get(const Value& record, std::string_view key) {
    if (!record.is_object()) return kNull;
    const auto found = record.find(key);
    return found == record.end() ? kNull : *found;
}

const Value& Record::at(const Value& list, std::size_t index) {
    if (!list.is_array() || index >= list.size()) return kNull;
    return list[index];
}
